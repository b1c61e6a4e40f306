/*
 * Checks that a compressed catalogue replaces the file on disk only if it inflates, stays within
 * the size cap and passes the optional validator. The fixture tests start from a folder with one
 * old file, then look at the result, at the bytes of the target and at the names in the folder, so
 * that both a damaged target and a leftover temporary file are noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/GzipFileWriter.h"
#include "catalogue/UpdateTestSupport.h"
#include "support/TestHome.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using test::update::compress;
using test::update::readBytes;
using test::update::writeBytes;

class GzipFileWriterTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test on a new fixture object. The old content differs from
  // anything the tests compress, so a write that should not have happened shows up.
  void SetUp() override {
    dir_ = test::freshTestFolder("writer");
    target_ = dir_ / "systems.xml";
    writeBytes(target_, "<systems>old</systems>");
  }
  // Only the target itself: no temporary file may be left behind.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  fs::path dir_;
  fs::path target_;
};

TEST_F(GzipFileWriterTest, ReplacesTheFileWithTheInflatedCatalogue) {
  const std::string xml = "<systems>new</systems>";
  const auto result = decompressAndWriteToFile(compress(xml), target_, nullptr);
  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(readBytes(target_), xml);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"systems.xml"});
}

TEST_F(GzipFileWriterTest, EveryFailureLeavesTheOldFile) {
  // A validator refuses by returning a message. A null validator, as in the other cases, means
  // that no check is made.
  const CatalogueValidator refuseAll = [](std::string_view) { return std::string("no systems"); };
  struct Case {
    const char* name;
    std::string compressed;
    CatalogueValidator validate;
    std::size_t cap;
  };
  // In the last case 5000 bytes of output meet a cap of 4999, so the limit applies to the inflated
  // size, not to the much smaller compressed input.
  const Case cases[] = {
      {"empty download", "", nullptr, kMaxInflatedCatalogueBytes},
      {"not gzip", "<html>Not found</html>", nullptr, kMaxInflatedCatalogueBytes},
      {"refused by the check", compress("<systems/>"), refuseAll, kMaxInflatedCatalogueBytes},
      {"beyond the cap", compress(std::string(5000, 'z')), nullptr, 4999},
  };
  // The target is not reset between cases: each one relies on the failure before it having left
  // the old file untouched.
  for (const auto& c : cases) {
    const auto result = decompressAndWriteToFile(c.compressed, target_, c.validate, c.cap);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_EQ(readBytes(target_), "<systems>old</systems>") << c.name;
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"systems.xml"}) << c.name;
  }
}

TEST_F(GzipFileWriterTest, AFolderThatCannotBeWrittenGivesAnError) {
  // The "missing" folder is not created beforehand, and the writer is expected to report this
  // rather than create it. The error has to contain the path.
  const auto result =
      decompressAndWriteToFile(compress("<systems/>"), dir_ / "missing" / "systems.xml", nullptr);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("missing"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace halvorn
