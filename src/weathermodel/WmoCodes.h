#pragma once
// The WMO weather interpretation codes of the keyless forecast service, by day and by night, as
// the tab's condition codes (ConditionCodes): one table, so a symbol and its words follow from
// the code alone.
#include <span>

namespace lumora {

struct WmoCondition {
    int wmo;
    int day;    // the tab's condition code by day
    int night;  // and by night (the moon symbols where the sky shows)
};

// Every code the service documents, in ascending order.
std::span<const WmoCondition> wmoConditions();

// The tab's condition code; 3200 ("Unknown") for a code the table lacks.
int conditionCodeForWmo(int wmo, bool isDay);

}  // namespace lumora
