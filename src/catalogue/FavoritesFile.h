#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The favourites file: an XML property list whose root is an array of texts, the identifiers of
// the favourite planets in list order.

namespace halvorn {

// The most a favourites file may hold: some 100,000 identifiers, ten times the catalogue's planets.
inline constexpr std::size_t kMaxFavoritesFileBytes = std::size_t{4} * 1024 * 1024;

// The texts of the array, or nothing when the file is missing, not a regular file, larger than
// kMaxFavoritesFileBytes, not well formed or not an array; `error` then says why, and stays empty
// for a missing file. Entries of the array that are not texts are skipped.
std::optional<std::vector<std::string>> readFavoritesPlist(const std::string& path,
                                                           std::string* error = nullptr);
std::optional<std::vector<std::string>> parseFavoritesPlist(std::string_view xml);

std::string formatFavoritesPlist(const std::vector<std::string>& identifiers);
// Replaces the file in one step; false when it could not be written.
bool writeFavoritesPlist(const std::string& path, const std::vector<std::string>& identifiers);

}  // namespace halvorn
