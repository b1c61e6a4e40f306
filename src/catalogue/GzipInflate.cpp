#include "catalogue/GzipInflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace halvorn {
namespace {

// 15 window bits plus 32: zlib detects a gzip or a zlib header by itself.
constexpr int kWindowBitsWithHeaderDetection = 15 + 32;

// zlib counts in 32-bit units; feed it at most this much per call.
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

// Runs the stream through zlib, handing each piece of output to `take` (which answers where the
// next piece goes and how much room it has). Answers the bytes produced when the stream ended, with
// its check sum right, within `maxOutput` bytes, and nothing otherwise.
template <typename Take>
std::optional<std::size_t> runInflation(std::string_view compressed, std::size_t maxOutput,
                                        Take take) {
  z_stream stream{};
  if (inflateInit2(&stream, kWindowBitsWithHeaderDetection) != Z_OK) return std::nullopt;
  std::size_t consumed = 0;
  std::size_t produced = 0;
  bool finished = false;
  for (;;) {
    const auto [out, room] = take(produced);
    const std::size_t inChunk = std::min(compressed.size() - consumed, kMaxChunk);
    // At the cap inflate still runs with one byte of room, so that a stream ending exactly there
    // (only its trailer left) is accepted and any further output is refused.
    const std::size_t outChunk = std::min(room, kMaxChunk);
    // zlib's interface is not const-correct; it never writes through next_in.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
    stream.avail_in = static_cast<uInt>(inChunk);
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(outChunk);
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    consumed += inChunk - stream.avail_in;
    produced += outChunk - stream.avail_out;
    if (produced > maxOutput) break;
    if (status == Z_STREAM_END) {
      finished = true;
      break;
    }
    // Z_BUF_ERROR means no progress was possible: the input ended before the stream did.
    if (status != Z_OK) break;
  }
  if (inflateEnd(&stream) != Z_OK || !finished) return std::nullopt;
  return produced;
}

}  // namespace

std::optional<std::size_t> inflatedSize(std::string_view compressed, std::size_t maxOutput) {
  if (compressed.empty()) return std::nullopt;
  std::array<char, 64 * 1024> scratch;
  return runInflation(compressed, maxOutput, [&](std::size_t) {
    return std::pair{scratch.data(), scratch.size()};
  });
}

std::optional<std::string> gzipInflate(std::string_view compressed, std::size_t maxOutput) {
  // The size comes from running the stream through once, never from its trailer: the last bytes of
  // a truncated download read as any size up to 4 GB. A stream that does not end within the cap
  // costs no buffer at all; a whole one is inflated into a buffer of exactly its size.
  const std::optional<std::size_t> size = inflatedSize(compressed, maxOutput);
  if (!size) return std::nullopt;
  std::string output(*size, '\0');
  // One byte of room beyond the end lets the stream's end arrive without a full buffer.
  char spare = 0;
  const auto produced = runInflation(compressed, *size, [&](std::size_t done) {
    if (done >= output.size()) return std::pair{&spare, std::size_t{1}};
    return std::pair{output.data() + done, output.size() - done};
  });
  if (produced != size) return std::nullopt;
  return output;
}

}  // namespace halvorn
