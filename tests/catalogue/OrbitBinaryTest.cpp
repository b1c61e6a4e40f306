#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

// A pair of stars, the way the reader links them: both components' root is the binary.
struct BinarySystem {
  System system;
  Binary* binary = adopt<Binary>(nullptr);
  Star* first = adopt<Star>(binary);
  Star* second = adopt<Star>(binary);

  BinarySystem() {
    binary->setHost1(first);
    binary->setHost2(second);
  }

  template <typename Object>
  Object* adopt(PlanetarySystemObject* parent) {
    Object* object = system.adopt(std::make_unique<Object>());
    object->setSystem(&system);
    object->setRoot(parent);
    return object;
  }
  void setMasses(float firstMass, float secondMass, float total) {
    first->setMass(makeValue(firstMass));
    second->setMass(makeValue(secondMass));
    binary->setMass(makeValue(total));
  }
};

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BinaryPosition, WithoutSemiMajorAxisComponentsStandOneAUFromTheCentreOnOppositeSides) {
  BinarySystem s;
  for (float t : {0.f, 40.f, 200.f}) {
    SCOPED_TRACE(t);
    const Vector3 first = s.first->getPositionAtTime(t, nullptr);
    const Vector3 second = s.second->getPositionAtTime(t, nullptr);
    EXPECT_NEAR(first.length(), 1.f, 1e-5f);
    expectNear(second, first * -1.f);
  }
  expectNear(s.first->getPositionAtTime(0.f, nullptr), {1.f, 0.f, 0.f});
}

TEST(BinaryPosition, TheHeavierComponentIsTheCloserOne) {
  BinarySystem s;
  s.binary->setSemiMajorAxis(makeValue(3.f));
  s.setMasses(2.f, 1.f, 3.f);
  expectNear(s.first->getPositionAtTime(0.f, nullptr), {1.f, 0.f, 0.f});
  expectNear(s.second->getPositionAtTime(0.f, nullptr), {-2.f, 0.f, 0.f});
  // The separation is the pair's semi-major axis on a circular orbit.
  for (float t : {10.f, 100.f, 300.f}) {
    EXPECT_NEAR(s.first->getDistanceTo(s.second, t), 3.f, 1e-5f) << t;
  }
}

