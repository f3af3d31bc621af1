#pragma once
// The weather region menu's logic without its drawing: the menu's copy of region.plist, the
// place lookup of a typed text (on the network worker; the menu shows "searching" meanwhile)
// with its three outcomes, the °F/°C choice, the messages and their ages, and the texts of the
// current place. OK writes the copy to region.plist.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/PropertyList.h"
#include "weathermodel/PlaceLookup.h"

namespace lumora {

class RegionChoice {
public:
    using LookupDone =
        std::function<void(PlaceLookupOutcome, const std::optional<PlaceLookupResult>&)>;
    // Starts a lookup of a typed place; `done` runs later on the main thread.
    using Lookup = std::function<void(const std::string& text, LookupDone done)>;

    struct Message {
        std::string text;
        float age = 0;
        // Full strength for 2 s, then fading out over the next 2.
        float alpha() const { return age <= 2.0f ? 1.0f : 1.0f - (age - 2.0f) * 0.5f; }
    };
    struct PlaceText {
        std::string text;
        bool known = false;  // drawn dark blue when known, dark red otherwise
    };

    static constexpr float kMessageSeconds = 4.0f;

    // `unreachableMessage` is the low message when the place service cannot be reached.
    RegionChoice(PlistDict region, Lookup lookup,
                 std::string unreachableMessage = "Can't access Yahoo! geo database!!");

    // The return key with the typed text: an empty text asks for a name; otherwise the lookup
    // starts and the choice is searching until it answers.
    void returnPressed(const std::string& text);
    void maxTextLengthExceeded() { setHighMessage("Input is too long!!"); }
    void setUnitsF(bool unitsF) { region_["unitsF"] = unitsF; }
    // Writes the copy to `path` (atomically); false (and "Error writing region.plist") on failure.
    bool save(const std::string& path) const;
    // "OK": saves the copy. When that fails the choice is kept for the run (see
    // writeRegionFile) and the high message says it was not saved; the menu stays open the
    // first time, so that the message is seen, and closes at the next OK.
    enum class Confirmed { Close, StayOpen };
    Confirmed confirm(const std::string& path);
    static constexpr const char* kNotSavedMessage = "Not saved! Kept until Lumora quits.";
    // Ages the messages, dropping those older than 4 s.
    void update(float dt);

    bool searching() const { return searching_; }
    const PlistDict& region() const { return region_; }
    bool unitsF() const;
    const std::optional<Message>& message() const { return message_; }
    const std::optional<Message>& highMessage() const { return highMessage_; }
    PlaceText foundLocation() const;
    PlaceText woeid() const;
    std::string userInput() const;
    // Bumped when the place texts change, so that the drawing rebuilds its labels.
    uint64_t revision() const { return revision_; }

private:
    void finish(const std::string& text, PlaceLookupOutcome outcome,
                const std::optional<PlaceLookupResult>& result);
    void setHighMessage(std::string text) { highMessage_ = Message{std::move(text), 0}; }

    PlistDict region_;
    Lookup lookup_;
    std::string unreachableMessage_;
    bool searching_ = false;
    bool notSavedShown_ = false;
    uint64_t lookupGeneration_ = 0;
    uint64_t revision_ = 0;
    std::optional<Message> message_;
    std::optional<Message> highMessage_;
};

}  // namespace lumora
