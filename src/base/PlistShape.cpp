/*
 * Measures how deeply a property list nests and how many values it holds without building it, and
 * answers whether both stay within given limits. The leading bytes choose the path. XML text is
 * scanned tag by tag with a running depth and element count. For a binary list, BinaryPlist checks
 * the trailer and then decodes one object's references on request, while BinaryWalk follows them
 * from the top object and records heights and sizes. The trailer must be read successfully first,
 * since its object count sizes the walk's tables.
 */
#include "base/PlistShape.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {
namespace {

// ---- XML: element depth by a scan of tags ----

// Skips from `at` (just past "<!" or "<?") to the end of that construct; npos when unterminated.
size_t skipMarkup(std::string_view xml, size_t at) {
    // A comment may itself contain '<' and '>', so it ends at "-->" and nothing earlier; stopping
    // at the first '>' would count tags written inside it.
    if (xml.substr(at, 2) == "--") {
        size_t end = xml.find("-->", at + 2);
        return end == std::string_view::npos ? end : end + 3;
    }
    if (xml.substr(at, 7) == "[CDATA[") {
        size_t end = xml.find("]]>", at + 7);
        return end == std::string_view::npos ? end : end + 3;
    }
    size_t end = xml.find('>', at);
    return end == std::string_view::npos ? end : end + 1;
}

// Finds the '>' closing a tag, stepping over quoted attribute values.
size_t tagEnd(std::string_view xml, size_t at) {
    char quote = 0;
    for (; at < xml.size(); ++at) {
        char c = xml[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

bool xmlWithinLimits(std::string_view xml, const PlistShapeLimits& limits) {
    int depth = 0;
    size_t elements = 0;
    size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        ++at;
        if (at < xml.size() && (xml[at] == '!' || xml[at] == '?')) {
            at = skipMarkup(xml, at + 1);
            if (at == std::string_view::npos) return false;
            continue;
        }
        size_t end = tagEnd(xml, at);
        if (end == std::string_view::npos) return false;
        bool closing = xml[at] == '/';
        bool empty = end > at && xml[end - 1] == '/';
        if (closing) {
            // Clamped at zero: surplus closing tags would otherwise build up negative depth and
            // let later elements nest beyond the limit.
            depth = std::max(0, depth - 1);
        } else if (!empty) {
            // <plist> wraps the value, and leaf elements open one level too.
            if (++depth > limits.maxDepth + 2) return false;
        }
        // Start and self-closing tags count, so <plist> and <key> elements use up the node limit
        // as well.
        if (!closing && ++elements > limits.maxNodes) return false;
        at = end + 1;
    }
    return true;
}

// ---- Binary: the object graph's height and expanded size ----

class BinaryPlist {
public:
    explicit BinaryPlist(std::string_view bytes) : bytes_(bytes) {}

    // Takes the fields from the last 32 bytes and checks the ranges the other methods rely on. The
    // object count may not exceed the byte count, which bounds the tables BinaryWalk allocates.
    // The table check divides instead of multiplying, so it cannot overflow, and it runs after
    // offsetSize_ is known not to be zero.
    bool readTrailer() {
        if (bytes_.size() < 8 + 32) return false;
        size_t trailer = bytes_.size() - 32;
        offsetSize_ = static_cast<uint8_t>(bytes_[trailer + 6]);
        refSize_ = static_cast<uint8_t>(bytes_[trailer + 7]);
        objectCount_ = bigEndian(trailer + 8, 8).value_or(0);
        top_ = bigEndian(trailer + 16, 8).value_or(UINT64_MAX);
        offsetTable_ = bigEndian(trailer + 24, 8).value_or(UINT64_MAX);
        return offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8 &&
               objectCount_ > 0 && objectCount_ <= bytes_.size() && top_ < objectCount_ &&
               offsetTable_ < bytes_.size() &&
               (bytes_.size() - offsetTable_) / offsetSize_ >= objectCount_;
    }

    uint64_t objectCount() const { return objectCount_; }
    uint64_t top() const { return top_; }

    // The objects a container refers to (none for other objects); nullopt when the object
    // cannot be read.
    std::optional<std::vector<uint64_t>> children(uint64_t object) const {
        std::optional<uint64_t> offset =
            bigEndian(offsetTable_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= bytes_.size()) return std::nullopt;
        auto marker = static_cast<uint8_t>(bytes_[*offset]);
        uint8_t kind = marker >> 4;
        if (kind != 0xA && kind != 0xB && kind != 0xC && kind != 0xD)
            return std::vector<uint64_t>{};
        size_t at = *offset + 1;
        std::optional<uint64_t> count = length(marker, at);
        if (!count) return std::nullopt;
        // A dictionary stores its key references first and then as many value references: a count
        // of 3 gives 6, of which 0 to 2 are keys.
        uint64_t refs = kind == 0xD ? *count * 2 : *count;
        // The count is tested by itself because doubling can wrap: 2^63 entries would give 0
        // references and pass the second test.
        if (*count > bytes_.size() || refs > (bytes_.size() - at) / refSize_) return std::nullopt;
        std::vector<uint64_t> result;
        result.reserve(refs);
        for (uint64_t i = 0; i < refs; ++i) {
            std::optional<uint64_t> ref = bigEndian(at + i * refSize_, refSize_);
            // The walk uses these numbers as indices into its tables, so one outside the object
            // count must not get through.
            if (!ref || *ref >= objectCount_) return std::nullopt;
            bool isKey = kind == 0xD && i < *count;
            if (isKey && !isPlainKey(*ref)) return std::nullopt;
            result.push_back(*ref);
        }
        return result;
    }

private:
    // A dictionary key must be a string without a NUL character: libplist aborts the process
    // on any other key when the dictionary is walked.
    bool isPlainKey(uint64_t object) const {
        std::optional<uint64_t> offset =
            bigEndian(offsetTable_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= bytes_.size()) return false;
        auto marker = static_cast<uint8_t>(bytes_[*offset]);
        uint8_t kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) return false;
        size_t at = *offset + 1;
        std::optional<uint64_t> length = this->length(marker, at);
        // Kind 0x6 has two-byte units and is tested a whole unit at a time: 'A' is 00 41 there,
        // and its zero byte is not a NUL.
        uint64_t unitSize = kind == 0x6 ? 2 : 1;
        if (!length || at > bytes_.size() || *length > (bytes_.size() - at) / unitSize)
            return false;
        for (uint64_t unit = 0; unit < *length; ++unit) {
            std::optional<uint64_t> value =
                bigEndian(at + unit * unitSize, static_cast<unsigned>(unitSize));
            if (!value || *value == 0) return false;
        }
        return true;
    }

    std::optional<uint64_t> bigEndian(uint64_t at, unsigned size) const {
        // Comparing the size with what remains avoids the overflow that at + size could have.
        if (at > bytes_.size() || size > bytes_.size() - at) return std::nullopt;
        uint64_t value = 0;
        for (unsigned i = 0; i < size; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
        return value;
    }

    // A container's count: its marker's low nibble, or an integer object that follows.
    std::optional<uint64_t> length(uint8_t marker, size_t& at) const {
        // Marker 0xA3 means 3 directly. 0xAF followed by 0x10 0x14 means a one-byte integer, so
        // the count is 20 and `at` moves on by 2 to the first byte after the count.
        if ((marker & 0xF) != 0xF) return marker & 0xF;
        if (at >= bytes_.size()) return std::nullopt;
        auto intMarker = static_cast<uint8_t>(bytes_[at]);
        if (intMarker >> 4 != 0x1 || (intMarker & 0xF) > 3) return std::nullopt;
        unsigned size = 1u << (intMarker & 0xF);
        std::optional<uint64_t> value = bigEndian(at + 1, size);
        at += 1 + size;
        return value;
    }

    std::string_view bytes_;
    uint8_t offsetSize_ = 0;
    uint8_t refSize_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t top_ = 0;
    uint64_t offsetTable_ = 0;
};

// Heights and expanded sizes of every object reachable from the top, by an iterative
// depth-first walk; an object met again while it is still open is a cycle.
class BinaryWalk {
public:
    BinaryWalk(const BinaryPlist& plist, const PlistShapeLimits& limits)
        : plist_(plist),
          limits_(limits),
          marks_(plist.objectCount(), Mark::New),
          height_(plist.objectCount(), 0),
          size_(plist.objectCount(), 0) {}

    // Opens the top object, then keeps advancing the innermost open one. A child marked Done is
    // not walked again, because its height and size are already stored. Nesting grows stack_ on
    // the heap, not the call stack.
    bool withinLimits() {
        if (!open(plist_.top())) return false;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.children.size()) {
                if (!close(frame)) return false;
                stack_.pop_back();
                continue;
            }
            // `next` moves on before open() runs, because open() pushes onto stack_ and may
            // relocate the frame that this reference points to.
            uint64_t child = frame.children[frame.next++];
            if (marks_[child] == Mark::Open) return false;
            if (marks_[child] == Mark::New && !open(child)) return false;
        }
        return true;
    }

private:
    enum class Mark : uint8_t { New, Open, Done };
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> children;
        size_t next = 0;
    };

