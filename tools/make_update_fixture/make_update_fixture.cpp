// Makes what the data server offers from catalogue XML files: for each FILE.xml a gzip-compressed
// FILE.xml.gz, and the update index databases.xml naming every file with its content hash and
// compressed size.
//
//   make_update_fixture OUTPUT_DIR CATALOGUE.xml...

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A gzip stream with no name and no time stamp, so the output depends on the input only.
std::optional<std::string> gzip(const std::string& data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return std::nullopt;
  }
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

// FNV-1a over the content: the server's hash only has to change when the content does.
std::string contentHash(const std::string& data) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : data) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR CATALOGUE.xml...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::error_code error;
  std::filesystem::create_directories(output, error);
  std::ostringstream index;
  index << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<databases>\n";
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    const auto xml = readFile(source);
    if (!xml) {
      std::fprintf(stderr, "cannot read %s\n", source.c_str());
      return 1;
    }
    const auto compressed = gzip(*xml);
    const std::string name = source.stem().string();
    const std::filesystem::path target = output / (name + ".xml.gz");
    if (!compressed || !writeFile(target, *compressed)) {
      std::fprintf(stderr, "cannot write %s\n", target.c_str());
      return 1;
    }
    index << "  <database>\n    <name>" << name << "</name>\n    <hash>" << contentHash(*xml)
          << "</hash>\n    <sizecompressed>" << compressed->size()
          << "</sizecompressed>\n    <size>" << xml->size() << "</size>\n  </database>\n";
  }
  index << "</databases>\n";
  if (!writeFile(output / "databases.xml", index.str())) {
    std::fprintf(stderr, "cannot write %s\n", (output / "databases.xml").c_str());
    return 1;
  }
  return 0;
}
