#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

namespace halvorn::test {

// Compresses `data` the way a data server would serve it: windowBits 31 gives a gzip wrapper, 15 a
// zlib one. Tests and benchmarks make their fixtures with it.
inline std::string deflateBytes(std::string_view data, int windowBits = 15 + 16,
                                int level = Z_BEST_SPEED, int memLevel = 8) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace halvorn::test
