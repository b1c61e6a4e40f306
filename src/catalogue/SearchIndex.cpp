/*
 * Copies the folded texts of all bodies into one buffer and turns each match's offset back into a
 * slot number. Because these are copies, build has to run again after the bodies' search keys are
 * refreshed.
 */
#include "catalogue/SearchIndex.h"

#include <string.h>

#include <algorithm>

#include "catalogue/CatalogueBody.h"
#include "catalogue/System.h"

namespace halvorn {

void SearchIndex::build(const std::vector<CatalogueBody*>& bodies) {
  text_.clear();
  ends_.clear();
  ends_.reserve(bodies.size());
  for (CatalogueBody* body : bodies) {
    body->setSearchSlot(static_cast<int>(ends_.size()));
    text_ += body->foldedSearchText();
    if (body->system() != nullptr) text_ += body->system()->foldedStarText();
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
}

void SearchIndex::mark(std::string_view foldedPart, std::vector<char>& matched) const {
  if (foldedPart.empty()) return;
  // Existing flags are kept, so calls with several parts add up their matches.
  matched.resize(ends_.size(), 0);
  std::size_t from = 0;
  while (from < text_.size()) {
    const void* hit =
        ::memmem(text_.data() + from, text_.size() - from, foldedPart.data(), foldedPart.size());
    if (hit == nullptr) return;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
    // Finds the first slot that ends after the hit: with ends {5, 5, 9}, offset 4 gives slot 0 and
    // offset 5 gives slot 2, skipping the empty slot 1.
    const auto slot = static_cast<std::size_t>(
        std::upper_bound(ends_.begin(), ends_.end(), static_cast<std::uint32_t>(at)) -
        ends_.begin());
    if (slot >= ends_.size()) return;
    matched[slot] = 1;
    from = ends_[slot];  // the rest of this slot cannot matter
  }
}

}  // namespace halvorn
