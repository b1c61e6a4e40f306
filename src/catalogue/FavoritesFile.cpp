/*
 * Turns a list of texts into an XML property list and back, with expat doing the reading. Reading
 * runs from the size-limited file bytes through the parser's callbacks, which share one
 * `PlistReading` that tracks the open elements and collects the strings. Writing builds the whole
 * document in memory first and then hands it to the atomic file writer. Escaping on the way out
 * mirrors what the parser decodes, so tabs and line ends inside a text survive the round trip.
 */
#include "catalogue/FavoritesFile.h"

#include <expat.h>

#include <cstring>
#include <memory>

#include "catalogue/AtomicFile.h"
#include "catalogue/RegularFile.h"

namespace halvorn {
namespace {

struct PlistReading {
  std::vector<std::string> path;  // open elements
  bool rootIsArray = false;
  bool inString = false;
  std::string text;
  std::vector<std::string> strings;

  // The array is the root value: under <plist> or, leniently, the document element itself.
  bool atArrayLevel() const {
    return (path.size() == 2 && path[0] == "plist" && path[1] == "array") ||
           (path.size() == 1 && path[0] == "array");
  }
};

// Quotes stay as they are because the text is only placed between tags. The cast to unsigned keeps
// UTF-8 bytes from 0x80 up, which a signed char would make negative and drop.
void escapeInto(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Raw, a reader would turn a carriage return (and one before a line feed) into a line feed.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        // XML 1.0 cannot carry other control characters, not even as references; a text read from
        // XML holds none.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
}

}  // namespace

std::optional<std::vector<std::string>> parseFavoritesPlist(std::string_view xml) {
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                      &XML_ParserFree);
  // The size limit also keeps the length within the `int` that `XML_Parse` takes.
  if (!parser || xml.size() > kMaxFavoritesFileBytes) return std::nullopt;
  PlistReading reading;
  XML_SetUserData(parser.get(), &reading);
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto& r = *static_cast<PlistReading*>(data);
        // Tested before the name is pushed, while `path` still ends at the parent: a `string` in a
        // nested array has three elements above it and is skipped.
        if (r.atArrayLevel() && std::strcmp(name, "string") == 0) {
          r.inString = true;
          r.text.clear();
        }
        r.path.emplace_back(name);
        if (r.atArrayLevel()) r.rootIsArray = true;
      },
      [](void* data, const XML_Char*) {
        auto& r = *static_cast<PlistReading*>(data);
        r.path.pop_back();
        // After the pop, `path` is back at the array only when the `string` itself closes; an
        // element inside it leaves the text open.
        if (r.inString && r.atArrayLevel()) {
          r.strings.push_back(r.text);
          r.inString = false;
        }
      });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    auto& r = *static_cast<PlistReading*>(data);
    // Expat may deliver one text in several calls, for example around `&amp;`, so the pieces are
    // appended.
    if (r.inString) r.text.append(text, static_cast<std::size_t>(length));
  });
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR) {
    return std::nullopt;
  }
  // An empty array passes and gives an empty list, which callers can tell from nothing.
  if (!reading.rootIsArray) return std::nullopt;
  return reading.strings;
}

std::optional<std::vector<std::string>> readFavoritesPlist(const std::string& path,
                                                           std::string* error) {
  RegularFileRead file = readRegularFile(path, kMaxFavoritesFileBytes);
  if (error != nullptr) *error = file.error;
  if (!file.bytes) return std::nullopt;
  auto identifiers = parseFavoritesPlist(*file.bytes);
  if (!identifiers && error != nullptr) *error = "not a list of texts";
  return identifiers;
}

std::string formatFavoritesPlist(const std::vector<std::string>& identifiers) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  if (identifiers.empty()) {
    out += "<array/>\n";
  } else {
    out += "<array>\n";
    for (const std::string& identifier : identifiers) {
      out += "\t<string>";
      escapeInto(out, identifier);
      out += "</string>\n";
    }
    out += "</array>\n";
  }
  out += "</plist>\n";
  return out;
}

bool writeFavoritesPlist(const std::string& path, const std::vector<std::string>& identifiers) {
  return writeFileAtomically(path, formatFavoritesPlist(identifiers));
}

}  // namespace halvorn
