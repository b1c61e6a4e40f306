#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

// One element of a system's metadata file: its name, its character content and its attributes.
struct MetaData {
  std::string text;
  std::string tag;
  std::map<std::string, std::string> attributes;

  // The attribute's value, empty when the element has none of that name.
  std::string attribute(const std::string& name) const;
};

// What a metadata file lists: the people who contributed to the system's catalogue entry
// ("contributor" elements with "email" and "commits", the name as text) and the bibliography
// ("link" elements, the address as text), each in file order wherever they are nested.
struct SystemMetaData {
  std::vector<MetaData> contributors;
  std::vector<MetaData> links;
  // The parser's description of the first fault; what came before it is kept.
  std::string parseError;

  bool empty() const { return contributors.empty() && links.empty(); }
};

// Reads a metadata file. An element's text is the character data since the last element start,
// and its attributes those of the element started last, so only leaf elements carry both.
SystemMetaData parseSystemMetaData(std::string_view xml);

// Why a text is not a well-formed XML document ("" when it is).
std::string xmlWellFormednessError(std::string_view xml);

// The half-open byte ranges of the tags in an XML text, as the pattern "<[^>]+>" finds them when
// searched from the start and then from the end of each match: a '<', at least one character
// that is not '>', and the next '>'.
std::vector<std::pair<std::size_t, std::size_t>> xmlTagRanges(std::u16string_view text);

}  // namespace halvorn
