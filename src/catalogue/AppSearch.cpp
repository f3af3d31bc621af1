/*
 * Ranks installed apps against typed text. Building the index folds each name and extra term once
 * and sorts the entries by folded name, so an entry's position doubles as its alphabetical rank. A
 * search folds the query through the same function, gives each entry a tier, and sorts the matches
 * by tier, launch history and position. The matching helpers compare plain bytes, so both sides
 * must already be folded.
 */
#include "catalogue/AppSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <ranges>

#include "catalogue/LaunchHistory.h"

namespace lumora {

namespace {

// Letters and digits make words; any other ASCII byte separates them. Bytes of other scripts'
// letters stay inside their word.
bool separatesWords(char byte) {
    // Where plain char is signed, bytes from 0x80 up are negative and would fail the next test
    // without this cast.
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80) return false;
    return !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
}

// Tries each occurrence, as the first may lie inside a word: "art" in "smart art" is found at 2
// after an "m", then at 6 after a space, which counts.
bool startsAWord(std::string_view text, std::string_view query) {
    for (size_t at = text.find(query); at != std::string_view::npos;
         at = text.find(query, at + 1)) {
        if (at == 0 || separatesWords(text[at - 1])) return true;
    }
    return false;
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whether the query's characters appear in the text in order. A character is found as its
// whole UTF-8 sequence, which can only match at a character's start.
bool isSubsequence(std::string_view query, std::string_view text) {
    size_t from = 0;
    for (size_t i = 0; i < query.size();) {
        const size_t length = std::min(sequenceLength(query[i]), query.size() - i);
        // Taking the earliest match leaves the longest rest for the characters that follow: "ml"
        // in "mail" finds "m" at 0, then searches from 1 and finds "l" at 3.
        const size_t at = text.find(query.substr(i, length), from);
        if (at == std::string_view::npos) return false;
        from = at + length;
        i += length;
    }
    return true;
}

}  // namespace

std::string foldForSearch(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString folded =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    folded.foldCase();
    // Decomposing splits "é" into "e" and a combining accent, which the loop below can then drop.
    // If ICU gives no normalizer, the text stays case-folded and composed accents remain.
    if (U_SUCCESS(status)) folded = decomposition->normalize(folded, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < folded.length();) {
        const UChar32 c = folded.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
        // Steps by UTF-16 units: a character outside the basic plane takes two.
        i += U16_LENGTH(c);
    }
    std::string out;
    bare.toUTF8String(out);
    return out;
}

MatchTier matchTier(std::string_view foldedQuery, std::string_view foldedName,
                    const std::vector<std::string>& foldedTerms) {
    // Must come first: every name starts with an empty string, so an empty query would match all
    // apps as a name prefix.
    if (foldedQuery.empty()) return MatchTier::None;
    if (foldedName == foldedQuery) return MatchTier::WholeName;
    if (foldedName.starts_with(foldedQuery)) return MatchTier::NamePrefix;
    if (startsAWord(foldedName, foldedQuery)) return MatchTier::WordPrefix;
    bool inTerm = false;
    for (const std::string& term : foldedTerms) {
        if (startsAWord(term, foldedQuery)) return MatchTier::WordPrefix;
        // Only noted, as a later term may still rank higher: for "text", the term "context" is a
        // substring, but "text tool" after it gives WordPrefix.
        inTerm = inTerm || term.find(foldedQuery) != std::string::npos;
    }
    if (inTerm || foldedName.find(foldedQuery) != std::string_view::npos) {
        return MatchTier::Substring;
    }
    if (isSubsequence(foldedQuery, foldedName)) return MatchTier::Subsequence;
    return MatchTier::None;
}

AppSearchIndex::AppSearchIndex(const std::vector<SearchCandidate>& candidates) {
    entries_.reserve(candidates.size());
    for (const SearchCandidate& candidate : candidates) {
        Entry entry{candidate.identifier, foldForSearch(candidate.name), {}};
        for (const std::string& term : candidate.extraTerms) {
            std::string folded = foldForSearch(term);
            if (!folded.empty()) entry.foldedTerms.push_back(std::move(folded));
        }
        entries_.push_back(std::move(entry));
    }
    std::ranges::sort(entries_, {},
                      [](const Entry& e) { return std::tie(e.foldedName, e.identifier); });
}

std::vector<std::string> AppSearchIndex::search(std::string_view query,
                                                const LaunchHistory& history) const {
    std::string folded = foldForSearch(query);
    const size_t first = folded.find_first_not_of(' ');
    // Only outer spaces go: " map " has its first letter at 1 and its last at 3, so 3 characters
    // are kept. Inner spaces still have to match.
    folded = first == std::string::npos
                 ? ""
                 : folded.substr(first, folded.find_last_not_of(' ') + 1 - first);
    struct Found {
        MatchTier tier;
        const LaunchRecord* launches;
        size_t entry;
    };
    std::vector<Found> found;
    if (folded.empty()) return {};
    for (size_t i = 0; i < entries_.size(); ++i) {
        const MatchTier tier = matchTier(folded, entries_[i].foldedName, entries_[i].foldedTerms);
        if (tier != MatchTier::None)
            found.push_back({tier, history.find(entries_[i].identifier), i});
    }
    // Launches are compared both ways; when neither app leads, position decides. No two entries
    // share a position, so the order is fully determined although the sort is not stable.
    std::ranges::sort(found, [](const Found& a, const Found& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (launchedMoreOrLater(a.launches, b.launches)) return true;
        if (launchedMoreOrLater(b.launches, a.launches)) return false;
        return a.entry < b.entry;
    });
    std::vector<std::string> identifiers;
    identifiers.reserve(found.size());
    for (const Found& f : found) identifiers.push_back(entries_[f.entry].identifier);
    return identifiers;
}

}  // namespace lumora
