/*
 * Maps a store genre id to its place in a fixed table, which also gives the genre's node number
 * and usual name.
 */
#include "catalogue/GenreTable.h"

#include <array>

namespace lumora {
namespace {

// 6019 (Catalogs), 6021 (Newsstand) and 6022 have no node of their own.
constexpr std::array<Genre, 21> kGenres{{
    {6000, 36, "Business"},   {6001, 24, "Weather"},          {6002, 156, "Utilities"},
    {6003, 37, "Travel"},     {6004, 62, "Sports"},           {6005, 111, "Social Networking"},
    {6006, 43, "Reference"},  {6007, 83, "Productivity"},     {6008, 85, "Photo & Video"},
    {6009, 165, "News"},      {6010, 72, "Navigation"},       {6011, 64, "Music"},
    {6012, 143, "Lifestyle"}, {6013, 76, "Health & Fitness"}, {6014, 96, "Games"},
    {6015, 118, "Finance"},   {6016, 69, "Entertainment"},    {6017, 139, "Education"},
    {6018, 95, "Books"},      {6020, 78, "Medical"},          {6023, 124, "Food & Drink"},
}};

}  // namespace

std::span<const Genre> GenreTable::genres() {
    // The table has static storage, so the span stays valid for the whole run.
    return kGenres;
}

std::optional<size_t> GenreTable::indexOf(int64_t genreId) {
    // Ids have gaps, so the position is searched: 6018 is at 18, 6019 is absent and 6020 is at 19.
    for (size_t i = 0; i < kGenres.size(); ++i) {
        if (kGenres[i].genreId == genreId) return i;
    }
    return std::nullopt;
}

}  // namespace lumora
