// The cost of the 512-point orbit trails the 3-D view computes per object, against the cheapest
// possible trail (a circle from one sine and cosine per point), and of the transit search at its
// limit, against the arithmetic that finds the same period count in one division.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

// Points per iteration in all three trails, so their items per second compare directly.
constexpr int kTrailPoints = 512;

// A moon of a planet of one star of a binary: the deepest chain a catalogue has.
struct DeepSystem {
  // Must stay the first member: the initialisers below call adopt(), which uses it, and members
  // are initialised in the order of declaration. For the same reason each parent stands before its
  // children.
  System system;
  Binary* binary = adopt<Binary>(nullptr);
  Star* first = adopt<Star>(binary);
  Star* second = adopt<Star>(binary);
  Planet* planet = adopt<Planet>(first);
  Satellite* moon = adopt<Satellite>(planet);

  DeepSystem() {
    binary->setHost1(first);
    binary->setHost2(second);
    binary->setSemiMajorAxis(makeValue(20.f));
    binary->setEccentricity(makeValue(0.4f));
    binary->setPeriod(makeValue(30000.f));
    first->setMass(makeValue(1.f));
    second->setMass(makeValue(0.5f));
    binary->setMass(makeValue(1.5f));
    planet->setSemiMajorAxis(makeValue(1.3f));
    planet->setEccentricity(makeValue(0.3f));
    planet->setInclination(makeValue(0.4f));
    planet->setAscendingnode(makeValue(1.1f));
    planet->setPeriastron(makeValue(2.0f));
    planet->setPeriod(makeValue(480.0));
    moon->setSemiMajorAxis(makeValue(0.01f));
    moon->setPeriod(makeValue(12.0));
  }

  // The system receives ownership through the unique_ptr; the returned raw pointer only refers to
  // the object. A null parent marks the top of the chain, as for the binary.
  template <typename Object>
  Object* adopt(PlanetarySystemObject* parent) {
    Object* object = system.adopt(std::make_unique<Object>());
    object->setSystem(&system);
    object->setRoot(parent);
    return object;
  }
};

void CircleTrailBaseline(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0.f;
    for (int i = 0; i < kTrailPoints; ++i) {
      const float angle = static_cast<float>(2.0 * std::numbers::pi * i / kTrailPoints);
      sum += std::cos(angle) + std::sin(angle);
    }
    // Using the sum keeps the compiler from dropping the whole loop as dead code.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTrailPoints);
}
BENCHMARK(CircleTrailBaseline);

void PlanetTrail(benchmark::State& state) {
  DeepSystem s;
  for (auto _ : state) {
    float sum = 0.f;
    for (int i = 0; i < kTrailPoints; ++i) {
      // The times cover one 480-unit period, the planet's own, in steps of 0.9375 and stop one
      // step short of its end, so the starting point is not computed twice. One coordinate is
      // enough to keep the call's result in use.
      sum += s.planet->getPositionAtTime(480.f * i / kTrailPoints, 0.f, nullptr).x;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTrailPoints);
}
BENCHMARK(PlanetTrail);

void MoonTrail(benchmark::State& state) {
  DeepSystem s;
  for (auto _ : state) {
    float sum = 0.f;
    for (int i = 0; i < kTrailPoints; ++i) {
      // The same sweep over the moon's period of 12, one level deeper in the chain of parents.
      sum += s.moon->getPositionAtTime(12.f * i / kTrailPoints, 0.f, nullptr).x;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTrailPoints);
}
BENCHMARK(MoonTrail);

constexpr double kNow = 2451545.0;
constexpr double kPeriod = 0.7;
// The half period puts kNow midway between two transits, 35000.35 after the epoch, so rounding
// cannot tip the count to a neighbouring whole number.
constexpr double kEpoch = kNow - 50000.5 * kPeriod;

void TransitCountBaseline(benchmark::State& state) {
  double epoch = kEpoch;
  for (auto _ : state) {
    // Makes the compiler treat the epoch as unknown, so it cannot work out the constant result in
    // advance.
    benchmark::DoNotOptimize(epoch);
    // 50000.5 periods round up to 50001, so the next transit falls half a period, 0.35, after
    // kNow.
    const double periods = std::ceil((kNow - epoch) / kPeriod);
    benchmark::DoNotOptimize(epoch + periods * kPeriod - kNow);
  }
}
BENCHMARK(TransitCountBaseline);

// The planet hangs directly from the system, without a star. It gets the epoch and period of the
// baseline, here with errors, and the set-up stays outside the timed loop.
void NextTransitAtTheLimit(benchmark::State& state) {
  System system;
  Planet* planet = system.adopt(std::make_unique<Planet>());
  planet->setSystem(&system);
  system.setRightAscension2Pi(1.2f);
  system.setDeclination2Pi(0.3f);
  planet->setTransitTime(makeValue(kEpoch, 0.001));
  planet->setPeriod(makeValue(kPeriod, 0.00001));
  for (auto _ : state) {
    benchmark::DoNotOptimize(planet->nextTransitFromJulianDate(kNow));
  }
}
BENCHMARK(NextTransitAtTheLimit);

}  // namespace
}  // namespace halvorn

BENCHMARK_MAIN();
