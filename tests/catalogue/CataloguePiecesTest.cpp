/*
 * Checks that a catalogue read in several pieces equals the same catalogue read whole. Generated
 * systems are put into documents meant to mislead a cut, to break the XML or to meet a limit; each
 * is read with one piece and then with up to sixteen, from memory and from a file, and the results
 * are compared as a digest, a log and a left-out text. `piecesJoined` tells whether the pieces
 * were used or the document was read whole after all. A second test pins the order in which bodies
 * join their lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadCatalogue.h"
#include "catalogue/UpdateTestSupport.h"
#include "support/CatalogueDigest.h"
#include "support/TestHome.h"

namespace halvorn {
namespace {

using test::inSystems;

// A system of every kind of object and value, numbered so that systems differ.
std::string mixedSystem(int i) {
  // The number goes into names and values, so that two systems swapped or read twice change the
  // digest.
  const std::string n = std::to_string(i);
  // The remainder keeps hours and degrees to two digits: system 23 gets "03 12 30" and "-13 30
  // 00".
  std::string xml = "<system><name>S" + n + "</name><name>Alias " + n + "</name><rightascension>0" +
                    std::to_string(i % 10) + " 12 30</rightascension><declination>-1" +
                    std::to_string(i % 10) + " 30 00</declination><distance errorminus=\"0.5\">" +
                    n + ".5</distance>\n";
  // In every third system a binary with a planet comes first, so "S0 AB b" precedes "S0 b" in
  // document order.
  if (i % 3 == 0) {
    xml += "<binary><period>" + n + "0</period><star><name>S" + n +
           " A</name><mass>1.1</mass><temperature>5800</temperature></star><star><name>S" + n +
           " B</name><spectraltype>K2</spectraltype></star><planet><name>S" + n +
           " AB b</name><list>Circumbinary</list><mass>2</mass></planet></binary>";
  }
  // The mass has an upper limit and no value, and the CDATA section holds system tags that are
  // plain text. A cut placed by searching for the tag alone would fall inside the description.
  xml += "<star><name>S" + n + "</name><mass>0.9</mass><radius>0.8</radius><magV>" + n +
         "</magV><planet><name>S" + n + " b</name><list>Confirmed planets</list><list>L" +
         std::to_string(i % 4) + "</list><mass upperlimit=\"3\"/><radius>1</radius><period>" + n +
         ".25</period><description>About S" + n +
         " b &amp; its star.<![CDATA[ <system>not one</system> ]]></description>" +
         "<discoveryyear>2001</discoveryyear><new>" + std::to_string(i % 2) + "</new>";
  if (i % 4 == 1) {
    xml += "<satellite><name>S" + n + " b I</name><mass>0.01</mass><list>Moons</list></satellite>";
  }
  // The tags in the comment and in the processing instruction open no system either; they are
  // there to mislead a search for places to cut.
  xml += "</planet><planet><name>S" + n + " c</name><list>Confirmed planets</list>" +
         "<semimajoraxis>2</semimajoraxis><!-- <system> in a comment --></planet></star>" +
         "<?note <system> in an instruction?></system>\n";
  return xml;
}

// Systems `from` up to but not including `to`, so that neighbouring ranges such as 0 to 9 and 9 to
// 18 join without a gap or a repeat.
std::string mixedSystems(int from, int to) {
  std::string xml;
  for (int i = from; i < to; ++i) xml += mixedSystem(i);
  return xml;
}

// Its names have entries in the string table `readDocument` fills, so reading it also exercises
// translation.
const std::string kSolarSystem =
    "<system><name>Sun</name><star><name>Sol</name><planet><name>Earth</name>"
    "<list>Solar System</list><satellite><name>Moon</name></satellite></planet></star></system>\n";

// What one read gave, kept as plain values so that two reads can be compared after their
// catalogues are gone.
struct Reading {
  bool ok = false;
  std::string digest;
  std::vector<std::string> log;
  std::string leftOut;
  std::size_t pieces = 0;
};

// Reads the document into a catalogue of its own and takes down the outcome. The digest is made
// here because the catalogue ends with the call.
Reading readDocument(const std::string& xml, const CatalogueLimits& limits,
                     const CataloguePieces& pieces, bool fromFile) {
  MemoryStringTable strings;
  strings.add("SolarSystem", "Sun", "Sonnensystem");
  strings.add("SolarSystem", "Earth", "Erde");
  Catalogue catalogue;
  MemoryLogger logger;
  CatalogueReader reader(catalogue, strings, logger, limits, pieces);
  Reading reading;
  if (fromFile) {
    const auto path = test::freshTestFolder("pieces") / "systems.xml";
    test::update::writeBytes(path, xml);
    reading.ok = reader.readFile(path.string());
  } else {
    reading.ok = reader.readBuffer(xml);
  }
  reading.digest = test::CatalogueDigest(catalogue).text();
  reading.log = logger.messages();
  reading.leftOut = reader.leftOut();
  reading.pieces = reader.piecesJoined();
  return reading;
}

// Every document read in pieces gives what reading it whole gives: the same systems and objects,
// values, lists and order, the same answer, log and left-out text, be it well formed or not,
// within the limits or beyond them. Where the pieces cannot be shown to stand for the whole, the
// document is read whole again.
TEST(CataloguePieces, ReadingInPiecesGivesWhatReadingWholeGives) {
  const std::string many = mixedSystems(0, 30);
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  CatalogueLimits tight;
  // Fewer than the 30 systems of the document, so this limit is met only by counting across the
  // pieces.
  tight.systems = 20;
  CatalogueLimits fewObjects;
  // The 30 systems hold 90 stars and planets outside binaries, and ten of them add a binary with
  // two stars and a planet, 130 in all; 50 is therefore reached partway through.
  fewObjects.objects = 50;
  CatalogueLimits small;
  // These limits apply within one system or one text, so a piece can keep them without knowing
  // what the others read.
  small.objectsPerSystem = 3;
  small.depth = 2;
  small.textBytes = 20;
  small.shortTextBytes = 6;
  // As many objects as the document makes with full systems left out, so that the last object
  // left out meets both limits.
  CatalogueLimits fullSystems;
  // The read below has to run with the default limit on all objects, so `objects` is set to zero
  // for counting only after it. Each of the 30 systems has at least three objects, which with
  // three allowed per system makes 90.
  fullSystems.objectsPerSystem = 3;
  {
    Catalogue catalogue;
    MemoryLogger logger;
    CatalogueReader(catalogue, MemoryStringTable{}, logger, fullSystems, {.most = 1})
        .readBuffer(inSystems(many));
    fullSystems.objects = 0;
    for (const auto& system : catalogue.systemAll) {
      fullSystems.objects += system->planetarySystemObjects().size();
    }
  }
  CatalogueLimits shortMarkup;
  shortMarkup.markupBytes = 200;
  CatalogueLimits shortFile;
  // Two thirds of the text, so the end of what may be read falls among the systems and not in the
  // declaration.
  shortFile.bytes = (declaration + "<systems>" + many).size() * 2 / 3;
  // Starts with the byte order mark of little-endian UTF-16. The generated systems are pure ASCII,
  // so a zero byte after each character is enough to encode them.
  std::string utf16 = "\xFF\xFE";
  for (const char c : "<systems>" + mixedSystems(0, 8) + "</systems>") {
    utf16 += c;
    utf16 += '\0';
  }
  // Whether the pieces are joined: always, never, or depending on where the cuts fall.
  enum class Joined { Yes, No, Either };
  using enum Joined;
  // A document with its limits, and whether a read in pieces is expected to keep them. `joined`
  // concerns the route taken; the results have to match in each case.
  struct Case {
    const char* name;
    std::string xml;
    CatalogueLimits limits;
    Joined joined;
  };
  // The pieces are given up where the XML is broken, has a document type or another encoding, or
  // where a limit counts across the whole document. Where tags lie in comments, CDATA or nested
  // elements the answer depends on where the cuts happen to fall, so either is accepted.
  const Case cases[] = {
      {"well formed", declaration + inSystems(many), {}, Yes},
      {"the Solar System twice",
       inSystems(mixedSystems(0, 9) + kSolarSystem + mixedSystems(9, 18) + kSolarSystem +
                 mixedSystems(18, 27)),
       {},
       Yes},
      {"systems inside other elements",
       inSystems("<group>" + mixedSystems(0, 10) + "</group>\n<group><group>" +
                 mixedSystems(10, 20) + "</group></group>" + mixedSystems(20, 30)),
       {},
       Either},
      {"systems inside systems",
       inSystems(mixedSystems(0, 8) + "<system><name>Outer</name>" + mixedSystems(8, 20) +
                 "</system>" + mixedSystems(20, 24)),
       {},
       Either},
      {"systems inside a comment",
       inSystems(mixedSystems(0, 8) + "<!-- " + mixedSystems(8, 20) + " -->" +
                 mixedSystems(20, 24)),
       {},
       Either},
      {"a comment ending where another would",
       inSystems("<!-- " + mixedSystems(0, 10) + "-->" + mixedSystems(10, 20) + " -->" +
                 mixedSystems(20, 24)),
       {},
       Either},
      {"systems inside CDATA",
       inSystems(mixedSystems(0, 8) + "<![CDATA[" + mixedSystems(8, 20) + "]]>" +
                 mixedSystems(20, 24)),
       {},
       Either},
      {"a document type with an entity and an attribute default",
       "<!DOCTYPE systems [<!ENTITY who \"Someone\"><!ATTLIST mass errorplus CDATA \"0.25\">]>" +
           inSystems(mixedSystems(0, 10) + "<system><name>&who;</name></system>" +
                     mixedSystems(10, 20)),
       {},
       No},
      {"another encoding",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
           inSystems(mixedSystems(0, 10) + "<system><name>Caf\xE9</name></system>" +
                     mixedSystems(10, 20)),
       {},
       No},
      {"UTF-16", utf16, {}, No},
      {"a mismatched tag in the middle",
       inSystems(mixedSystems(0, 15) + "<system><star></planet></system>" + mixedSystems(15, 30)),
       {},
       No},
      {"an undefined entity in the middle",
       inSystems(mixedSystems(0, 15) + "<system><name>&nope;</name></system>" +
                 mixedSystems(15, 30)),
       {},
       No},
      {"truncated inside a system",
       "<systems>" + many + "<system><name>Cut</name><star><pla",
       {},
       No},
      {"not closed", "<systems>" + many, {}, No},
      {"a second root", inSystems(mixedSystems(0, 15)) + inSystems(mixedSystems(15, 30)), {}, No},
      {"no root", many, {}, No},
      {"text before the root", "text" + inSystems(many), {}, No},
      {"more systems than the limit", inSystems(many), tight, No},
      {"more objects than the limit", inSystems(many), fewObjects, No},
      {"the object limit reached where systems are full", inSystems(many), fullSystems, No},
      {"limits each piece reaches on its own", inSystems(many), small, Yes},
      {"markup longer than its limit",
       inSystems(mixedSystems(0, 15) + "<!--" + std::string(400, 'x') + "-->" +
                 mixedSystems(15, 30)),
       shortMarkup, No},
      {"markup within its limit",
       inSystems(mixedSystems(0, 15) + "<!--" + std::string(100, 'x') + "-->" +
                 mixedSystems(15, 30)),
       shortMarkup, Either},
      {"a file longer than the limit", declaration + inSystems(many), shortFile, Yes},
  };
  for (const Case& c : cases) {
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? " from a file" : " from memory"));
      // The yardstick: with at most one piece the document is read whole, which the next line
      // confirms.
      const Reading whole = readDocument(c.xml, c.limits, {.most = 1}, fromFile);
      ASSERT_EQ(whole.pieces, 1u);
      for (const std::size_t most : {2, 3, 5, 16}) {
        SCOPED_TRACE(most);
        // A least size of one byte lets even these short documents be cut; otherwise they might be
        // read whole and the comparison would show nothing.
        const Reading pieces =
            readDocument(c.xml, c.limits, {.most = most, .leastBytes = 1}, fromFile);
        EXPECT_EQ(pieces.ok, whole.ok);
        EXPECT_EQ(pieces.digest, whole.digest);
        EXPECT_EQ(pieces.log, whole.log);
        EXPECT_EQ(pieces.leftOut, whole.leftOut);
        if (c.joined != Either) {
          // Compares two truths: more than one piece joined exactly where the case says Yes. The
          // count is printed on failure.
          EXPECT_EQ(pieces.pieces > 1, c.joined == Yes) << pieces.pieces;
        }
      }
    }
  }
}

// The finishing order over pieces: every body joins `planetAll` and its lists in document order.
TEST(CataloguePieces, BodiesJoinTheirListsInDocumentOrder) {
  Catalogue catalogue;
  MemoryLogger logger;
  CatalogueReader reader(catalogue, MemoryStringTable{}, logger, {}, {.most = 4, .leastBytes = 1});
  ASSERT_TRUE(reader.readBuffer(inSystems(mixedSystems(0, 40))));
  // Guards the test itself: with the document read whole, the order below would say nothing about
  // joining pieces.
  ASSERT_GT(reader.piecesJoined(), 2u);
  ASSERT_EQ(catalogue.systemAll.size(), 40u);
  const std::vector<CatalogueBody*>& confirmed = catalogue.planetLists.at("Confirmed planets");
  // Two from each of the 40 systems, b and c. The planets of the binaries are in "Circumbinary"
  // and the moons in "Moons", so they do not count here.
  ASSERT_EQ(confirmed.size(), 80u);
  for (std::size_t i = 0; i < 40; ++i) {
    // System i fills places 2i and 2i + 1: "S3 b" is at 6 and "S3 c" at 7.
    EXPECT_EQ(confirmed[2 * i]->identifier(), "S" + std::to_string(i) + " b");
    EXPECT_EQ(confirmed[2 * i + 1]->identifier(), "S" + std::to_string(i) + " c");
  }
  // System 0 has a binary, whose planet is written before those of the single star.
  EXPECT_EQ(catalogue.planetAll.front()->identifier(), "S0 AB b");
  EXPECT_EQ(catalogue.planetAll.back()->identifier(), "S39 c");
  EXPECT_TRUE(logger.messages().empty()) << testing::PrintToString(logger.messages());
}

}  // namespace
}  // namespace halvorn
