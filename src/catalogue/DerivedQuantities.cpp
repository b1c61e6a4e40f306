// The quantities the catalogue gives only in part, completed when an object is finished: orbits by
// Kepler's third law with propagated errors, habitable zones, gravity and density.

#include <cmath>

#include "catalogue/Binary.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

constexpr double kP1 = 365.194075535;            // days per 1 AU orbit around one solar mass
constexpr double kdPda = 547.7911133025;         // 1.5 × P1
constexpr double kdPdM = -182.5970377675;        // −0.5 × P1
constexpr double kA1 = 0.019572705111826;        // AU per (day² × solar mass)^(1/3)
constexpr double kdadP = 0.013048470074550666;   // 2/3 × A1
constexpr double kdadM = 0.006524235037275333;   // 1/3 × A1
constexpr double kGravityOfJupiter = 2.6400257;  // Earth g at one Jupiter mass and radius
constexpr double kJupiterMassInSuns = 0.0009547919;

// The error that enters a formula: the larger side, or error_plus when either side is unknown.
template <typename Real>
double sigma(const ValueRecord<Real>& record) {
  if (std::isnan(record.error_minus) || std::isnan(record.error_plus)) return record.error_plus;
  return std::max(record.error_minus, record.error_plus);
}

// The central mass an orbit is completed around, in solar masses.
struct CentralMass {
  bool known = false;  // false: one solar mass assumed, no errors
  double value = 1;
  double sigma = kDoubleNaN;
};

// A parent whose mass is missing, not positive or not finite cannot enter Kepler's law (it would
// give an infinite period or an orbit of zero size), so the orbit assumes one solar mass.
CentralMass centralMassOf(const FloatE& mass, double factor) {
  CentralMass central;
  const double value = static_cast<double>(mass.value) * factor;
  if (std::isfinite(value) && value > 0) {
    central.known = true;
    central.value = value;
    central.sigma = sigma(mass) * factor;
  }
  return central;
}

template <typename Real>
void setValueAndError(ValueRecord<Real>& record, double value, double error) {
  record.value = static_cast<Real>(value);
  record.error_minus = static_cast<Real>(error);
  record.error_plus = static_cast<Real>(error);
}

// Period from semi-major axis or the reverse; powers and roots in single precision (but the cube
// root of the axis), products with the constants in double.
template <typename PeriodReal>
void completeOrbit(ValueRecord<PeriodReal>& period, FloatE& semiMajorAxis, const CentralMass& m) {
  if (std::isnan(period.value) && semiMajorAxis.hasValue()) {
    const float a = semiMajorAxis.value;
    if (!m.known) {
      setValueAndError(period, kP1 * std::sqrt(a * a * a), kDoubleNaN);
    } else {
      const float M = static_cast<float>(m.value);
      const double value = kP1 * std::sqrt(a * a * a / M);
      const double termA = sigma(semiMajorAxis) * kdPda * std::sqrt(a / M);
      const double termM = m.sigma * kdPdM * std::sqrt(a * a * a / (M * M * M));
      setValueAndError(period, value, std::sqrt(termA * termA + termM * termM));
    }
  }
  if (std::isnan(semiMajorAxis.value) && !std::isnan(period.value)) {
    const float P = static_cast<float>(period.value);
    // The cube root in double: in single precision a year around one sun comes out one unit in the
    // last place short of 1 AU.
    const double Pd = period.value;
    if (!m.known) {
      setValueAndError(semiMajorAxis, kA1 * std::cbrt(Pd * Pd), kDoubleNaN);
    } else {
      const float M = static_cast<float>(m.value);
      const double value = kA1 * std::cbrt(Pd * Pd * M);
      const double termP = sigma(period) * kdadP * std::pow(P / M, -1.f / 3.f);
      const double termM = m.sigma * kdadM * std::pow(M / P, -2.f / 3.f);
      setValueAndError(semiMajorAxis, value, std::sqrt(termP * termP + termM * termM));
    }
  }
}

