/*
 * Computes where the two components of a binary stand at a given time, in space and in a flat
 * view, from one Kepler orbit each. The binary recognises the asking component by pointer, takes
 * its offset from the centre of mass and adds its own place, which it asks of its root in the same
 * way. Nested binaries thus sum their offsets outwards until a root is null.
 */
#include <cmath>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/Kepler.h"
#include "catalogue/Orbit.h"

namespace halvorn {

namespace {

float massOf(const PlanetarySystemObject* host) {
  return host != nullptr ? host->mass().value : 0.f;
}

// The component's elements: the second component stands opposite the first, so its periastron and
// mean longitude are turned by half a circle.
OrbitElements componentElements(const Binary& binary, int component) {
  OrbitElements elements = orbitElementsOf(binary);
  if (component == 2) {
    const float halfTurn = static_cast<float>(std::numbers::pi);
    // Both angles turn together, since the mean anomaly is their difference: turning one alone
    // would put the components at different phases of their orbits.
    elements.periastron += halfTurn;
    elements.meanLongitude += halfTurn;
  }
  return elements;
}

Vector2 componentOffset(const Binary& binary, const OrbitElements& elements, int component,
                        float time) {
  return keplerOffset(elements.meanAnomalyAt(time), elements.eccentricity,
                      binary.componentSemiMajorAxis(component));
}

}  // namespace

float Binary::componentSemiMajorAxis(int component) const {
  const float a = semiMajorAxis().value;
  if (!std::isfinite(a)) {
    return OrbitElements::kDefaultSemiMajorAxis;
  }
  const float total = mass().value;
  const float first = massOf(host1());
  const float second = massOf(host2());
  const bool massesUsable = std::isfinite(total) && total > 0.f && std::isfinite(first) &&
                            first >= 0.f && std::isfinite(second) && second >= 0.f;
  if (!massesUsable) {
    return a / 2.f;
  }
  // The masses cross over, so the heavier component gets the smaller orbit: a = 6 with masses 2
  // and 1 and total 3 gives 2 for the first and 4 for the second.
  return component == 1 ? a * second / total : a * first / total;
}

Vector3 Binary::getXYZofHost(int component, float time) const {
  const OrbitElements elements = componentElements(*this, component);
  return orientOrbit(componentOffset(*this, elements, component, time),
                     displayInclination(elements.inclination), elements.ascendingNode,
                     elements.argumentOfPeriastron());
}

Vector2 Binary::getXYofHost(int component, float time) const {
  const OrbitElements elements = componentElements(*this, component);
  // The flat view leaves out inclination and node, so it turns by the whole periastron angle, not
  // by the argument counted from the node.
  return turnInPlane(componentOffset(*this, elements, component, time), elements.periastron);
}

Vector3 Binary::getPositionAtTime(float time, float rootTime,
                                  const PlanetarySystemObject* asker) const {
  Vector3 position;
  // The null test matters because host1 or host2 may be null too and would then match a null
  // asker.
  if (asker != nullptr && asker == host1()) {
    position = getXYZofHost(1, time);
  } else if (asker != nullptr && asker == host2()) {
    position = getXYZofHost(2, time);
  }
  if (root() != nullptr) {
    // Only the binary's own place follows rootTime; the component's offset above follows time.
    position = position + root()->getPositionAtTime(rootTime, this);
  }
  return position;
}

Vector2 Binary::get2DPositionAtTime(float time, const PlanetarySystemObject* asker) const {
  Vector2 position;
  if (asker != nullptr && asker == host1()) {
    position = getXYofHost(1, time);
  } else if (asker != nullptr && asker == host2()) {
    position = getXYofHost(2, time);
  }
  if (root() != nullptr) {
    position = position + root()->get2DPositionAtTime(time, this);
  }
  return position;
}

}  // namespace halvorn