TEST(BinaryPosition, MassesThatCannotDivideTheAxisSplitItEvenly) {
  struct Case {
    const char* name;
    float firstMass, secondMass, total;
  };
  const float n = kFloatNaN;
  const Case cases[] = {
      {"total mass missing", 2.f, 1.f, n},
      {"total mass zero", 0.f, 0.f, 0.f},
      {"total mass negative", 1.f, 1.f, -2.f},
      {"a component's mass missing", n, 1.f, 3.f},
      {"a component's mass negative", -1.f, 1.f, 3.f},
      {"nothing known", n, n, n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinarySystem s;
    s.binary->setSemiMajorAxis(makeValue(4.f));
    s.setMasses(c.firstMass, c.secondMass, c.total);
    EXPECT_EQ(s.binary->componentSemiMajorAxis(1), 2.f);
    EXPECT_EQ(s.binary->componentSemiMajorAxis(2), 2.f);
    expectNear(s.first->getPositionAtTime(0.f, nullptr), {2.f, 0.f, 0.f});
    expectNear(s.second->getPositionAtTime(0.f, nullptr), {-2.f, 0.f, 0.f});
  }
}

TEST(BinaryPosition, ALoneComponentSitsAtTheCentreOfMass) {
  BinarySystem s;
  s.binary->setHost2(nullptr);
  s.binary->setSemiMajorAxis(makeValue(4.f));
  s.first->setMass(makeValue(1.f));
  s.binary->setMass(makeValue(1.f));
  // The missing partner weighs nothing, so the component does not move.
  EXPECT_EQ(s.binary->componentSemiMajorAxis(1), 0.f);
  expectNear(s.first->getPositionAtTime(50.f, nullptr), {0.f, 0.f, 0.f});
  // Without an asker the binary is not fooled into placing the absent second component (which
  // would stand 4 AU out).
  expectNear(s.binary->getPositionAtTime(0.f, nullptr), {0.f, 0.f, 0.f});
}

TEST(BinaryPosition, AnAskerThatIsNeitherHostGetsOnlyTheBinarysOwnPlace) {
  BinarySystem s;
  Planet* circumbinary = s.adopt<Planet>(s.binary);
  circumbinary->setSemiMajorAxis(makeValue(10.f));
  // The planet circles the centre of mass, not either star.
  expectNear(circumbinary->getPositionAtTime(0.f, nullptr), {10.f, 0.f, 0.f});
  Star stranger;
  expectNear(s.binary->getPositionAtTime(0.f, 0.f, &stranger), {0.f, 0.f, 0.f});
}

TEST(BinaryPosition, NestedBinariesAddTheirOffsets) {
  // ((A B) C): the inner pair orbits C about the outer centre of mass.
  BinarySystem inner;
  inner.binary->setSemiMajorAxis(makeValue(0.2f));
  inner.setMasses(1.f, 1.f, 2.f);
  Binary* outer = inner.adopt<Binary>(nullptr);
  Star* third = inner.adopt<Star>(outer);
  inner.binary->setRoot(outer);
  outer->setHost1(inner.binary);
  outer->setHost2(third);
  outer->setSemiMajorAxis(makeValue(30.f));
  outer->setPeriod(makeValue(20000.f));
  third->setMass(makeValue(1.f));
  outer->setMass(makeValue(3.f));
  // At time 0 the inner pair is 10 AU out along +x, C 20 AU out along -x.
  expectNear(inner.first->getPositionAtTime(0.f, nullptr), {10.1f, 0.f, 0.f});
  expectNear(inner.second->getPositionAtTime(0.f, nullptr), {9.9f, 0.f, 0.f});
  expectNear(third->getPositionAtTime(0.f, nullptr), {-20.f, 0.f, 0.f});
  // A stranger asking the inner pair learns only where the pair itself stands.
  Star stranger;
  expectNear(inner.binary->getPositionAtTime(0.f, 0.f, &stranger), {10.f, 0.f, 0.f});
  // In plane, the outer pair's offset is added the same way.
  const Vector2 flat = inner.first->get2DPositionAtTime(0.f, nullptr);
  EXPECT_NEAR(flat.x, 10.1f, 1e-5f);
  EXPECT_NEAR(flat.y, 0.f, 1e-5f);
  // The root time holds the outer orbit while the inner pair turns.
  const Vector3 later = inner.first->getPositionAtTime(365.f / 4, 0.f, nullptr);
  expectNear(later, {10.f, 0.1f, 0.f});
}

TEST(BinaryPosition, InclinationOrientationAndThePlaneView) {
  BinarySystem s;
  s.binary->setSemiMajorAxis(makeValue(2.f));
  s.binary->setEccentricity(makeValue(0.5f));
  s.binary->setPeriod(makeValue(100.f));
  s.binary->setInclination(makeValue(static_cast<float>(std::numbers::pi / 2.0 + 0.1)));
  s.binary->setPeriastron(makeValue(0.7f));
  s.binary->setLongitude(makeValue(0.7f));
  // Periastron at time 0: each component at a'·(1 − e) = 0.5 AU from the centre.
  const Vector3 first = s.first->getPositionAtTime(0.f, nullptr);
  EXPECT_NEAR(first.length(), 0.5f, 1e-5f);
  expectNear(s.second->getPositionAtTime(0.f, nullptr), first * -1.f);
  // Seen nearly edge-on, the pair is drawn only 0.1 rad out of the reference plane.
  const Vector3 quarter = s.binary->getXYZofHost(1, 25.f);
  const float highest = quarter.length() * std::sin(0.1f);
  EXPECT_LE(std::fabs(quarter.z), highest + 1e-5f);
  EXPECT_GT(std::fabs(quarter.z), 0.f);
  // In plane: the offset turned by the periastron, for either component.
  const Vector2 flat = s.second->get2DPositionAtTime(0.f, nullptr);
  EXPECT_NEAR(flat.x, -0.5f * std::cos(0.7f), 1e-5f);
  EXPECT_NEAR(flat.y, -0.5f * std::sin(0.7f), 1e-5f);
  EXPECT_EQ(s.binary->get2DPositionAtTime(0.f, nullptr), Vector2{});
}

TEST(BinaryPosition, EccentricityOfOneGivesFinitePlaces) {
  BinarySystem s;
  s.binary->setEccentricity(makeValue(1.f));
  Planet* planet = s.adopt<Planet>(s.first);
  planet->setEccentricity(makeValue(1.2f));
  for (float t = 0.f; t < 400.f; t += 3.f) {
    const Vector3 position = planet->getPositionAtTime(t, nullptr);
    ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        << t;
  }
}

}  // namespace
}  // namespace halvorn
