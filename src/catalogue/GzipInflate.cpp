#include "catalogue/GzipInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace halvorn {
namespace {

// 15 window bits plus 32: zlib detects a gzip or a zlib header by itself.
constexpr int kWindowBitsWithHeaderDetection = 15 + 32;

// zlib counts in 32-bit units; feed it at most this much per call.
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

}  // namespace

std::optional<std::string> gzipInflate(std::string_view compressed, std::size_t maxOutput) {
  const std::size_t n = compressed.size();
  if (n == 0) return std::nullopt;

  z_stream stream{};
  if (inflateInit2(&stream, kWindowBitsWithHeaderDetection) != Z_OK) return std::nullopt;

  // Starts at one and a half times the input. Growth is by half the input or by half of what is
  // already there, whichever is more, so that highly compressed data does not cost a copy of the
  // whole buffer for every n/2 bytes of output.
  const std::size_t halfInput = std::max<std::size_t>(n / 2, 1);
  std::string output;
  output.resize(std::min(n + n / 2, maxOutput));

  std::size_t consumed = 0;
  std::size_t produced = 0;
  bool finished = false;
  for (;;) {
    // At the cap inflate still runs with no room, so that a stream ending exactly there (only its
    // trailer left) is accepted, and any further output is refused as no progress.
    if (produced == output.size() && output.size() < maxOutput) {
      const std::size_t grown = output.size() + std::max(halfInput, output.size() / 2);
      output.resize(std::min(grown, maxOutput));
    }
    const std::size_t inChunk = std::min(n - consumed, kMaxChunk);
    const std::size_t outChunk = std::min(output.size() - produced, kMaxChunk);
    // zlib's interface is not const-correct; it never writes through next_in.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
    stream.avail_in = static_cast<uInt>(inChunk);
    stream.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
    stream.avail_out = static_cast<uInt>(outChunk);
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    consumed += inChunk - stream.avail_in;
    produced += outChunk - stream.avail_out;
    if (status == Z_STREAM_END) {
      finished = true;
      break;
    }
    // Z_BUF_ERROR means no progress was possible: the input ended before the stream did.
    if (status != Z_OK) break;
  }
  if (inflateEnd(&stream) != Z_OK || !finished) return std::nullopt;
  output.resize(produced);
  return output;
}

}  // namespace halvorn
