#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace halvorn::graphics {
class BundleFolder;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// A bundle data file of type "binary" read whole; empty when it is missing.
QByteArray readBundleBinary(const graphics::BundleFolder& bundle, const QString& name);
// How many whole records of `recordBytes` the data holds (a part record at the end is ignored).
inline std::size_t wholeRecords(const QByteArray& data, std::size_t recordBytes) {
  return static_cast<std::size_t>(data.size()) / recordBytes;
}

}  // namespace halvorn::universe
