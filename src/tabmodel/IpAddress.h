#pragma once
// The machine's IPv4 address for the settings tab, from its real interfaces (getifaddrs):
// the first address that is not a loopback one, or "??.??.??.??" when there is none.
#include <string>
#include <vector>

namespace lumora {

inline constexpr const char* kUnknownIPAddress = "??.??.??.??";

// The first dotted address of four parts that does not begin with "127".
std::string chooseIPAddress(const std::vector<std::string>& dottedAddresses);
// The machine's IPv4 addresses in interface order.
std::vector<std::string> interfaceIPv4Addresses();

}  // namespace lumora
