/*
 * Checks how favourite planets travel between a property list on disk, the store's "Favorites"
 * list and the planets' own flags. The fixture tests place a file in the documents folder, call
 * load() and compare the list, the flags and the log, then toggle or save and parse the file
 * again. Order matters there: the file must be in place before load(), because that is when it is
 * read. The two FavoritesFile tests need no store and check the formatter and the parser against
 * each other.
 */
#include <sys/stat.h>

#include <functional>

#include "StoreFixture.h"
#include "catalogue/FavoritesFile.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"

namespace halvorn {
namespace {

using test::fileText;
using test::writeText;

class FavoritesTest : public test::StoreTest {
 protected:
  std::filesystem::path favoritesPath() const { return documents_ / "favorites.plist"; }
  // at() throws when the key is absent, so these tests also need the "Favorites" list to exist
  // when it is empty. The vector is a copy and does not follow later toggles; call this again
  // after each change.
  std::vector<CatalogueBody*> favorites() const { return store_->planetLists().at("Favorites"); }
  // The cast is unchecked: the identifier must belong to a planet, since a moon or a star here
  // would be undefined behaviour.
  Planet& planet(const std::string& identifier) { return static_cast<Planet&>(body(identifier)); }
  std::vector<std::string> filesInDocuments() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(documents_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so the names are sorted before they are compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FavoritesTest, ReadInFileOrderDroppingUnknownsAndMoons) {
  std::filesystem::create_directories(documents_);
  // Five entries shrink to two: one matches nothing, "Moon" is a satellite, and the second
  // "Jupiter" repeats the first, which keeps its place.
  ASSERT_TRUE(writeFavoritesPlist(favoritesPath().string(),
                                  {"Jupiter", "No such planet", "Moon", "Earth", "Jupiter"}));
  load();
  EXPECT_EQ(identifiers(favorites()), (std::vector<std::string>{"Jupiter", "Earth"}));
  EXPECT_TRUE(planet("Jupiter").isFavorite());
  EXPECT_FALSE(planet("Mercury").isFavorite());
  // The logged count is taken after filtering, hence 2 and not 5.
  EXPECT_TRUE(logger_.contains("Found 2 favorites."));
  // The next write leaves out what matched nothing.
  ASSERT_TRUE(store_->saveFavoritesToFile());
  EXPECT_EQ(parseFavoritesPlist(fileText(favoritesPath())),
            (std::vector<std::string>{"Jupiter", "Earth"}));
}

TEST_F(FavoritesTest, ToggleTwiceRestoresTheFile) {
  std::filesystem::create_directories(documents_);
  ASSERT_TRUE(writeFavoritesPlist(favoritesPath().string(), {"Earth", "Kepler-11 b"}));
  load();
  // No save is called between the toggle and the parse below, so the toggle itself must write the
  // file.
  store_->toggleIsFavorite(planet("Earth"));
  EXPECT_FALSE(planet("Earth").isFavorite());
  EXPECT_EQ(parseFavoritesPlist(fileText(favoritesPath())),
            (std::vector<std::string>{"Kepler-11 b"}));
  // A planet toggled back on joins at the end: Earth was first in the file and now follows
  // Kepler-11 b.
  store_->toggleIsFavorite(planet("Earth"));
  EXPECT_TRUE(planet("Earth").isFavorite());
  EXPECT_EQ(parseFavoritesPlist(fileText(favoritesPath())),
            (std::vector<std::string>{"Kepler-11 b", "Earth"}));
  // Written through a temporary file that is renamed into place.
  EXPECT_EQ(filesInDocuments(), (std::vector<std::string>{"favorites.plist", "systems.xml"}));
  load();  // and read back by the next load
  EXPECT_EQ(identifiers(favorites()), (std::vector<std::string>{"Kepler-11 b", "Earth"}));
}

TEST_F(FavoritesTest, MissingOrUnreadableFileMeansNoFavoritesAndTheNextSaveRepairsIt) {
  const std::string broken[] = {
      "",
      "not a plist",
      "<?xml version=\"1.0\"?><plist><array><string>Earth</string>",  // truncated
      "<plist version=\"1.0\"><dict><key>a</key><string>Earth</string></dict></plist>",
      "<plist><array><string>Earth</string></array></plist><junk/>",
  };
  for (const std::string& content : broken) {
    SCOPED_TRACE(content);
    std::filesystem::create_directories(documents_);
    writeText(favoritesPath(), content);
    load();
    EXPECT_TRUE(favorites().empty());
    EXPECT_FALSE(planet("Earth").isFavorite());
    EXPECT_TRUE(logger_.contains("Found 0 favorites."));
    // The file afterwards must hold Mercury alone, so nothing of the rejected content, such as the
    // Earth in three of the samples, may survive the save.
    store_->toggleIsFavorite(planet("Mercury"));
    EXPECT_EQ(parseFavoritesPlist(fileText(favoritesPath())),
              (std::vector<std::string>{"Mercury"}));
  }
  std::filesystem::remove(favoritesPath());
  load();
  EXPECT_TRUE(favorites().empty());
}

// A link to a device, a pipe, a folder or a file beyond the limit stands where the favourites
// should be: the load reads none of it, says why and goes on without favourites.
TEST_F(FavoritesTest, AFavoritesPathThatIsNoFileIsPassedOverWithALogLine) {
  const struct {
    const char* name;
    // Returning void lets a maker use ASSERT_EQ, which on failure leaves just the lambda; the loop
    // body still goes on.
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"link to /dev/zero",
       [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"folder", [](const auto& path) { std::filesystem::create_directory(path); }},
      {"beyond the limit",
       [](const auto& path) {
         // The content is a well-formed list, so Earth would turn up among the favourites if the
         // size limit were not applied.
         writeText(path, "<plist><array><string>Earth</string></array></plist>");
         // Growing the file pads it with zero bytes to one byte past the limit, the smallest size
         // that must be refused.
         std::filesystem::resize_file(path, kMaxFavoritesFileBytes + 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(documents_);
    // Clears what the previous case left, as creating a link or a pipe fails on an existing path.
    // A symbolic link is removed itself, not its target.
    std::filesystem::remove_all(favoritesPath());
    c.make(favoritesPath());
    // Messages pile up over the cases, so only those logged after this point count; otherwise an
    // earlier case's refusal could satisfy the check.
    const std::size_t earlier = logger_.messages().size();
    load();
    std::vector<std::string> logged = logger_.messages();
    logged.erase(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(earlier));
    EXPECT_TRUE(favorites().empty());
    const std::string refusal = "Cannot read the favorites in " + favoritesPath().string() + ": ";
    // rfind with position 0 matches only at the start of the line, which leaves the reason after
    // the colon free to differ from case to case.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
      return line.rfind(refusal, 0) == 0;
    })) << testing::PrintToString(logged);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Found 0 favorites."), logged.end());
    EXPECT_FALSE(store_->systemAll().empty()) << "the catalogue loaded all the same";
  }
  std::filesystem::remove_all(favoritesPath());
}

TEST_F(FavoritesTest, ACatalogueListNamedFavoritesGivesWay) {
  std::filesystem::create_directories(documents_);
  // "Listed" claims the reserved list name from within the catalogue while the property list names
  // "Chosen"; only the latter may decide the list and the flag.
  writeText(documents_ / "systems.xml",
            "<systems><system><planet><name>Listed</name><list>Favorites</list></planet>"
            "<planet><name>Chosen</name></planet></system></systems>");
  ASSERT_TRUE(writeFavoritesPlist(favoritesPath().string(), {"Chosen"}));
  load();
  EXPECT_EQ(identifiers(favorites()), (std::vector<std::string>{"Chosen"}));
  EXPECT_FALSE(planet("Listed").isFavorite());
}

// Pins the written layout byte for byte, then reads back names with markup characters, quotes and
// a non-ASCII letter, which works only if escaping and unescaping agree.
TEST(FavoritesFile, PropertyListFormat) {
  const std::vector<std::string> identifiers = {"HD 209458 b", "A & B <c>", "Ωmega \"d\""};
  const std::string text = formatFavoritesPlist(identifiers);
  EXPECT_EQ(formatFavoritesPlist({"Earth"}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<array>\n\t<string>Earth</string>\n</array>\n</plist>\n");
  EXPECT_EQ(parseFavoritesPlist(text), identifiers);
  EXPECT_EQ(parseFavoritesPlist(formatFavoritesPlist({})), std::vector<std::string>{});
  // Entries that are not texts are skipped.
  EXPECT_EQ(parseFavoritesPlist("<plist><array><integer>3</integer><string>x</string><array>"
                                "<string>nested</string></array></array></plist>"),
            std::vector<std::string>{"x"});
}

// Control characters and spaces a reader would fold or drop come back as they were written.
TEST(FavoritesFile, IdentifiersReadBackUnchanged) {
  const std::vector<std::string> identifiers = {
      "Cr\rTest b", "CrLf\r\nTest b", "Lf\nTest b", "Tab\tTest b", " spaced b ", "]]> b", "",
  };
  EXPECT_EQ(parseFavoritesPlist(formatFavoritesPlist(identifiers)), identifiers);
  // XML readers turn a raw carriage return into a line feed, so it has to be written in escaped
  // form to survive the round trip.
  EXPECT_EQ(formatFavoritesPlist({"Cr\rTest b"}).find('\r'), std::string::npos);
}

}  // namespace
}  // namespace halvorn
