/*
 * Measures storage on a worker thread and cuts the result into the pieces of a bar. A run clears
 * the quantities, reads the size and free space, then walks the music, photo and apps directories
 * in turn. The worker changes a counter and recomputes the derived values in one locked step, so a
 * copy taken by quantities agrees with itself. Two atomics work without the lock: determining_
 * marks a run and stop_ cuts its walks short.
 */
#include "tabmodel/StorageMeasure.h"

#include <sys/statvfs.h>

#include "base/Log.h"
#include "tabmodel/StorageWalk.h"

namespace lumora {
namespace {

// The colours of the bar's pieces (tab_settings objects).
constexpr int kMusicPiece = 11;
constexpr int kPhotoPiece = 13;
constexpr int kAppsPiece = 8;
constexpr int kOtherPiece = 12;
constexpr int kFreePiece = 10;

}  // namespace

float StorageQuantities::gigabytes(uint64_t bytes) {
    // The shift drops what is below a whole mebibyte: 1610612736 bytes are 1536 MiB, which gives
    // 1.5.
    return float(bytes >> 20) / 1024.0f;
}

void StorageQuantities::recompute() {
    const uint64_t used = musicBytes + photoBytes + appsBytes + freeBytes;
    // The subtraction is unsigned and would wrap to a huge value if the parts added up to more
    // than the total.
    otherBytes = totalBytes > used ? totalBytes - used : 0;
    totalGB = gigabytes(totalBytes);
    freeGB = gigabytes(freeBytes);
    musicGB = gigabytes(musicBytes);
    photoGB = gigabytes(photoBytes);
    appsGB = gigabytes(appsBytes);
    otherGB = gigabytes(otherBytes);
}

std::vector<StorageQuantities::Piece> StorageQuantities::barPieces() const {
    std::vector<Piece> pieces;
    // A total below one mebibyte comes out as 0 GB, which cannot be divided by.
    if (totalBytes == 0 || !(totalGB > 0)) return pieces;
    const std::pair<int, float> parts[] = {{kMusicPiece, musicGB},
                                           {kPhotoPiece, photoGB},
                                           {kAppsPiece, appsGB},
                                           {kOtherPiece, otherGB},
                                           {kFreePiece, freeGB}};
    float start = 0;
    for (const auto& [object, gb] : parts) {
        // With 16 GB in total and 4 GB of music, the first piece runs from 0 to 5.
        const float end = start + kBarLength * (gb / totalGB);
        pieces.push_back({object, start, end});
        start = end;
    }
    return pieces;
}

StorageMeasure::~StorageMeasure() {
    // Set before the join, or the wait would last until the walks finish by themselves.
    stop_ = true;
    join();
}

void StorageMeasure::join() {
    if (thread_.joinable()) thread_.join();
}

void StorageMeasure::start() {
    if (determining_) return;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    join();
    // Set here rather than in the thread, so that a call right after start already sees the run.
    determining_ = true;
    stop_ = false;
    thread_ = std::thread([this] { determineStorageQuantities(); });
}

StorageQuantities StorageMeasure::quantities() const {
    std::lock_guard<std::mutex> guard(lock_);
    return quantities_;
}

// The device's declared space, else the file system's; false when neither answers.
bool StorageMeasure::readFileSystemSpace() {
    FileSystemSpace space;
    if (sources_.space) {
        space = *sources_.space;
    } else {
        struct statvfs fileSystem {};
        if (statvfs(sources_.fileSystemPath.c_str(), &fileSystem) != 0) {
            log("%s is missing", sources_.fileSystemPath.c_str());
            return false;
        }
        // Both counts are in units of f_frsize and are widened first so the product has 64 bits.
        space.size = uint64_t(fileSystem.f_blocks) * fileSystem.f_frsize;
        space.freeSize = uint64_t(fileSystem.f_bavail) * fileSystem.f_frsize;
    }
    std::lock_guard<std::mutex> guard(lock_);
    quantities_.totalBytes = space.size;
    quantities_.freeBytes = space.freeSize;
    quantities_.recompute();
    return true;
}

void StorageMeasure::determineStorageQuantities() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        quantities_ = StorageQuantities{};
    }
    // quantities locks lock_ itself, so it must be called while this thread does not hold it.
    if (readFileSystemSpace() && quantities().totalBytes != 0) {
        for (const std::string& directory : sources_.musicDirectories)
            folderSize(directory, &StorageQuantities::musicBytes);
        for (const std::string& directory : sources_.photoDirectories)
            folderSize(directory, &StorageQuantities::photoBytes);
        for (const std::string& directory : sources_.appsDirectories)
            folderSize(directory, &StorageQuantities::appsBytes);
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        quantities_.recompute();
    }
    // Cleared last, so whoever sees the run ended finds its final numbers.
    determining_ = false;
}

// The counter grows entry by entry, so the bar grows while the walk runs.
void StorageMeasure::folderSize(const std::string& directory,
                                uint64_t StorageQuantities::*counter) {
    walkFolderSize(directory, [&](uint64_t addedBytes) {
        std::lock_guard<std::mutex> guard(lock_);
        quantities_.*counter += addedBytes;
        quantities_.recompute();
        // After a stop, each remaining directory's walk ends at its first counted entry.
        return !stop_;
    });
}

}  // namespace lumora
