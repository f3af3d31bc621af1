#pragma once
// The text image cache: PNG files of rasterised texts in Texts/ of the user data directory and
// their index Texts/texts.plist, type name -> (data key -> 20-digit file name).
//
// Entries whose file names are not plain names inside Texts/ are dropped when the index is
// read. Every operation holds one process-wide lock around its index and file work, so the
// first-run indexer may store names from its thread while the main thread loads cached labels.
// The index is held in memory and written whole (atomically) after each change or once per
// Batch; pictures and index are replaced by renames but not flushed to the disk, since a lost
// picture is drawn again from its name.
#include <optional>
#include <string>
#include <vector>

#include "base/Png.h"
#include "base/PropertyList.h"

namespace lumora {

class TextImageCache {
public:
    enum Type { Apps = 0, Nodes = 1, Date = 2, Location = 3 };

    // Holds back the index writes of the stores and removals made while it lives (on any
    // thread), and writes the index once at its end: a run of many names costs one write.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static PlistValue readIndex();
    static std::string typeName(int type);
    static std::string newFileName(const PlistValue& index);
    // Rasterises the text into a PNG at path; false (logged) when the file cannot be written.
    [[nodiscard]] static bool writePng(const std::string& path, const std::string& text);
    // Rasterises the text (shortened to fit under an icon when asked) and records it under
    // (type, data key). A picture that cannot be written is logged and not recorded, so the
    // index never names a missing file; answers whether it was stored.
    static bool store(const std::string& text, Type type, const std::string& dataKey,
                      bool shouldEllipse);
    // Puts the text (not shortened) in place of what (type, data key) holds: the old picture
    // and entry go and the new one is stored, unless the stored picture is already the same,
    // which leaves files and index untouched (a clock or place text remade at every start).
    // Answers the picture, or nullopt when it had to be stored and could not be.
    static std::optional<Image> replace(const std::string& text, Type type,
                                        const std::string& dataKey);
    // The picture store() would record for the text, made in memory only: what a label shows
    // when the cache cannot keep it (a full disk, a read-only data directory).
    static Image picture(const std::string& text, bool shouldEllipse);
    static void remove(Type type, const std::string& dataKey);
    // Removes many entries of one type with one rewrite of the index.
    static void removeAll(Type type, const std::vector<std::string>& dataKeys);
    // The image stored for (type, data key); nullopt (logged when the file is bad) otherwise.
    // A picture not of a name's size (120 rows, at most as wide as the longest text drawn) is
    // bad: well-formed but wrong, it would draw thin lines or grey panes at every start.
    static std::optional<Image> loadImage(int type, const std::string& dataKey);
    // Its alpha alone, what a label draws.
    static std::optional<AlphaImage> loadAlpha(int type, const std::string& dataKey);

    // Removes pictures the index does not list (left by a run cut short between writing a
    // picture and recording it) and interrupted writes; answers how many files went.
    static size_t removeUnlistedFiles();

    static std::string directory();
    static std::string imagePath(const std::string& fileName);

private:
    static bool storePicture(const Image& image, Type type, const std::string& dataKey);
};

}  // namespace lumora
