// The app search on the home scene: typing starts it, the results stand on the ring as a level
// of their own with the best one in front, and the query stands where an opened node's name
// does. Escape, the home button or erasing an empty query put the ring back as it was.
#include <ctime>
#include <set>

#include "catalogue/IconCatalogue.h"
#include "fonts/Utf8.h"
#include "host/Host.h"
#include "items/IconOrNode.h"
#include "items/IconOrNodeStatics.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

// Every app the catalogue files, once, with the names the host gives them: apps hidden from
// the catalogue are not searched.
std::vector<SearchCandidate> catalogueApps(const IconCatalogue& catalogue, const Host& host) {
    std::map<std::string, std::string> names;
    for (const HostApp& app : host.allApplications()) names[app.bundleIdentifier] = app.displayName;
    std::set<std::string> seen;
    std::vector<SearchCandidate> apps;
    for (const auto& [node, dictionary] : catalogue.subNodeDictionary()) {
        for (const CatalogueEntry& entry : catalogue.entriesOfNode(node)) {
            if (entry.isNode || !seen.insert(entry.name).second) continue;
            const auto name = names.find(entry.name);
            if (name == names.end()) continue;
            apps.push_back({entry.name, name->second, host.searchTerms(entry.name)});
        }
    }
    return apps;
}

// The text without its last character (a whole UTF-8 sequence).
std::string withoutLastCharacter(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace

bool LumoraViewController::searchMayStart() const {
    const bool appInFront = environment_.host && !environment_.host->frontApplication().empty();
    return catalogue_ && environment_.host && !search_.active && _menuMode == MenuMode::None &&
           !_animating && !_tabExpanded && !appInFront && navigator_.idle();
}

void LumoraViewController::startSearch(const std::string& typed) {
    if (!searchMayStart()) return;
    clearSelection();
    search_.replaced = {_currentNode,
                        _previousNode,
                        _arrayOfCurrentNodesAndIcons,
                        _arrayOfPreviousNodesAndIcons,
                        _expandedNode,
                        navigator_.current()};
    search_.index = AppSearchIndex(catalogueApps(*catalogue_, *environment_.host));
    search_.history = LaunchHistory::read();
    search_.active = true;
    search_.query = typed;
    _iconOrbitVelocity = 0;
    _currentNode = SearchSession::kNode;
    _previousNode.clear();
    _arrayOfPreviousNodesAndIcons.clear();
    _expandedNode.reset();
    showSearchResults();
}

void LumoraViewController::endSearch() {
    if (!search_.active) return;
    SearchSession::Level& level = search_.replaced;
    _currentNode = level.currentNode;
    _previousNode = level.previousNode;
    _arrayOfCurrentNodesAndIcons = std::move(level.current);
    _arrayOfPreviousNodesAndIcons = std::move(level.previous);
    _expandedNode = std::move(level.expandedNode);
    navigator_.place(level.ring);
    keys_.ringTurn.cancel();
    _iconOrbitVelocity = 0;
    clearSelection();
    search_ = SearchSession{};
}

void LumoraViewController::typeIntoSearch(const std::string& text) {
    if (!search_.active) {
        startSearch(text);
        return;
    }
    search_.query += text;
    showSearchResults();
}

void LumoraViewController::eraseFromSearch() {
    if (search_.query.empty()) {
        endSearch();
        return;
    }
    search_.query = withoutLastCharacter(search_.query);
    showSearchResults();
}

// The results of the query on the ring, the best in front, laid out as a node of as many
// items; a node of one or two gets blanks beside them, and no match leaves the ring empty.
void LumoraViewController::showSearchResults() {
    search_.results = search_.index.search(search_.query, search_.history);
    ItemArray items;
    for (const std::string& identifier : search_.results) {
        if (items.size() == SearchSession::kResultsShown) break;
        std::shared_ptr<IconOrNode>& item = search_.items[identifier];
        if (!item) item = IconOrNode::initIconWithId(identifier);
        items.push_back(item);
    }
    if (!items.empty()) {
        while (items.size() < 3) items.push_back(IconOrNode::initBlank());
    }
    _arrayOfCurrentNodesAndIcons = std::move(items);
    keys_.ringTurn.cancel();
    keys_.focus.otherRow = false;
    const int count = int(_arrayOfCurrentNodesAndIcons.size());
    navigator_.place(
        ringWithFirstItemInFront(RingShape{isDoubleRow(_currentNode, size_t(count))}, count));
    clearSelection();
    const bool typedNothing = search_.query.find_first_not_of(' ') == std::string::npos;
    search_.message = typedNothing              ? SearchSession::kPrompt
                      : search_.results.empty() ? SearchSession::kNoMatch
                                                : "";
    showSearchLabel(search_.message.empty() ? search_.query : search_.message);
}

// A letter typed or erased changes the label by that letter only.
void LumoraViewController::showSearchLabel(const std::string& text) {
    std::string& shown = search_.labelText;
    if (!environment_.hasGLContext || text == shown) return;
    if (search_.label && text.starts_with(shown) && shown.size() < text.size() &&
        utf8::decode(text.substr(shown.size())).size() == 1) {
        search_.label->addDynamicLetter(text.substr(shown.size()));
    } else if (search_.label && !shown.empty() && text == withoutLastCharacter(shown)) {
        search_.label->removeDynamicLetter();
    } else {
        search_.label = TextLabel::initDynamicWithText(text);
    }
    shown = text;
}

// Where the open node's name stands, as that name is drawn.
void LumoraViewController::drawSearchLabel() const {
    if (!search_.active || !search_.label) return;
    const IconOrNodeStatics& statics = IconOrNode::classState();
    const size_t count = _arrayOfCurrentNodesAndIcons.size();
    const RingDraw draw{.angle = turns::kThreeQuarterTurnF,
                        .role = RingRole::ExpandedNode,
                        .isInSingleRow = !(count >= 5 && isTallScreen())};
    const glm::mat4 model = RingPlacement::modelMatrix(draw, statics.nodeOpen, statics.tallScreen);
    const glm::mat4 label = RingPlacement::labelModelMatrix(model, true);
    if (statics.textLabelProgram) glUseProgram(statics.textLabelProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1);
    setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix), normalMatrixFor(model));
    search_.label->displayDynamicTextWithMVPMatrix(statics.projectionMatrix * label,
                                                   glm::vec4(0, 0, 0, 1), 1, 1);
}

// A launch from anywhere counts for the ranking; one from the results ends the search.
void LumoraViewController::recordLaunchForSearch(const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty()) return;
    LaunchHistory history = LaunchHistory::read();
    history.recordLaunch(bundleIdentifier, double(std::time(nullptr)));
    (void)history.write();
    endSearch();
}

void LumoraViewController::dumpSearch(PlistDict& s) const {
    PlistArray results(search_.results.begin(), search_.results.end());
    s["_search"] = PlistDict{{"visible", search_.active},
                             {"query", search_.query},
                             {"results", std::move(results)},
                             {"message", search_.message}};
}

}  // namespace lumora
