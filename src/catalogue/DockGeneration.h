#pragma once
// The dock shortcuts whose app differs between the two platform generations. Defined in
// DockGeneration.cpp, the one catalogue file compiled once per generation.
#include <string>

namespace lumora::dock_generation {

// The music player's bundle identifier.
const char* musicIdentifier();
// The app behind the "Phone" shortcut on a device of this model.
std::string phoneIdentifier(const std::string& deviceModel);

}  // namespace lumora::dock_generation
