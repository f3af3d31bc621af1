#pragma once
// The weather condition codes: for each, the symbol picture and one or two words.

namespace lumora {

struct ConditionLook {
    const char* texture;  // image name in the resource directory
    const char* line1;
    const char* line2;  // nullptr: one line only
};

// Codes outside the table, -1 included, look "??????" with the unknown symbol.
ConditionLook conditionLook(int code);

}  // namespace lumora
