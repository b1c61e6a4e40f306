/*
 * Holds two expat readers and a plain tag scanner. The metadata reader collects text and
 * attributes in a Reading that its callbacks share, and the end tag of a contributor or link
 * copies them into the matching list. The well-formedness check runs the same parser without
 * callbacks, since only the status matters. The tag scanner works on the characters alone and does
 * not need well-formed input.
 */
#include "catalogue/SystemMetaData.h"

#include <expat.h>

#include <cstring>
#include <memory>

namespace halvorn {
namespace {

struct Reading {
  SystemMetaData result;
  std::string text;
  std::map<std::string, std::string> attributes;
};

// Far beyond any real metadata file; larger input is refused whole rather than parsed in pieces.
constexpr std::size_t kMaxMetaDataBytes = std::size_t{64} << 20;

}  // namespace

std::string MetaData::attribute(const std::string& name) const {
  const auto it = attributes.find(name);
  return it == attributes.end() ? std::string() : it->second;
}

SystemMetaData parseSystemMetaData(std::string_view xml) {
  Reading reading;
  if (xml.size() > kMaxMetaDataBytes) {
    reading.result.parseError =
        "the file is larger than " + std::to_string(kMaxMetaDataBytes) + " bytes";
    return reading.result;
  }
  // The smart pointer frees the parser on every way out of the function.
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                      &XML_ParserFree);
  if (!parser) {
    reading.result.parseError = "no memory for the parser";
    return reading.result;
  }
  XML_SetUserData(parser.get(), &reading);
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char*, const XML_Char** attributes) {
        auto& r = *static_cast<Reading*>(data);
        r.text.clear();
        r.attributes.clear();
        // Expat passes names and values alternately, ended by a null pointer, hence the step of
        // two.
        for (const XML_Char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2) {
          r.attributes[a[0]] = a[1];
        }
      },
      [](void* data, const XML_Char* name) {
        auto& r = *static_cast<Reading*>(data);
        std::vector<MetaData>* list = nullptr;
        if (std::strcmp(name, "contributor") == 0) list = &r.result.contributors;
        if (std::strcmp(name, "link") == 0) list = &r.result.links;
        // Text and attributes are whatever the last start tag left: `<link
        // a="1">x<b>y</b>z</link>` is stored with text "yz" and no attributes.
        if (list != nullptr) list->push_back(MetaData{r.text, name, r.attributes});
      });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    static_cast<Reading*>(data)->text.append(text, static_cast<std::size_t>(length));
  });
  // The size limit of 64 MiB fits an int, so the cast keeps the value. The final 1 marks the end
  // of input, which makes an unclosed element an error.
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR) {
    reading.result.parseError = XML_ErrorString(XML_GetErrorCode(parser.get()));
    reading.result.parseError +=
        " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get()));
  }
  // A member is not moved implicitly on return, so without std::move both lists would be copied.
  return std::move(reading.result);
}

std::string xmlWellFormednessError(std::string_view xml) {
  if (xml.size() > kMaxMetaDataBytes) return "the file is too large";
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                      &XML_ParserFree);
  if (!parser) return "no memory for the parser";
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR) {
    return std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser.get()));
  }
  return {};
}

// Offsets count UTF-16 code units. In "a<b>c<>d>" the first tag gives (1, 4); the "<>" at 5 is
// passed over, and no '<' follows, so the last '>' yields nothing.
std::vector<std::pair<std::size_t, std::size_t>> xmlTagRanges(std::u16string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find(u'<', from);
    if (open == std::u16string_view::npos) break;
    const std::size_t close = text.find(u'>', open + 1);
    // No '>' after this '<': none after any later '<' either.
    if (close == std::u16string_view::npos) break;
    if (close == open + 1) {
      // "<>" holds no character between: the search goes on after the '<'.
      from = open + 1;
      continue;
    }
    ranges.emplace_back(open, close + 1);
    from = close + 1;
  }
  return ranges;
}

}  // namespace halvorn
