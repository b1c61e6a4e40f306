/*
 * Builds the text of a catalogue in memory, with values drawn from one seeded random engine.
 * makeSyntheticCatalogue decides how many planets each system takes and passes the count to
 * writeStar, which calls writePlanet for each; they all append to the same Writer. Elements go out
 * in document order, so each open needs its close after the children. A draw moves the shared
 * engine on, so adding, dropping or reordering one changes the text that follows.
 */
#include "SyntheticCatalogue.h"

#include <cstdio>
#include <random>

namespace halvorn::bench {
namespace {

class Writer {
 public:
  explicit Writer(unsigned seed) : random_(seed) {}

  double uniform(double low, double high) {
    return std::uniform_real_distribution<>(low, high)(random_);
  }
  int integer(int low, int high) { return std::uniform_int_distribution<>(low, high)(random_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  // The value goes in unescaped, so callers must pass text free of markup characters such as & and
  // <; the word tables below hold none.
  void text(const char* element, const std::string& value, int indent) {
    pad(indent);
    out += '<';
    out += element;
    out += '>';
    out += value;
    out += "</";
    out += element;
    out += ">\n";
  }
  // Picks one of three forms: with errors, an upper limit as an attribute of an empty element, or
  // the bare number. With errors on, 70% take the first, 5% of the other 30% (1.5%) the second.
  // For v = 2 and a factor of 0.1, errorminus is 0.2 and errorplus lies between 0.16 and 0.24.
  // With errors off, the && skips the first draw and 5% become upper limits.
  void value(const char* element, double v, int indent, bool errors = true) {
    char buffer[160];
    if (errors && chance(0.7)) {
      const double e = v * uniform(0.01, 0.2);
      std::snprintf(buffer, sizeof buffer, "<%s errorminus=\"%.4g\" errorplus=\"%.4g\">%.6g</%s>\n",
                    element, e, e * uniform(0.8, 1.2), v, element);
    } else if (chance(0.05)) {
      std::snprintf(buffer, sizeof buffer, "<%s upperlimit=\"%.4g\"/>\n", element, v);
    } else {
      std::snprintf(buffer, sizeof buffer, "<%s>%.6g</%s>\n", element, v, element);
    }
    pad(indent);
    out += buffer;
  }
  void open(const char* element, int indent) {
    pad(indent);
    out += '<';
    out += element;
    out += ">\n";
  }
  void close(const char* element, int indent) {
    pad(indent);
    out += "</";
    out += element;
    out += ">\n";
  }

  std::string out;

 private:
  void pad(int indent) { out.append(static_cast<std::size_t>(indent), '\t'); }
  std::mt19937 random_;
};

const char* const kSurveys[] = {"Kepler", "HD",   "HAT-P", "WASP",  "Gliese",
                                "KOI",    "TrES", "XO",    "CoRoT", "OGLE"};
// writePlanet picks from this table with the fixed bounds 0 to 4, so a change in its length needs
// a change there.
const char* const kMethods[] = {"transit", "RV", "timing", "microlensing", "imaging"};
const char* const kClasses[] = {"G2V", "K1V", "M3V", "F8V", "A5V", "B9", "G8IV", "K5V"};
const char* const kWords[] = {"The",    "planet",  "orbits", "its",     "host",    "star",
                              "in",     "a",       "close",  "orbit",   "and",     "was",
                              "found",  "by",      "the",    "survey",  "with",    "mass",
                              "radius", "similar", "to",     "Jupiter", "Neptune", "Earth"};

void writePlanet(Writer& w, const std::string& system, int index, int indent) {
  w.open("planet", indent);
  // Letters run from b to u, then start again: index 0 gives b, 19 gives u and 20 gives b once
  // more.
  const std::string name = system + " " + static_cast<char>('b' + index % 20);
  w.text("name", name, indent + 1);
  if (w.chance(0.3))
    w.text("name", "KOI-" + std::to_string(w.integer(1, 9999)) + ".01", indent + 1);
  // CatalogueBenchmark.cpp selects its lists by these exact names.
  w.text("list", w.chance(0.85) ? "Confirmed planets" : "Kepler Objects of Interest", indent + 1);
  w.value("mass", w.uniform(0.01, 10), indent + 1);
  w.value("radius", w.uniform(0.1, 2), indent + 1);
  w.value("period", w.uniform(0.5, 4000), indent + 1);
  if (w.chance(0.6)) w.value("semimajoraxis", w.uniform(0.01, 5), indent + 1);
  w.value("eccentricity", w.uniform(0, 0.6), indent + 1);
  w.value("inclination", w.uniform(80, 90), indent + 1);
  if (w.chance(0.5)) w.value("periastron", w.uniform(0, 360), indent + 1);
  if (w.chance(0.3)) w.value("longitude", w.uniform(0, 360), indent + 1);
  if (w.chance(0.3)) w.value("transittime", w.uniform(2454000, 2458000), indent + 1);
  if (w.chance(0.4)) w.value("temperature", w.uniform(200, 2500), indent + 1);
  std::string description;
  const int words = w.integer(12, 40);
  for (int i = 0; i < words; ++i) {
    if (i > 0) description += ' ';
    description += kWords[w.integer(0, std::size(kWords) - 1)];
  }
  w.text("description", description + ".", indent + 1);
  w.text("discoverymethod", kMethods[w.integer(0, 4)], indent + 1);
  w.text("discoveryyear", std::to_string(w.integer(1992, 2025)), indent + 1);
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", w.integer(10, 25), w.integer(1, 12),
                w.integer(1, 28));
  w.text("lastupdate", date, indent + 1);
  // Moons come on top of the planets asked for: 9090 planets bring about 180 more bodies.
  if (w.chance(0.02)) {
    w.open("satellite", indent + 1);
    w.text("name", name + " I", indent + 2);
    w.value("semimajoraxis", w.uniform(0.001, 0.01), indent + 2);
    w.close("satellite", indent + 1);
  }
  w.close("planet", indent);
}

// planetIndex is the caller's counter, moved on with each planet, so letters carry on across the
// stars of one system.
void writeStar(Writer& w, const std::string& name, int planets, int& planetIndex, int indent) {
  w.open("star", indent);
  w.text("name", name, indent + 1);
  if (w.chance(0.5)) w.text("name", "HIP " + std::to_string(w.integer(1, 120000)), indent + 1);
  w.value("mass", w.uniform(0.1, 3), indent + 1);
  w.value("radius", w.uniform(0.1, 5), indent + 1);
  w.value("temperature", w.uniform(2500, 12000), indent + 1);
  w.value("metallicity", w.uniform(-0.5, 0.5), indent + 1);
  w.value("magV", w.uniform(4, 16), indent + 1, false);
  if (w.chance(0.5)) w.value("age", w.uniform(0.1, 12), indent + 1);
  w.text("spectraltype", kClasses[w.integer(0, std::size(kClasses) - 1)], indent + 1);
  for (int i = 0; i < planets; ++i) writePlanet(w, name, planetIndex++, indent + 1);
  w.close("star", indent);
}

}  // namespace

std::string makeSyntheticCatalogue(int systems, int planets, unsigned seed) {
  Writer w(seed);
  // Room set aside up front spares regrowth while appending: 8200 systems reserve about 18.9 MB
  // for a text of about 12.4 MB.
  w.out.reserve(static_cast<std::size_t>(systems) * 2300);
  w.out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<systems>\n";
  int planetsLeft = planets;
  for (int s = 0; s < systems; ++s) {
    const int systemsLeft = systems - s;
    // Planets spread over the systems, one or more each, as many as asked for in total.
    int count = planetsLeft / systemsLeft;
    // The remainder is shared by chance: with 9090 planets over 8200 systems, the first system
    // gets 1 and a second with probability 890 / 8200, about 11%. The last system has systemsLeft
    // = 1, so no remainder, and takes what is left, which makes the total exact.
    if (planetsLeft % systemsLeft > 0 &&
        w.chance(static_cast<double>(planetsLeft % systemsLeft) / systemsLeft))
      ++count;
    // With fewer planets than systems, the early systems take one each until none are left: 3
    // planets in 5 systems fill the first three.
    count = std::max(count, planetsLeft > 0 ? 1 : 0);
    count = std::min(count, planetsLeft);
    planetsLeft -= count;
    const std::string name =
        std::string(kSurveys[s % std::size(kSurveys)]) + "-" + std::to_string(s + 1);
    w.open("system", 0);
    w.text("name", name, 1);
    char coordinate[40];
    // Seconds stop at 59.9 so that rounding to one decimal can't print 60.0.
    std::snprintf(coordinate, sizeof coordinate, "%02d %02d %04.1f", w.integer(0, 23),
                  w.integer(0, 59), w.uniform(0, 59.9));
    w.text("rightascension", coordinate, 1);
    std::snprintf(coordinate, sizeof coordinate, "%+03d %02d %02d", w.integer(-89, 89),
                  w.integer(0, 59), w.integer(0, 59));
    w.text("declination", coordinate, 1);
    w.value("distance", w.uniform(1.3, 2000), 1);
    int planetIndex = 0;
    if (w.chance(0.1)) {
      w.open("binary", 1);
      w.value("semimajoraxis", w.uniform(1, 500), 2);
      writeStar(w, name + " A", count, planetIndex, 2);
      writeStar(w, name + " B", 0, planetIndex, 2);
      w.close("binary", 1);
    } else {
      writeStar(w, name, count, planetIndex, 1);
    }
    w.close("system", 0);
  }
  w.out += "</systems>\n";
  return w.out;
}

}  // namespace halvorn::bench
