#pragma once
// Finding apps by what the user types. The names and the desktop's extra words of every app
// are folded once (case and accents, through ICU); each keystroke folds only the query and
// compares bytes, so a search over thousands of apps fits in a frame.
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class LaunchHistory;

// How well a query matches an app, best first.
enum class MatchTier { WholeName, NamePrefix, WordPrefix, Substring, Subsequence, None };

// Case-folded ("ß" becomes "ss") with the accents taken off ("Émile" becomes "emile"), UTF-8.
std::string foldForSearch(std::string_view text);

struct SearchCandidate {
    std::string identifier;
    std::string name;
    // Other words the app is known by: a desktop entry's generic name, keywords and the name
    // of the program it runs.
    std::vector<std::string> extraTerms;
};

// The tier of a folded query against an app's folded name and folded extra terms. The name
// takes every tier; an extra term counts as a word of the name (its start a word's prefix, the
// rest a substring), never as the name itself, nor for a subsequence.
MatchTier matchTier(std::string_view foldedQuery, std::string_view foldedName,
                    const std::vector<std::string>& foldedTerms);

class AppSearchIndex {
public:
    AppSearchIndex() = default;
    explicit AppSearchIndex(const std::vector<SearchCandidate>& candidates);

    // The identifiers of the apps the query matches, best tier first; within a tier the more
    // and the later launched first, then by name. Empty for a query that folds to nothing.
    std::vector<std::string> search(std::string_view query, const LaunchHistory& history) const;
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string identifier;
        std::string foldedName;
        std::vector<std::string> foldedTerms;
    };
    std::vector<Entry> entries_;  // by folded name, then identifier: the last tie's order
};

}  // namespace lumora
