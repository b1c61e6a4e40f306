#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/GzipInflate.h"

namespace {

// Small enough that a short stream reaches past it, and larger than one piece of the size pass
// (64 KiB), so that both ends of the cap and streams of several pieces are within the fuzzer's
// reach; a cap of megabytes took bombs it rarely makes, and a buffer as large for every input.
constexpr std::size_t kCap = 100'000;

// zlib in one call into a buffer one byte larger than the cap: the stream's content when it ends
// within the cap, nothing otherwise.
std::optional<std::string> referenceInflate(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return std::nullopt;
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
  std::string out(kCap + 1, '\0');
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (status != Z_STREAM_END || out.size() > kCap) return std::nullopt;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto inflated =
      halvorn::gzipInflate(std::string_view(reinterpret_cast<const char*>(data), size), kCap);
  if (inflated != referenceInflate(data, size)) __builtin_trap();
  return 0;
}
