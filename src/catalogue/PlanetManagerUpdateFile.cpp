/*
 * Expat drives this parser from inside the constructor, with the object itself as user data. Text
 * collects in one shared buffer, and the end tag of an element inside a `database` stores that
 * buffer in the current record under the element's name. A failed parse leaves its message in
 * error_, which is what isValid tests.
 */
#include "catalogue/PlanetManagerUpdateFile.h"

#include <expat.h>

#include <cstring>
#include <limits>

namespace halvorn {

struct UpdateIndexHandlers {
  static void start(void* userData, const XML_Char* name, const XML_Char**) {
    auto& file = *static_cast<PlanetManagerUpdateFile*>(userData);
    if (std::strcmp(name, "database") == 0) {
      file.databases_.emplace_back();
      file.currentDatabase_ = static_cast<long>(file.databases_.size()) - 1;
    }
    // The end handler does not clear the buffer, so in `<hash>ab<x>c</x>d</hash>` x gets "c" and
    // hash gets "cd".
    file.xmlParserRecordUpdateFile_.clear();
  }

  static void end(void* userData, const XML_Char* name) {
    auto& file = *static_cast<PlanetManagerUpdateFile*>(userData);
    if (std::strcmp(name, "database") == 0) {
      file.currentDatabase_ = -1;
    } else if (file.currentDatabase_ >= 0) {
      file.databases_[static_cast<std::size_t>(file.currentDatabase_)][name] =
          file.xmlParserRecordUpdateFile_;
    }
  }

  static void text(void* userData, const XML_Char* data, int length) {
    auto& file = *static_cast<PlanetManagerUpdateFile*>(userData);
    // Expat may deliver one run of text in several calls, so the pieces are appended.
    file.xmlParserRecordUpdateFile_.append(data, static_cast<std::size_t>(length));
  }
};

PlanetManagerUpdateFile::PlanetManagerUpdateFile(std::string_view data) {
  // XML_Parse takes its length as an int; this check keeps the cast below from narrowing.
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error_ = "index too large";
    return;
  }
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) {
    error_ = "out of memory";
    return;
  }
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, &UpdateIndexHandlers::start, &UpdateIndexHandlers::end);
  XML_SetCharacterDataHandler(parser, &UpdateIndexHandlers::text);
  if (XML_Parse(parser, data.data(), static_cast<int>(data.size()), XML_TRUE) != XML_STATUS_OK) {
    error_ = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
             std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
}

}  // namespace halvorn
