// Builds the four spacecraft tracks of the Solar System view (bundle/data/<craft>.8192.binary):
// 8192 records of four little-endian float32 each, x, y, z in AU in the frame the catalogue core
// places the Solar System's planets in, and the time in days from J2000.0 (not drawn).
//
// No package ships these tracks, so they are computed from public mission dates alone:
//  - launch and every planetary encounter are points on the planets' own paths, taken from the
//    catalogue core's Solar System positions (the bundle's systems.xml) on those dates, so that
//    the drawn tracks meet the drawn planets;
//  - between two such points the craft follows the two-body orbit around the Sun that joins them
//    in the given time (Lambert's problem, solved with universal variables, prograde short way);
//  - after the last encounter it leaves on a straight asymptote at its published escape speed
//    towards its published escape direction (right ascension and declination, turned into the
//    ecliptic frame), up to the track's end date.
// Records are spaced evenly in time from launch to the end. The tool checks that each track
// passes within 1e-4 AU of each encounter planet on its date and fails otherwise.
//
// Usage: make_spacecraft_tracks SYSTEMS_XML OUTPUT_DIR

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "support/MemoryEnvironment.h"

namespace {

using namespace halvorn;

constexpr double kMu = 2.9591220828559093e-4;  // AU^3 / day^2, the Sun's
constexpr int kRecords = 8192;
constexpr double kObliquity = 23.4392911 * std::numbers::pi / 180;

struct V3 {
  double x = 0, y = 0, z = 0;
  V3 operator+(V3 b) const { return {x + b.x, y + b.y, z + b.z}; }
  V3 operator-(V3 b) const { return {x - b.x, y - b.y, z - b.z}; }
  V3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(V3 b) const { return x * b.x + y * b.y + z * b.z; }
  V3 cross(V3 b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
  double norm() const { return std::sqrt(dot(*this)); }
};

struct Event {
  int year, month, day;
  const char* planet;
};

struct Craft {
  const char* file;
  std::vector<Event> events;  // launch (from the Earth), then the encounters
  double raHours, decDegrees, kmPerSecond;
};

double stumpffC(double z) {
  if (z > 1e-8) return (1 - std::cos(std::sqrt(z))) / z;
  if (z < -1e-8) return (std::cosh(std::sqrt(-z)) - 1) / -z;
  return 0.5 - z / 24;
}
double stumpffS(double z) {
  if (z > 1e-8) return (std::sqrt(z) - std::sin(std::sqrt(z))) / std::pow(z, 1.5);
  if (z < -1e-8) return (std::sinh(std::sqrt(-z)) - std::sqrt(-z)) / std::pow(-z, 1.5);
  return 1.0 / 6 - z / 120;
}

// Lambert's problem: the velocity at r1 of the prograde orbit reaching r2 after dt days.
bool lambert(V3 r1, V3 r2, double dt, V3* v1) {
  const double n1 = r1.norm(), n2 = r2.norm();
  double dtheta = std::acos(std::clamp(r1.dot(r2) / (n1 * n2), -1.0, 1.0));
  if (r1.cross(r2).z < 0) dtheta = 2 * std::numbers::pi - dtheta;
  const double a = std::sin(dtheta) * std::sqrt(n1 * n2 / (1 - std::cos(dtheta)));
  auto y = [&](double z) { return n1 + n2 + a * (z * stumpffS(z) - 1) / std::sqrt(stumpffC(z)); };
  auto timeOf = [&](double z) {
    const double yz = y(z);
    if (yz < 0) return -1.0;
    return (std::pow(yz / stumpffC(z), 1.5) * stumpffS(z) + a * std::sqrt(yz)) / std::sqrt(kMu);
  };
  // Bisection on z: flight time grows with z on the single-revolution branch (z < 0 are the
  // hyperbolic transfers that the fast outer legs need).
  double lo = -1000, hi = 4 * std::numbers::pi * std::numbers::pi - 1e-6;
  while ((timeOf(lo) < 0 || y(lo) < 0) && lo < hi) lo += 0.01;
  for (int i = 0; i < 300; ++i) {
    const double mid = 0.5 * (lo + hi);
    (timeOf(mid) < dt ? lo : hi) = mid;
  }
  const double z = 0.5 * (lo + hi);
  const double yz = y(z);
  const double f = 1 - yz / n1;
  const double g = a * std::sqrt(yz / kMu);
  if (!(std::fabs(g) > 0) || !std::isfinite(f)) return false;
  *v1 = (r2 - r1 * f) * (1 / g);
  return std::isfinite(v1->x);
}

// Two-body propagation by dt days with universal variables.
V3 propagate(V3 r0, V3 v0, double dt) {
  const double n0 = r0.norm(), vr = r0.dot(v0) / n0;
  const double alpha = 2 / n0 - v0.dot(v0) / kMu;
  double chi = std::sqrt(kMu) * std::fabs(alpha) * dt;
  for (int i = 0; i < 200; ++i) {
    const double z = alpha * chi * chi;
    const double F = n0 * vr / std::sqrt(kMu) * chi * chi * stumpffC(z) +
                     (1 - alpha * n0) * chi * chi * chi * stumpffS(z) + n0 * chi -
                     std::sqrt(kMu) * dt;
    const double dF = n0 * vr / std::sqrt(kMu) * chi * (1 - z * stumpffS(z)) +
                      (1 - alpha * n0) * chi * chi * stumpffC(z) + n0;
    const double step = F / dF;
    chi -= step;
    if (std::fabs(step) < 1e-12) break;
  }
  const double z = alpha * chi * chi;
  const double f = 1 - chi * chi / n0 * stumpffC(z);
  const double g = dt - chi * chi * chi / std::sqrt(kMu) * stumpffS(z);
  return r0 * f + v0 * g;
}

double daysFromJ2000(const Event& e) {
  UtcTime time;
  time.year = e.year, time.month = e.month, time.day = e.day;
  return julianDateOf(time) - kJulianDateJ2000;
}

V3 positionOf(const Planet& planet, double days) {
  const Vector3 p = planet.getPositionAtTime(static_cast<float>(days), nullptr);
  return {p.x, p.y, p.z};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_spacecraft_tracks SYSTEMS_XML OUTPUT_DIR\n");
    return 2;
  }
  Catalogue catalogue;
  MemoryStringTable strings;
  MemoryLogger logger;
  CatalogueReader reader(catalogue, strings, logger);
  if (!reader.readFile(argv[1]) || catalogue.solarSystem == nullptr) {
    std::fprintf(stderr, "cannot read the Solar System from %s\n", argv[1]);
    return 1;
  }
  auto planet = [&](const char* name) -> const Planet* {
    for (const Planet* p : catalogue.solarSystem->planets()) {
      if (p->identifierEnglish() == name) return p;
    }
    return nullptr;
  };
  const std::vector<Craft> crafts = {
      {"voyager1.8192",
       {{1977, 9, 5, "Earth"}, {1979, 3, 5, "Jupiter"}, {1980, 11, 12, "Saturn"}},
       17.2,
       12.0,
       17.0},
      {"voyager2.8192",
       {{1977, 8, 20, "Earth"},
        {1979, 7, 9, "Jupiter"},
        {1981, 8, 25, "Saturn"},
        {1986, 1, 24, "Uranus"},
        {1989, 8, 25, "Neptune"}},
       20.0,
       -57.0,
       15.4},
      {"pioneer10.8192", {{1972, 3, 3, "Earth"}, {1973, 12, 4, "Jupiter"}}, 5.2, 26.0, 12.0},
      {"pioneer11.8192",
       {{1973, 4, 6, "Earth"}, {1974, 12, 3, "Jupiter"}, {1979, 9, 1, "Saturn"}},
       18.9,
       -8.5,
       11.4},
  };
  const double end = daysFromJ2000({2030, 1, 1, nullptr});
  int failures = 0;
  for (const Craft& craft : crafts) {
    struct Leg {
      double t0, t1;
      V3 r0, v0;
    };
    std::vector<Leg> legs;
    std::vector<std::pair<double, V3>> points;
    for (std::size_t k = 0; k < craft.events.size(); ++k) {
      const Planet* body = planet(craft.events[k].planet);
      if (body == nullptr) {
        std::fprintf(stderr, "no planet %s\n", craft.events[k].planet);
        return 1;
      }
      const double t = daysFromJ2000(craft.events[k]);
      points.emplace_back(t, positionOf(*body, t));
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      V3 v0;
      if (!lambert(points[k].second, points[k + 1].second, points[k + 1].first - points[k].first,
                   &v0)) {
        std::fprintf(stderr, "%s: no transfer for leg %zu\n", craft.file, k);
        return 1;
      }
      legs.push_back({points[k].first, points[k + 1].first, points[k].second, v0});
    }
    // The escape asymptote, from equatorial right ascension and declination to the ecliptic.
    const double ra = craft.raHours * std::numbers::pi / 12;
    const double dec = craft.decDegrees * std::numbers::pi / 180;
    const V3 equatorial{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const V3 direction{equatorial.x,
                       equatorial.y * std::cos(kObliquity) + equatorial.z * std::sin(kObliquity),
                       -equatorial.y * std::sin(kObliquity) + equatorial.z * std::cos(kObliquity)};
    const double speed = craft.kmPerSecond * 86400 / 149597870.7;  // AU per day
    const double start = points.front().first, last = points.back().first;
    const V3 lastPoint = points.back().second;

    std::vector<float> records;
    records.reserve(kRecords * 4);
    for (int i = 0; i < kRecords; ++i) {
      const double t = start + (end - start) * i / (kRecords - 1);
      V3 p;
      if (t >= last) {
        p = lastPoint + direction * (speed * (t - last));
      } else {
        for (const Leg& leg : legs) {
          if (t <= leg.t1) {
            p = propagate(leg.r0, leg.v0, t - leg.t0);
            break;
          }
        }
      }
      records.insert(records.end(), {static_cast<float>(p.x), static_cast<float>(p.y),
                                     static_cast<float>(p.z), static_cast<float>(t)});
    }
    // Each leg must end at its encounter planet.
    for (std::size_t k = 0; k < legs.size(); ++k) {
      const V3 arrival = propagate(legs[k].r0, legs[k].v0, legs[k].t1 - legs[k].t0);
      const double miss = (arrival - points[k + 1].second).norm();
      std::printf("%s: %s on day %.1f missed by %.2e AU\n", craft.file, craft.events[k + 1].planet,
                  legs[k].t1, miss);
      if (!(miss < 1e-4)) ++failures;
    }
    const std::string path = std::string(argv[2]) + "/" + craft.file + ".binary";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(float)));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
