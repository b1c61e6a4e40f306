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

// Deflate never expands data more than about 1032 times.
constexpr std::size_t kMaxDeflateRatio = 1032;

// A gzip stream ends with its inflated size modulo 2^32. Taken only as a hint for the first
// buffer, bounded by what the input could possibly inflate to, so that a false size costs
// nothing beyond a buffer the data could have filled anyway.
std::size_t announcedSize(std::string_view compressed, std::size_t maxOutput) {
  constexpr std::size_t kSmallestGzip = 18;
  if (compressed.size() < kSmallestGzip || static_cast<unsigned char>(compressed[0]) != 0x1f ||
      static_cast<unsigned char>(compressed[1]) != 0x8b) {
    return 0;
  }
  std::size_t size = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    size |= std::size_t{static_cast<unsigned char>(compressed[compressed.size() - 4 + i])}
            << (8 * i);
  }
  const std::size_t possible = compressed.size() > maxOutput / kMaxDeflateRatio
                                   ? maxOutput
                                   : compressed.size() * kMaxDeflateRatio;
  return std::min({size, possible, maxOutput});
}

}  // namespace

std::optional<std::string> gzipInflate(std::string_view compressed, std::size_t maxOutput) {
  const std::size_t n = compressed.size();
  if (n == 0) return std::nullopt;

  z_stream stream{};
  if (inflateInit2(&stream, kWindowBitsWithHeaderDetection) != Z_OK) return std::nullopt;

  // Starts at one and a half times the input, or at the size the gzip trailer announces when that
  // is larger, so that the usual download inflates without a single copy. Growth is by half the
  // input or by half of what is already there, whichever is more, so that highly compressed data
  // does not cost a copy of the whole buffer for every n/2 bytes of output.
  const std::size_t halfInput = std::max<std::size_t>(n / 2, 1);
  std::string output;
  // One byte more than announced lets the stream's end arrive without a full buffer.
  const std::size_t announced = announcedSize(compressed, maxOutput);
  output.resize(std::min(std::max(n + n / 2, announced + 1), maxOutput));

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
