#pragma once
// JSON text of a property-list value tree (used by the state dump). Dates become their
// seconds since 2001, data becomes a base64 string; keys keep the dictionary's sorted order.
#include <string>

#include "base/PropertyList.h"

namespace lumora {

std::string toJson(const PlistValue& value, int indent = 2);

}  // namespace lumora
