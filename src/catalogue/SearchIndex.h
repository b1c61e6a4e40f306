#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

class CatalogueBody;

// Every searchable text of a catalogue in one buffer, so that a search text is looked for in one
// pass over the buffer rather than in each body's texts in turn. Slot i holds the folded texts of
// body i: its own (for a planet with its moons') followed by those of its system's stars.
class SearchIndex {
 public:
  // Gives each body its slot (CatalogueBody::searchSlot) in the order given.
  void build(const std::vector<CatalogueBody*>& bodies);
  bool empty() const { return ends_.empty(); }
  std::size_t size() const { return ends_.size(); }

  // Marks in `matched` (one flag per slot) every slot that contains the folded part.
  void mark(std::string_view foldedPart, std::vector<char>& matched) const;

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each slot ends in text_
};

}  // namespace halvorn