void completeGravityAndDensity(CatalogueBody& body) {
  const FloatE mass = body.mass();
  const FloatE radius = body.radius();
  // A radius of 0 would give infinite gravity and density.
  if (!mass.hasValue() || !radius.hasValue() || !(radius.value > 0)) return;
  const double m = mass.value;
  const double R = radius.value;
  const double sm = sigma(mass);
  const double sR = sigma(radius);
  FloatE gravity = body.surfaceGravity();
  const double gm = sm * kGravityOfJupiter / (R * R);
  const double gR = sR * 2 * kGravityOfJupiter * m / (R * R * R);
  setValueAndError(gravity, kGravityOfJupiter * m / (R * R), std::sqrt(gm * gm + gR * gR));
  body.setSurfaceGravity(gravity);
  FloatE density = body.density();
  const double dm = sm / (R * R * R);
  const double dR = sR * 3 * m / (R * R * R * R);
  setValueAndError(density, m / (R * R * R), std::sqrt(dm * dm + dR * dR));
  body.setDensity(density);
}

struct HabitableZone {
  float inner = 0, outer = 0, inner2 = 0, outer2 = 0;
};

float luminosityOfMass(float mass) { return mass > 2 ? std::pow(mass, 3.5f) : std::pow(mass, 4.f); }

// The narrow and wide zones for a luminosity L (solar) and a temperature offset T′ from 5700 K.
HabitableZone habitableZone(float luminosity, double t) {
  const double r = std::sqrt(luminosity);
  HabitableZone zone;
  zone.inner = static_cast<float>(r * (0.95 - 2.7619e-9 * t - 3.8095e-9 * t * t));
  zone.inner2 = static_cast<float>(r * (0.68 - 2.7619e-9 * t - 3.8095e-9 * t * t));
  zone.outer = static_cast<float>(r * (1.67 - 1.3786e-4 * t - 1.4286e-9 * t * t));
  zone.outer2 = static_cast<float>(r * (1.95 - 1.3786e-4 * t - 1.4286e-9 * t * t));
  return zone;
}

float normalOr(float value, float fallback) { return std::isnormal(value) ? value : fallback; }

float defaultTemperatureOfClass(char spectralClass) {
  switch (spectralClass) {
    case 'O':
      return 40000;
    case 'B':
      return 20000;
    case 'A':
      return 8500;
    case 'F':
      return 6500;
    case 'K':
      return 4000;
    case 'M':
      return 3000;
    default:
      return 5500;
  }
}

// Where the last UTF-8 character of `text` starts.
std::size_t lastCharacterStart(const std::string& text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

void finishBody(CatalogueBody& body, Catalogue* registry) {
  if (body.identifier().empty() && !body.names().empty()) body.setIdentifier(body.names().front());
  if (registry != nullptr) registry->registerBody(body);
}

}  // namespace

void Star::finishInit() {
  if (identifier().empty() && !names().empty()) setIdentifier(names().front());
  if (identifier().empty() && system() != nullptr && !system()->planets().empty()) {
    const auto& planetNames = system()->planets().front()->names();
    if (!planetNames.empty()) {
      std::string name = planetNames.front();
      // "Kepler-1 b" is a planet of the star "Kepler-1".
      if (name.size() >= 2) {
        const std::size_t last = lastCharacterStart(name);
        if (last > 0 && name[last - 1] == ' ') name.erase(last - 1);
      }
      setIdentifier(name);
    }
  }
  if (!spectralType().empty()) setSpectralTypeMain(spectralType().substr(0, 1));
  if (!spectralTypeMain().empty() && !temperature().hasValue()) {
    FloatE t = temperature();
    t.value = defaultTemperatureOfClass(spectralTypeMain().front());
    setTemperature(t);
  }
  if (HZinner() != 0 && HZinner2() != 0 && HZouter() != 0 && HZouter2() != 0) return;
  const double tOffset = temperature().hasValue() ? temperature().value - 5700.0 : -200.0;
  const float m = mass().hasValue() ? mass().value : 1.f;
  const HabitableZone zone = habitableZone(luminosityOfMass(m), tOffset);
  setHZinner(zone.inner);
  setHZouter(zone.outer);
  setHZinner2(zone.inner2);
  setHZouter2(zone.outer2);
}

