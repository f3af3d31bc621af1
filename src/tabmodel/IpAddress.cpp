/*
 * Lists the IPv4 addresses of the network interfaces and, as a separate step, picks the one to
 * show, so the choice works on any list of strings.
 */
#include "tabmodel/IpAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

namespace lumora {

std::string chooseIPAddress(const std::vector<std::string>& dottedAddresses) {
    for (const std::string& address : dottedAddresses) {
        if (address.starts_with("127")) continue;
        // Only the dots are counted, the parts are not parsed; an empty string has none and is
        // passed over.
        if (std::count(address.begin(), address.end(), '.') == 3) return address;
    }
    return kUnknownIPAddress;
}

std::vector<std::string> interfaceIPv4Addresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface can have a null ifa_addr, so the null test comes before the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

}  // namespace lumora
