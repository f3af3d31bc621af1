// Property-list bytes of any form: parsing never crashes, and what parses writes out as XML
// that reads back to the same text.
#include "FuzzTarget.h"
#include "base/Log.h"
#include "base/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    std::optional<PlistValue> value = parsePlist(fuzz::bytesOf(data, size));
    if (!value) return 0;
    std::optional<PlistValue> again = parsePlist(serializePlistXml(*value));
    fuzz::check(again.has_value(), "a parsed list writes out as a list that parses");
    // Compared as written text: a NaN real never equals itself.
    std::string written = serializePlistXml(*again);
    std::optional<PlistValue> third = parsePlist(written);
    fuzz::check(third && serializePlistXml(*third) == written,
                "a written list reads back the same");
    return 0;
}
