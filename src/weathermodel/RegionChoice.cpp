/*
 * Holds the menu's working copy of the region and turns typed text and lookup answers into changes
 * of it. returnPressed starts the lookup handed in at construction, and finish replaces the whole
 * copy with the answer and bumps the revision. The place texts are worked out from that copy on
 * each call, and the disk is touched only by save, which confirm also uses.
 */
#include "weathermodel/RegionChoice.h"

#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

std::optional<std::string> nonEmptyText(const PlistDict& region, const char* key) {
    auto it = region.find(key);
    if (it == region.end() || !it->second.isString() || it->second.asString().empty()) {
        return std::nullopt;
    }
    return it->second.asString();
}

// At exactly 4 s a message is still kept, but its alpha is then 1 - (4 - 2) * 0.5 = 0, so dropping
// it later causes no visible jump.
void age(std::optional<RegionChoice::Message>& message, float dt) {
    if (!message) return;
    message->age += dt;
    if (message->age > RegionChoice::kMessageSeconds) message.reset();
}

}  // namespace

RegionChoice::RegionChoice(PlistDict region, Lookup lookup, std::string unreachableMessage)
    : region_(std::move(region)),
      lookup_(std::move(lookup)),
      unreachableMessage_(std::move(unreachableMessage)) {}

void RegionChoice::returnPressed(const std::string& text) {
    if (text.empty()) {
        setHighMessage("You must name a location!");
        return;
    }
    searching_ = true;
    // An answer with an older number is ignored: after searches 1 and 2, only the answer to 2
    // reaches finish. The callback holds `this`, so the choice must stay at its address until the
    // lookup answers.
    const uint64_t generation = ++lookupGeneration_;
    lookup_(text, [this, text, generation](PlaceLookupOutcome outcome,
                                           const std::optional<PlaceLookupResult>& result) {
        if (generation == lookupGeneration_) finish(text, outcome, result);
    });
}

void RegionChoice::finish(const std::string& text, PlaceLookupOutcome outcome,
                          const std::optional<PlaceLookupResult>& result) {
    searching_ = false;
    // unitsF() reads the old copy before it is replaced, so a unit chosen during the search
    // survives.
    region_ = regionFromLookup(text, unitsF(), result ? &*result : nullptr);
    if (outcome == PlaceLookupOutcome::Unreachable) {
        message_ = Message{unreachableMessage_, 0};
    }
    if (!regionIsLocationValid(region_)) setHighMessage("Unable to find \"" + text + "\"!!");
    ++revision_;
}

bool RegionChoice::save(const std::string& path) const {
    return writeRegionFile(path, region_);
}

RegionChoice::Confirmed RegionChoice::confirm(const std::string& path) {
    if (save(path)) return Confirmed::Close;
    setHighMessage(kNotSavedMessage);
    // A later success does not clear the flag, so only the first failed save keeps the menu open.
    if (notSavedShown_) return Confirmed::Close;
    notSavedShown_ = true;
    return Confirmed::StayOpen;
}

void RegionChoice::update(float dt) {
    age(message_, dt);
    age(highMessage_, dt);
}

bool RegionChoice::unitsF() const {
    return regionUnitsF(region_);
}

std::string RegionChoice::userInput() const {
    auto it = region_.find("userInput");
    return it == region_.end() ? std::string() : it->second.asString();
}

// A state counts only together with a country: city and state alone give just the city.
RegionChoice::PlaceText RegionChoice::foundLocation() const {
    if (!regionIsLocationValid(region_)) return {"Unknown", false};
    const auto city = nonEmptyText(region_, "city");
    const auto state = nonEmptyText(region_, "state");
    const auto country = nonEmptyText(region_, "country");
    if (city && state && country) return {*city + ", " + *state + ", " + *country, true};
    if (city && country) return {*city + ", " + *country, true};
    if (city) return {*city, true};
    if (state && country) return {*state + ", " + *country, true};
    if (country) return {*country, true};
    return {"Unknown", false};
}

RegionChoice::PlaceText RegionChoice::woeid() const {
    if (!regionIsLocationValid(region_)) return {"???", false};
    return {std::to_string(regionWOEID(region_)), true};
}

}  // namespace lumora
