/*
 * Checks how contributors and links are drawn from a system's XML, how tag ranges are found in
 * text, and how service addresses are taken from the environment. The XML cases cover both whole
 * and broken input, since a fault is reported beside the results and not in place of them. The
 * address test changes variables of the whole process and relies on a guard object to restore
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "catalogue/ServiceAddresses.h"
#include "catalogue/SystemMetaData.h"

namespace halvorn {
namespace {

TEST(SystemMetaDataTest, ContributorsAndLinksAtAnyDepthInFileOrder) {
  const SystemMetaData meta = parseSystemMetaData(R"(<?xml version="1.0"?>
<system>
  <link>https://a.example/1</link>
  <people>
    <contributor email="a@example.org" commits="3">Ann &amp; Co</contributor>
    <deep><contributor commits="1">Bo</contributor></deep>
  </people>
  <paper>dropped</paper>
  <link>https://b.example/2</link>
</system>)");
  EXPECT_TRUE(meta.parseError.empty());
  ASSERT_EQ(meta.contributors.size(), 2u);
  // The entity has been decoded by the time the text is stored.
  EXPECT_EQ(meta.contributors[0].text, "Ann & Co");
  EXPECT_EQ(meta.contributors[0].tag, "contributor");
  EXPECT_EQ(meta.contributors[0].attribute("email"), "a@example.org");
  EXPECT_EQ(meta.contributors[0].attribute("commits"), "3");
  // An attribute that is absent reads as an empty string.
  EXPECT_EQ(meta.contributors[1].attribute("email"), "");
  ASSERT_EQ(meta.links.size(), 2u);
  EXPECT_EQ(meta.links[0].text, "https://a.example/1");
  EXPECT_EQ(meta.links[1].text, "https://b.example/2");
}

TEST(SystemMetaDataTest, FaultsKeepWhatCameBefore) {
  struct Case {
    const char* name;
    const char* xml;
    std::size_t contributors;
    std::size_t links;
  };
  // An element counts only once its own end tag has been read. In the cut-off text the link is
  // closed and kept while the contributor is lost; in the mismatched one the contributor is kept
  // and the link is not. Empty input is a fault too.
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"not XML", "\x89PNG\r\n", 0, 0},
      {"cut off", "<s><link>https://a.example</link><contributor email='x'>Na", 0, 1},
      {"mismatched tag", "<s><contributor>A</contributor><link>b</s>", 1, 0},
  };
  for (const Case& c : cases) {
    const SystemMetaData meta = parseSystemMetaData(c.xml);
    EXPECT_FALSE(meta.parseError.empty()) << c.name;
    EXPECT_EQ(meta.contributors.size(), c.contributors) << c.name;
    EXPECT_EQ(meta.links.size(), c.links) << c.name;
    EXPECT_FALSE(xmlWellFormednessError(c.xml).empty()) << c.name;
  }
  EXPECT_EQ(xmlWellFormednessError("<a b='1'>x</a>"), "");
}

TEST(SystemMetaDataTest, TagRangesAsThePatternFindsThem) {
  using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
  struct Case {
    std::u16string text;
    Ranges ranges;
  };
  // Ranges are half open and count UTF-16 units: in "<a>x</a>" the tags are [0, 3) and [4, 8). A
  // tag needs at least one character before its ">", so "<>" is none. A second "<" or a line break
  // may stand inside, and a "<" that is never closed gives no range.
  const Case cases[] = {
      {u"<a>x</a>", {{0, 3}, {4, 8}}},
      {u"<planet name=\"b\">", {{0, 17}}},
      {u"<>", {}},
      {u"a <> <b>", {{5, 8}}},
      {u"<<a>", {{0, 4}}},
      {u"<a\n>", {{0, 4}}},
      {u"x < y", {}},
      {u"<a> <b", {{0, 3}}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xmlTagRanges(c.text), c.ranges) << std::string(c.text.begin(), c.text.end());
  }
}

// Sets an environment variable for the lifetime of the object, then puts back what was there.
class Variable {
 public:
  Variable(const char* name, const char* value) : name_(name) {
    // The old value is copied, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~Variable() {
    // A variable that was not set is removed again, not left empty, since an empty value is an
    // override of its own.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ServiceAddressesTest, EnvironmentOverridesTheBuildEvenWhenEmpty) {
  for (ServiceAddress service : {ServiceAddress::DataServer, ServiceAddress::SkyCutoutServer,
                                 ServiceAddress::CatalogueMaintainers}) {
    const char* name = serviceVariable(service);
    {
      // The inner block ends this override before the next one begins, so the second guard saves
      // the original value and not this address.
      Variable set(name, "http://127.0.0.1:9/");
      EXPECT_EQ(configuredServiceAddress(service), "http://127.0.0.1:9/") << name;
    }
    {
      Variable empty(name, "");
      EXPECT_EQ(configuredServiceAddress(service), "") << name;
    }
  }
  EXPECT_STREQ(serviceVariable(ServiceAddress::DataServer), "HALVORN_DATA_SERVER");
  EXPECT_STREQ(serviceVariable(ServiceAddress::SkyCutoutServer), "HALVORN_SKY_CUTOUT_SERVER");
}

}  // namespace
}  // namespace halvorn
