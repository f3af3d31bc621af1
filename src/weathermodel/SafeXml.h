#pragma once
// Event-driven (SAX) XML parsing of replies from the network, through expat, hardened for
// untrusted input: any document type declaration is refused (so no entity can be declared,
// expanded or loaded from outside, and no DTD is read), the reply's size and the nesting depth
// are capped, and expat's own amplification guard stays on as a second line.
#include <cstddef>
#include <map>
#include <string>

namespace lumora {

class SaxHandler {
public:
    using Attributes = std::map<std::string, std::string>;
    virtual ~SaxHandler() = default;
    // Names are the qualified names as written ("yweather:condition"); no namespace processing.
    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    virtual void characters(const std::string& text) = 0;
};

struct SaxLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 64;
};

// Answers true when the whole document parsed; otherwise false with the reason in `error`.
// The handler may have seen some events before a failure.
bool parseXml(const std::string& document, SaxHandler& handler, const SaxLimits& limits = {},
              std::string* error = nullptr);

}  // namespace lumora