    bool open(uint64_t object) {
        std::optional<std::vector<uint64_t>> children = plist_.children(object);
        if (!children) return false;
        marks_[object] = Mark::Open;
        stack_.push_back({object, std::move(*children)});
        return true;
    }

    // All children are done: the object's own height and size.
    bool close(const Frame& frame) {
        int childHeight = 0;
        size_t total = 1;
        for (uint64_t child : frame.children) {
            childHeight = std::max(childHeight, height_[child]);
            // A child listed twice is added twice, as copying would do. Arrays that hold the
            // previous one twice have sizes 1, 3, 7 and so on, 2^(n+1) - 1 at level n, so level 22
            // exceeds the default limit of 4194304. Capping the sum one above the limit prevents
            // overflow yet still fails the test below.
            total = std::min(limits_.maxNodes + 1, total + size_[child]);
        }
        // An empty container has height 0 like a leaf; an array of strings has height 1.
        height_[frame.object] = frame.children.empty() ? 0 : childHeight + 1;
        size_[frame.object] = total;
        marks_[frame.object] = Mark::Done;
        return height_[frame.object] <= limits_.maxDepth && total <= limits_.maxNodes;
    }

    const BinaryPlist& plist_;
    const PlistShapeLimits& limits_;
    std::vector<Mark> marks_;
    std::vector<int> height_;
    std::vector<size_t> size_;
    std::vector<Frame> stack_;
};

bool binaryWithinLimits(std::string_view bytes, const PlistShapeLimits& limits) {
    BinaryPlist plist(bytes);
    return plist.readTrailer() && BinaryWalk(plist, limits).withinLimits();
}

}  // namespace

// Input without the binary prefix goes through the tag scan, whatever it is. Text with no '<'
// passes there, so true does not mean the bytes are a valid list.
bool plistShapeWithinLimits(std::string_view bytes, const PlistShapeLimits& limits) {
    if (bytes.substr(0, 6) == "bplist") return binaryWithinLimits(bytes, limits);
    return xmlWithinLimits(bytes, limits);
}

}  // namespace lumora
