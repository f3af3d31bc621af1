/*
 * Writes the contents of one touch record to the log as labelled lines, for use while debugging.
 * The record is only read, and nothing is kept between calls.
 */
#include "automation/LumoraDebugger.h"

#include <string>

#include "base/Log.h"

namespace lumora {

namespace {

// A point as the platform prints one: "{x, y}".
std::string pointText(const float point[2]) {
    // %g prints at most six significant digits, so even two numbers like -1.17549e-38 fit with
    // room to spare. The point 12.5, 300 gives "{12.5, 300}".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%g, %g}", point[0], point[1]);
    return buffer;
}

}  // namespace

void LumoraDebugger::logTouch(const TouchRecord* record) {
    if (!record) return;
    log("type: %d", record->type);
    log("modifier: %d", record->modifier);
    // int64_t is long on some platforms and long long on others; the cast makes the argument match
    // %lld on both.
    log("path index: %lld", static_cast<long long>(record->pathIndex));
    log("path identity: %lld", static_cast<long long>(record->pathIdentity));
    log("location: %s", pointText(record->location).c_str());
    log("prev location: %s", pointText(record->previousLocation).c_str());
    log("unrotated location: %s", pointText(record->unrotatedLocation).c_str());
    log("prev unrotated location: %s", pointText(record->previousUnrotatedLocation).c_str());
    log("total distance traveled: %lf", record->totalDistanceTraveled);
    log("interface orientation: %lld", static_cast<long long>(record->interfaceOrientation));
    log("timestamp: %lf", record->timestamp);
}

}  // namespace lumora
