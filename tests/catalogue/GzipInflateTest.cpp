/*
 * Checks that inflating a compressed text gives back exactly the original, and that broken or
 * oversized input gives an empty optional instead of partial output. Inputs are made by
 * compressing known data and then cutting, altering or extending the bytes, so that a case differs
 * from a good stream in one respect.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/GzipInflate.h"
#include "catalogue/UpdateTestSupport.h"

namespace halvorn {
namespace {

using test::update::compress;

const std::string kCatalogue = "<systems><system><name>A</name></system></systems>\n";

TEST(GzipInflate, ReadsGzipAndZlibWrappersAlike) {
  // The second argument is zlib's window bits: 15 gives a zlib wrapper, adding 16 gives a gzip
  // one, and the negative value used further down gives raw deflate with no wrapper.
  EXPECT_EQ(gzipInflate(compress(kCatalogue, 15 + 16)), kCatalogue);
  EXPECT_EQ(gzipInflate(compress(kCatalogue, 15)), kCatalogue);
}

TEST(GzipInflate, InflatesFarBeyondTheSizeOfTheInput) {
  // 12 MB of one byte compresses about a thousandfold.
  const std::string big(12 * 1024 * 1024, 'x');
  const auto inflated = gzipInflate(compress(big));
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(inflated->size(), big.size());
  EXPECT_EQ(*inflated, big);
}

TEST(GzipInflate, GivesNothingForBrokenInput) {
  const std::string good = compress(kCatalogue);
  struct Case {
    const char* name;
    std::string input;
  };
  // A plain gzip header takes 10 bytes and the trailer 8, a CRC-32 followed by the size. Cutting 3
  // bytes therefore leaves all the data and the check sum but only one byte of the size.
  const Case cases[] = {
      {"empty", ""},
      {"one byte", "\x1f"},
      {"header only", good.substr(0, 10)},
      {"truncated in the data", good.substr(0, good.size() / 2)},
      {"truncated in the trailer", good.substr(0, good.size() - 3)},
      {"not compressed", kCatalogue},
      {"raw deflate without a header", compress(kCatalogue, -15)},
      {"corrupt check sum",
       [&] {
         std::string bad = good;
         // The check sum occupies the bytes from size - 8 to size - 5, so size - 6 lies inside it.
         // XOR with a nonzero value is certain to change the byte.
         bad[bad.size() - 6] = static_cast<char>(bad[bad.size() - 6] ^ 0x55);
         return bad;
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(gzipInflate(c.input).has_value()) << c.name;
  }
}

// The size comes from the stream itself: a cut-off download whose last four bytes read as a huge
// trailer has no size, so nothing is allocated for it; a trailer that lies about a whole stream
// changes nothing either.
TEST(GzipInflate, TheSizeIsTheStreamsNotTheTrailers) {
  const std::string data(300000, 'z');
  const std::string good = compress(data);
  EXPECT_EQ(inflatedSize(good), data.size());
  EXPECT_EQ(inflatedSize(compress(data, 15)), data.size());
  std::string cut = good.substr(0, good.size() / 2);
  // The size field is little-endian, so these bytes read as 0x0fffffff, about 268 million. The cap
  // of 2^32 in the calls below is larger, so the refusal cannot come from the cap.
  cut.replace(cut.size() - 4, 4, "\xff\xff\xff\x0f");
  EXPECT_FALSE(inflatedSize(cut, std::size_t{1} << 32).has_value());
  EXPECT_FALSE(gzipInflate(cut, std::size_t{1} << 32).has_value());
  std::string lying = good;
  lying.replace(lying.size() - 4, 4, "\x01\x00\x00\x00");
  EXPECT_FALSE(gzipInflate(lying).has_value()) << "zlib checks the size field of a whole stream";
}

TEST(GzipInflate, IgnoresBytesAfterTheEndOfTheStream) {
  // Decoding stops at the end of the first stream, so what follows is neither an error nor part of
  // the output.
  EXPECT_EQ(gzipInflate(compress(kCatalogue) + "trailing garbage"), kCatalogue);
}

TEST(GzipInflate, RefusesOutputBeyondTheCap) {
  const std::string data(100000, 'y');
  const std::string compressed = compress(data);
  // The cap is inclusive and counts output bytes: 100000 bytes pass with a cap of 100000 and fail
  // with 99999.
  EXPECT_EQ(gzipInflate(compressed, data.size()), data) << "exactly at the cap";
  EXPECT_FALSE(gzipInflate(compressed, data.size() - 1).has_value()) << "one byte over";
}

}  // namespace
}  // namespace halvorn
