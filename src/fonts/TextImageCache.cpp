#include "fonts/TextImageCache.h"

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

std::string randomDigits() {
    static std::once_flag seeded;
    std::call_once(seeded, [] { srandom(static_cast<unsigned>(std::time(nullptr))); });
    std::string digits;
    for (int i = 0; i < 20; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    return digits;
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
    if (fileExists(directory()) && !isDirectory(directory())) {
        log("%s exists, but it is not a directory.", directory().c_str());
    } else if (!fileExists(directory()) && !createDirectories(directory())) {
        log("Could not create %s", directory().c_str());
    }
    std::optional<PlistValue> index = readPlistFile(indexPath());
    if (!index || !index->isDict()) return PlistValue(PlistDict{});
    dropForeignFileNames(*index);
    return *index;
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
    Image image = picture(text, shouldEllipse);  // the font work needs no cache lock
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    PlistValue index = readIndex();
    std::string fileName = newFileName(index);
    const std::string path = imagePath(fileName);
    if (!lumora::writePng(path, image)) {
        log("Error writing %s", path.c_str());
        return false;
    }
    index.dict()[typeName(type)].dict()[dataKey] = fileName;
    if (writePlistFile(indexPath(), index)) return true;
    log("Error writing %s", indexPath().c_str());
    std::remove(path.c_str());  // unrecorded, it would never be found or removed again
    return false;
}

void TextImageCache::remove(Type type, const std::string& dataKey) {
    removeAll(type, {dataKey});
}

void TextImageCache::removeAll(Type type, const std::vector<std::string>& dataKeys) {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    PlistValue index = readIndex();
    PlistValue& entries = index.dict()[typeName(type)];
    entries.dict();  // a type without entries still gains an empty dictionary
    for (const std::string& dataKey : dataKeys) {
        if (const PlistValue* fileName = entries.find(dataKey)) {
            std::string path = imagePath(fileName->asString());
            if (std::remove(path.c_str()) != 0) log("Error deleting %s", path.c_str());
        }
        entries.dict().erase(dataKey);
    }
    if (!writePlistFile(indexPath(), index)) log("Error writing %s", indexPath().c_str());
}

size_t TextImageCache::removeUnlistedFiles() {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    std::set<std::string> listed;
    const PlistValue index = readIndex();
    for (const auto& [type, entries] : index.dict()) {
        for (const auto& [key, fileName] : entries.dict())
            listed.insert(fileName.asString() + ".png");
    }
    size_t removed = removeInterruptedWrites(directory());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".png") || listed.contains(name) || !entry.is_regular_file(error))
            continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

std::optional<Image> TextImageCache::loadImage(int type, const std::string& dataKey) {
    std::lock_guard<std::recursive_mutex> lock(cacheMutex());
    PlistValue index = readIndex();
    const PlistValue* entries = index.find(typeName(type));
    const PlistValue* fileName = entries ? entries->find(dataKey) : nullptr;
    if (!fileName) return std::nullopt;
    std::string path = imagePath(fileName->asString());
    std::optional<Image> image = readPng(path);
    if (!image) log("Failed to load image %s", path.c_str());
    return image;
}

}  // namespace lumora