void Binary::finishInit() {
  const FloatE none{0, 0, 0, 0, 0};
  const FloatE m1 = host1() != nullptr ? host1()->mass() : none;
  const FloatE m2 = host2() != nullptr ? host2()->mass() : none;
  FloatE combined = feNAN;
  combined.value = m1.value + m2.value;
  combined.error_minus =
      std::sqrt(m1.error_minus * m1.error_minus + m2.error_minus * m2.error_minus);
  combined.error_plus = std::sqrt(m1.error_plus * m1.error_plus + m2.error_plus * m2.error_plus);
  setMass(combined);

  FloatE orbitPeriod = period();
  FloatE axis = semiMajorAxis();
  completeOrbit(orbitPeriod, axis, centralMassOf(combined, 1.0));
  setPeriod(orbitPeriod);
  setSemiMajorAxis(axis);

  const auto* star1 = objectCast<Star>(host1());
  const auto* star2 = objectCast<Star>(host2());
  if (star1 == nullptr || star2 == nullptr) return;
  const float t1 = normalOr(star1->temperature().value, 5500.f);
  const float t2 = normalOr(star2->temperature().value, 5500.f);
  const float mass1 = normalOr(star1->mass().value, 1.f);
  const float mass2 = normalOr(star2->mass().value, 1.f);
  const double tOffset = (static_cast<double>(t1) + t2) / 2 - 5700;
  const HabitableZone zone =
      habitableZone(luminosityOfMass(mass1) + luminosityOfMass(mass2), tOffset);
  setHZinner(zone.inner);
  setHZouter(zone.outer);
  setHZinner2(zone.inner2);
  setHZouter2(zone.outer2);
}

void Planet::finishInit(Catalogue* registry) {
  finishBody(*this, registry);
  DoubleE orbitPeriod = period();
  FloatE axis = semiMajorAxis();
  // A planet written directly under its system has no parent: one solar mass is assumed.
  const FloatE parentMass = root() != nullptr ? root()->mass() : feNAN;
  completeOrbit(orbitPeriod, axis, centralMassOf(parentMass, 1.0));
  setPeriod(orbitPeriod);
  setSemiMajorAxis(axis);
  completeGravityAndDensity(*this);
}

void Satellite::finishInit(Catalogue* registry) {
  finishBody(*this, registry);
  // A moon's orbit is completed only around a planet of known, positive mass: the solar mass the
  // planets fall back on would be far off for a moon.
  const FloatE parentMass = root() != nullptr ? root()->mass() : feNAN;
  const CentralMass central = centralMassOf(parentMass, kJupiterMassInSuns);
  if (central.known) {
    DoubleE orbitPeriod = period();
    FloatE axis = semiMajorAxis();
    completeOrbit(orbitPeriod, axis, central);
    setPeriod(orbitPeriod);
    setSemiMajorAxis(axis);
  }
  completeGravityAndDensity(*this);
}

Planet* Satellite::planet() const { return objectCast<Planet>(root()); }

bool Planet::isInHabitableZone() const {
  float lower = 0, upper = 0;
  if (const auto* star = objectCast<Star>(root())) {
    lower = star->HZinner2();
    upper = star->HZouter2();
  } else if (const auto* binary = objectCast<Binary>(root())) {
    lower = binary->HZinner2();
    upper = binary->HZouter2();
  }
  const float a = semiMajorAxis().value;
  if (std::isnan(a)) return false;
  return a >= lower && a <= upper;
}

}  // namespace halvorn
