#pragma once
// The home scene's app search while it runs: what was typed, the ranked results, the items
// made for them, and the level it stands in for until it ends.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/AppSearch.h"
#include "catalogue/LaunchHistory.h"
#include "layout/RingSpin.h"
#include "text/TextLabel.h"

namespace lumora {

class IconOrNode;
using ItemArray = std::vector<std::shared_ptr<IconOrNode>>;

struct SearchSession {
    // The level's name while the results stand on the ring; no catalogue node has it.
    static constexpr const char* kNode = "<search>";
    // The ring shows the best results only: each one shown is an item with its picture.
    static constexpr size_t kResultsShown = 24;
    static constexpr const char* kNoMatch = "No apps match";
    static constexpr const char* kPrompt = "Type an app's name";

    bool active = false;
    std::string query;
    std::vector<std::string> results;  // every match's identifier, best first
    std::string message;               // shown instead of the query: no match, or nothing typed
    AppSearchIndex index;
    LaunchHistory history;  // as the search started: ties are ranked by it
    // The label where the opened node's name stands, and the text it shows.
    std::unique_ptr<TextLabel> label;
    std::string labelText;
    // Items already made for results this search, so that typing on reuses them.
    std::map<std::string, std::shared_ptr<IconOrNode>> items;

    // The level the search replaced, put back when it ends.
    struct Level {
        std::string currentNode;
        std::string previousNode;
        ItemArray current;
        ItemArray previous;
        std::shared_ptr<IconOrNode> expandedNode;
        RingPosition ring{0, 0, 0};
    } replaced;
};

}  // namespace lumora
