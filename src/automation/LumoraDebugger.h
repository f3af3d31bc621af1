#pragma once
// Debugging aids a developer calls while investigating; nothing in the system calls them.
#include <cstdint>

namespace lumora {

// The platform's touch record, laid out field after field with no gaps.
#pragma pack(push, 1)
struct TouchRecord {
    int32_t type;
    int32_t modifier;
    int64_t pathIndex;
    int64_t pathIdentity;
    float location[2];
    float previousLocation[2];
    float unrotatedLocation[2];
    float previousUnrotatedLocation[2];
    double totalDistanceTraveled;
    int64_t interfaceOrientation;
    int64_t reserved;  // not logged
    double timestamp;
};
#pragma pack(pop)
static_assert(sizeof(TouchRecord) == 88, "touch record layout");

// Exists in the iOS 7 build only: LumoraDebugger.cpp is not part of the iOS 6 build.
class LumoraDebugger {
public:
    // Logs each field of the record on a line of its own.
    static void logTouch(const TouchRecord* record);
};

}  // namespace lumora
