#include "fonts/TextImageCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "fonts/TextImage.h"
#include "fonts/TextMeasure.h"
#include "fonts/Utf8.h"

namespace lumora {
namespace {

std::recursive_mutex& cacheMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::string indexPath() {
    return joinPath(TextImageCache::directory(), "texts.plist");
}

bool isFileNameInUse(const PlistValue& index, const std::string& candidate) {
    for (const auto& [type, entries] : index.dict()) {
        for (const auto& [key, fileName] : entries.dict()) {
            if (fileName.asString() == candidate) return true;
        }
    }
    return false;
}

// File names in the index are the cache's own digits; one naming a path (a slash, "." or
// "..") would let a damaged index reach files outside the cache.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Drops entries whose file names are not plain names, with a log line for each.
void dropForeignFileNames(PlistValue& index) {
    for (auto& [type, entries] : index.dict()) {
        if (!entries.isDict()) continue;
        const std::string& typeName = type;  // a structured binding cannot be captured
        std::erase_if(entries.dict(), [&typeName](const auto& entry) {
            if (isPlainFileName(entry.second.asString())) return false;
            log("texts.plist: %s entry %s names no cached picture; dropped", typeName.c_str(),
                entry.first.c_str());
            return true;
        });
    }
}

// Longer texts are drawn cut here: no label shows this many characters, and the picture of
// a hostile name would otherwise take hundreds of megabytes.
constexpr size_t kMaxDrawnCharacters = 256;

std::string cappedText(const std::string& text) {
    std::u32string characters = utf8::decode(text);
    if (characters.size() <= kMaxDrawnCharacters) return text;
    characters.resize(kMaxDrawnCharacters);
    return utf8::encode(characters);
}

// The index is kept in memory: a store or a lookup no longer reads and parses the whole file.
// It is read again when the data directory moves or the file changes behind the cache's back.
// Inside a batch, changes are written once when the outermost batch ends.
struct IndexMemory {
    std::string path;
    FileStamp stamp;
    PlistValue index{PlistDict{}};
    bool loaded = false;
    bool unsaved = false;
    int batchDepth = 0;
};

IndexMemory& memory() {
    static IndexMemory state;
    return state;
}

void ensureDirectory() {
    const std::string directory = TextImageCache::directory();
    if (fileExists(directory) && !isDirectory(directory)) {
        log("%s exists, but it is not a directory.", directory.c_str());
    } else if (!fileExists(directory) && !createDirectories(directory)) {
        log("Could not create %s", directory.c_str());
    }
}

PlistValue readIndexFile(const std::string& path) {
    std::optional<PlistValue> index = readPlistFile(path);
    if (!index || !index->isDict()) return PlistValue(PlistDict{});
    dropForeignFileNames(*index);
    return *index;
}

// Writes what memory holds; on failure the changes stay marked unsaved for the next write.
bool writeIndexNow(IndexMemory& state) {
    const bool written =
        writeFileAtomically(state.path, serializePlistXml(state.index), Durability::Replaceable);
    if (!written) log("Error writing %s", state.path.c_str());
    state.unsaved = !written;
    state.stamp = stampOf(state.path);
    return written;
}

// The index in force, under the cache lock.
PlistValue& currentIndex() {
    IndexMemory& state = memory();
    const std::string path = indexPath();
    if (state.loaded && state.path == path && (state.unsaved || state.stamp == stampOf(path)))
        return state.index;
    if (state.loaded && state.unsaved && state.path != path) writeIndexNow(state);
    ensureDirectory();
    state.path = path;
    state.stamp = stampOf(path);
    state.index = readIndexFile(path);
    state.loaded = true;
    state.unsaved = false;
    return state.index;
}

// Records a change: written now, or at the end of the batch in force.
bool saveIndex() {
    IndexMemory& state = memory();
    state.unsaved = true;
    return state.batchDepth > 0 || writeIndexNow(state);
}

std::string randomDigits() {
    static std::once_flag seeded;
    std::call_once(seeded, [] { srandom(static_cast<unsigned>(std::time(nullptr))); });
    std::string digits;
    for (int i = 0; i < 20; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    return digits;
}

// The first bytes of a file, as far as there are that many.
class FileStart : public FilePieces {
public:
    explicit FileStart(size_t wanted) : wanted_(wanted) {}
    void begin(size_t) override {}
    bool take(const uint8_t* bytes, size_t count) override {
        bytes_.append(reinterpret_cast<const char*>(bytes),
                      std::min(count, wanted_ - bytes_.size()));
        return bytes_.size() < wanted_;
    }
    const std::string& bytes() const { return bytes_; }

private:
    size_t wanted_;
    std::string bytes_;
};

uint32_t bigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Every name picture is TextImage's 120 rows high and no wider than the longest text drawn
// (kMaxDrawnCharacters, none advancing more than a line's height). Read from the PNG header,
// so that a forged picture (16000 x 1, or 4096 x 4096 in 64 KiB) sets no memory aside.
bool hasNamePictureSize(const std::string& path) {
    constexpr size_t kHeaderEnd = 24;  // signature, IHDR length and type, width, height
    FileStart start(kHeaderEnd);
    readFileInPieces(path, kDefaultMaxFileBytes, start);
    const std::string& bytes = start.bytes();
    if (bytes.size() < kHeaderEnd || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const uint32_t width = bigEndianAt(bytes, 16), height = bigEndianAt(bytes, 20);
    constexpr uint32_t kWidest = uint32_t{TextImage::kHeight} * kMaxDrawnCharacters;
    return height == TextImage::kHeight && width >= 1 && width <= kWidest;
}

// The picture listed for (type, data key), read by `read`; a listed file that does not read, or
// is not the size of a name picture, is logged (the caller draws the name again).
template <class Picture>
std::optional<Picture> loadPicture(int type, const std::string& dataKey,
                                   std::optional<Picture> (*read)(const std::string&)) {
    std::string path;
    {
        std::lock_guard<std::recursive_mutex> lock(cacheMutex());
        const PlistValue* entries = currentIndex().find(TextImageCache::typeName(type));
        const PlistValue* fileName = entries ? entries->find(dataKey) : nullptr;
        if (!fileName) return std::nullopt;
        path = TextImageCache::imagePath(fileName->asString());
    }
    std::optional<Picture> picture =
        hasNamePictureSize(path) ? read(path) : std::optional<Picture>{};
    if (!picture) log("Failed to load image %s", path.c_str());
    return picture;
}

}  // namespace

std::string TextImageCache::directory() {
    return Paths::dataPath("Texts");
}

std::string TextImageCache::imagePath(const std::string& fileName) {
    return joinPath(directory(), fileName + ".png");
}

PlistValue TextImageCache::readIndex() {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    return currentIndex();
}

TextImageCache::Batch::Batch() {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    ++memory().batchDepth;
}

TextImageCache::Batch::~Batch() {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    IndexMemory& state = memory();
    if (--state.batchDepth == 0 && state.unsaved) writeIndexNow(state);
}

std::string TextImageCache::typeName(int type) {
    static const char* const kNames[] = {"Apps", "Nodes", "Date", "Location"};
    return type >= 0 && type < 4 ? kNames[type] : "";
}

std::string TextImageCache::newFileName(const PlistValue& index) {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    std::string candidate = randomDigits();
    while (isFileNameInUse(index, candidate)) candidate = randomDigits();
    return candidate;
}

bool TextImageCache::writePng(const std::string& path, const std::string& text) {
    Image image = TextImage::fromText(text);
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    if (lumora::writePng(path, image)) return true;
    log("Error writing %s", path.c_str());
    return false;
}

Image TextImageCache::picture(const std::string& text, bool shouldEllipse) {
    return TextImage::fromText(shouldEllipse ? ellipsizedTextFor(text) : cappedText(text));
}

bool TextImageCache::store(const std::string& text, Type type, const std::string& dataKey,
                           bool shouldEllipse) {
    return storePicture(picture(text, shouldEllipse), type, dataKey);  // the font work unlocked
}

std::optional<Image> TextImageCache::replace(const std::string& text, Type type,
                                             const std::string& dataKey) {
    Image image = picture(text, false);
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    const std::optional<Image> stored = loadImage(type, dataKey);
    if (stored && stored->width == image.width && stored->height == image.height &&
        stored->rgba == image.rgba) {
        return image;
    }
    const Batch write;
    remove(type, dataKey);
    if (!storePicture(image, type, dataKey)) return std::nullopt;
    return image;
}

bool TextImageCache::storePicture(const Image& image, Type type, const std::string& dataKey) {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    PlistValue& index = currentIndex();
    std::string fileName = newFileName(index);
    const std::string path = imagePath(fileName);
    // The picture is on disk before the index names it, so a kill between the two leaves only
    // a picture nobody lists, which the next start removes.
    if (!lumora::writePng(path, image, kCachedPngWriting)) {
        log("Error writing %s", path.c_str());
        return false;
    }
    PlistDict& entries = index.dict()[typeName(type)].dict();
    std::optional<PlistValue> previous;
    if (auto found = entries.find(dataKey); found != entries.end()) previous = found->second;
    entries[dataKey] = fileName;
    if (saveIndex()) return true;
    // Unrecorded, the picture would never be found or removed again.
    if (previous)
        entries[dataKey] = *previous;
    else
        entries.erase(dataKey);
    std::remove(path.c_str());
    return false;
}

void TextImageCache::remove(Type type, const std::string& dataKey) {
    removeAll(type, {dataKey});
}

void TextImageCache::removeAll(Type type, const std::vector<std::string>& dataKeys) {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    PlistValue& entries = currentIndex().dict()[typeName(type)];
    entries.dict();  // a type without entries still gains an empty dictionary
    for (const std::string& dataKey : dataKeys) {
        if (const PlistValue* fileName = entries.find(dataKey)) {
            std::string path = imagePath(fileName->asString());
            if (std::remove(path.c_str()) != 0) log("Error deleting %s", path.c_str());
        }
        entries.dict().erase(dataKey);
    }
    saveIndex();
}

size_t TextImageCache::removeUnlistedFiles() {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    std::set<std::string> listed;
    const PlistValue& index = currentIndex();
    for (const auto& [type, entries] : index.dict()) {
        for (const auto& [key, fileName] : entries.dict())
            listed.insert(fileName.asString() + ".png");
    }
    // Texts linked elsewhere holds nothing of ours to tidy: its pictures are someone else's.
    if (isSymbolicLink(directory())) {
        log("%s is a link; it is not tidied", directory().c_str());
        return 0;
    }
    size_t removed = removeInterruptedWrites(directory());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".png") || listed.contains(name) || entry.is_symlink(error) ||
            !entry.is_regular_file(error))
            continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

std::optional<Image> TextImageCache::loadImage(int type, const std::string& dataKey) {
    return loadPicture(type, dataKey, readPng);
}

std::optional<AlphaImage> TextImageCache::loadAlpha(int type, const std::string& dataKey) {
    return loadPicture(type, dataKey, readPngAlpha);
}

}  // namespace lumora
