#pragma once
// The store genres that get their own node at first indexing, in the root's order, with the
// node's shape number and the store's usual name for the genre.
#include <cstdint>
#include <optional>
#include <span>

namespace lumora {

struct Genre {
    int genreId;
    int nodeIdentifier;
    const char* standardName;  // used when the metadata carries no genre name
};

class GenreTable {
public:
    static std::span<const Genre> genres();
    // Position in genres() of a genre that gets its own node; absent for every other id.
    static std::optional<size_t> indexOf(int64_t genreId);
};

}  // namespace lumora
