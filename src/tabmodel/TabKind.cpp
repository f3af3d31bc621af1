/*
 * Both functions rely on the rows of the look table standing in the order of the enum's numbers, 0
 * to 3: one indexes it with the kind, the other admits only numbers that have a row.
 */
#include "tabmodel/TabKind.h"

namespace lumora {
namespace {

constexpr TabLook kLooks[] = {
    {"Weather", {0.5f, 0.85f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.5f, 0.0f}},
    {"Calendar", {0.8f, 0.5f, 1.0f, 1.0f}, {0.4f, 0.0f, 0.4f, 0.0f}},
    {"Facebook", {0.5f, 1.0f, 0.8f, 1.0f}, {0.0f, 0.4f, 0.4f, 0.0f}},
    {"Settings", {0.5f, 1.0f, 0.8f, 1.0f}, {0.0f, 0.4f, 0.4f, 0.0f}},
};

}  // namespace

const TabLook& tabLook(TabKind kind) {
    return kLooks[static_cast<int>(kind)];
}

std::optional<TabKind> tabKindFromNumber(int64_t number) {
    if (number < 0 || number > 3) return std::nullopt;
    return static_cast<TabKind>(number);
}

}  // namespace lumora
