// Reads property lists through libplist 2.2 and converts its node tree into PlistValue.
#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "base/PlistShape.h"
#include "base/PropertyList.h"

namespace lumora {
namespace {

// Deeper nesting than any real list is treated as malformed rather than recursed into.
constexpr int kMaxDepth = PlistShapeLimits{}.maxDepth;

// Frees a whole node tree through its root. The child nodes met during conversion are borrowed
// from that tree and must not be freed on their own.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

// Turns one node and what lies below it into a PlistValue; declared early because the container
// converters call back into it. `depth` is 0 at the root.
std::optional<PlistValue> convert(plist_t node, int depth);

std::optional<PlistValue> convertArray(plist_t node, int depth) {
    PlistArray items;
    uint32_t count = plist_array_get_size(node);
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::optional<PlistValue> item = convert(plist_array_get_item(node, i), depth + 1);
        // One item that cannot be converted rejects the whole list; skipping it would shift the
        // indices of those after it.
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return PlistValue(std::move(items));
}

std::optional<PlistValue> convertDict(plist_t node, int depth) {
    PlistDict entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    if (!iterator) return std::nullopt;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        // The key is a copy that this loop must free, while the item stays owned by the
        // dictionary. A null item marks the end.
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        std::optional<PlistValue> value = convert(item, depth + 1);
        // A repeated key keeps the later value. The map copies the key's text, so the original can
        // be freed next.
        if (value && key) entries[key] = std::move(*value);
        std::free(key);
        if (!value) {
            std::free(iterator);
            return std::nullopt;
        }
    }
    std::free(iterator);
    return PlistValue(std::move(entries));
}

PlistValue convertString(plist_t node) {
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    // Copied by length, because the text belongs to the node and goes away with the tree in
    // parsePlist().
    return PlistValue(text ? std::string(text, length) : std::string());
}

PlistValue convertData(plist_t node) {
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes);
    return PlistValue(bytes ? PlistData(begin, begin + length) : PlistData());
}

// libplist keeps every integer as 64 unsigned bits; Apple's integers are signed, so the
// bits of -1 come back as 2^64 - 1.
PlistValue convertInteger(plist_t node) {
    uint64_t bits = 0;
    plist_get_uint_val(node, &bits);
    // Values from 2^63 up therefore come out negative.
    return PlistValue(static_cast<int64_t>(bits));
}

// libplist 2.2 counts dates in seconds since 2001-01-01 UTC, as PlistDate does.
PlistValue convertDate(plist_t node) {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return PlistValue(PlistDate{seconds + microseconds / 1e6});
}

std::optional<PlistValue> convert(plist_t node, int depth) {
    // A null node includes the root left by a failed parse. With the limit of 256, depth 256
    // passes and 257 fails.
    if (!node || depth > kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PlistValue(value != 0);
        }
        case PLIST_UINT:
            return convertInteger(node);
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PlistValue(value);
        }
        case PLIST_STRING:
            return convertString(node);
        case PLIST_DATE:
            return convertDate(node);
        case PLIST_DATA:
            return convertData(node);
        case PLIST_ARRAY:
            return convertArray(node, depth);
        case PLIST_DICT:
            return convertDict(node, depth);
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            // A UID becomes a plain integer, and callers cannot tell the two apart afterwards.
            return PlistValue(static_cast<int64_t>(value));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<PlistValue> parsePlist(const std::string& bytes) {
    // libplist takes the length as 32 bits; a larger size would be cut off by the cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    if (!plistShapeWithinLimits(bytes)) return std::nullopt;
    plist_t root = nullptr;
    // Failure shows in root, which stays null, and convert() then answers nullopt.
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistNode owner(root);
    // The result holds copies, so owner can free the tree on return.
    return convert(root, 0);
}

}  // namespace lumora
