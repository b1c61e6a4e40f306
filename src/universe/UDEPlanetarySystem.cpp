#include "universe/UDEPlanetarySystem.h"

#include <cmath>
#include <limits>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"

namespace halvorn::universe {
namespace {

// Objects closer than this to the system's origin stand at its centre.
constexpr float kCentreTolerance = 1e-10f;

bool isUsableLength(float value) {
  return std::isfinite(value) && value >= std::numeric_limits<float>::min();
}

}  // namespace

void UDEPlanetarySystem::setSystem(System* system) {
  system_ = system != nullptr ? system : solarSystem_;
  selectedPSO_ = nullptr;
  time_ = 0;
  if (system_ == nullptr || system_->planets().empty()) return;
  for (PlanetarySystemObject* object : system_->planetarySystemObjects()) {
    const Vector3 p = object->getPositionAtTime(0, nullptr);
    if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) <= kCentreTolerance) selectedPSO_ = object;
  }
}

float UDEPlanetarySystem::getMinUserScale() const {
  // Without the drawn radius of a displayed object there is nothing smaller to stop at.
  return 1.0f;
}

float UDEPlanetarySystem::getMinAnimationUserScaleForObject(
    const PlanetarySystemObject* object) const {
  if (object != nullptr && object->isBinary()) {
    const float a = static_cast<const Binary*>(object)->semiMajorAxis().value;
    if (isUsableLength(a)) return 1.5f * a;
  }
  if (object != nullptr && object->isStar() && object->system() != nullptr) {
    float largest = 0;
    for (const Planet* planet : object->system()->planets()) {
      const float a = planet->semiMajorAxis().value;
      if (std::isfinite(a) && a > largest) largest = a;
    }
    if (largest > 0) return 1.5f * largest;
  }
  return 1.0f;
}

gl::Vector3 UDEPlanetarySystem::positionOfPlanetarySystemObject(const PlanetarySystemObject* object,
                                                                float /*seconds*/) const {
  if (object == nullptr) return {};
  const Vector3 p = object->getPositionAtTime(time_, nullptr);
  return {p.x, p.y, p.z};
}

PlanetarySystemObject* UDEPlanetarySystem::findNearestPlanetarySystemObjectToLine(
    gl::Vector3 /*direction*/, gl::Vector3 /*origin*/) const {
  return nullptr;
}

}  // namespace halvorn::universe
