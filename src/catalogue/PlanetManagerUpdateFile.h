#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// The update index of the data server (databases.xml): any root holding `database` elements, each
// of whose child elements is a field (`name`, `hash`, `sizecompressed`, ...) with its text.
class PlanetManagerUpdateFile {
 public:
  using Record = std::map<std::string, std::string>;

  // Reads the whole index at once.
  explicit PlanetManagerUpdateFile(std::string_view data);

  // The records in document order.
  const std::vector<Record>& databases() const { return databases_; }

  // Whether the index was well-formed XML; `error` says why not. The records read before an error
  // are kept, but an index that is not well-formed is not trusted.
  bool isValid() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  friend struct UpdateIndexHandlers;
  std::string xmlParserRecordUpdateFile_;
  std::vector<Record> databases_;
  // Index into databases_ of the record being read, or -1 outside a record.
  long currentDatabase_ = -1;
  std::string error_;
};

}  // namespace halvorn
