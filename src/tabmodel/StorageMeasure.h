#pragma once
// The settings tab's storage measurement: the size and free space of the file system that
// holds the device's data, and the bytes of its music, photos and videos, and apps, each by
// walking its directory on a background thread. The totals grow while the walk runs (the bar
// grows with them); every change happens under the measurement's lock and the drawing reads a
// copy taken under it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/Host.h"

namespace lumora {

struct StorageQuantities {
    uint64_t totalBytes = 0, freeBytes = 0, musicBytes = 0, photoBytes = 0, appsBytes = 0,
             otherBytes = 0;
    float totalGB = 0, freeGB = 0, musicGB = 0, photoGB = 0, appsGB = 0, otherGB = 0;

    // Whole mebibytes as a float, over 1024.
    static float gigabytes(uint64_t bytes);
    // Other = total less the measured parts and free (never below 0); then every GB value.
    void recompute();
    // Where a piece of the 20-unit bar ends, in the order music, photos, apps, other, free.
    struct Piece {
        int object;  // the tab_settings mesh object of its colour
        float start, end;
    };
    static constexpr float kBarLength = 20;
    std::vector<Piece> barPieces() const;
};

using StorageSources = StorageDirectories;

class StorageMeasure {
public:
    explicit StorageMeasure(StorageSources sources) : sources_(std::move(sources)) {}
    ~StorageMeasure();
    StorageMeasure(const StorageMeasure&) = delete;
    StorageMeasure& operator=(const StorageMeasure&) = delete;

    // Starts a measurement on a background thread unless one runs.
    void start();
    bool determining() const { return determining_; }
    StorageQuantities quantities() const;
    // Waits for the running measurement (tests, and the end of the tab).
    void join();

private:
    void determineStorageQuantities();
    bool readFileSystemSpace();
    void folderSize(const std::string& directory, uint64_t StorageQuantities::*counter);

    StorageSources sources_;
    mutable std::mutex lock_;
    StorageQuantities quantities_;
    std::atomic<bool> determining_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace lumora
