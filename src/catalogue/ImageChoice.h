#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalogue/ValueRecords.h"

namespace halvorn {

class Planet;
class Satellite;

// Which bundle picture a planet or moon shows. The pixels are the platform's (ObjectImages);
// the body keeps the chosen name in its `image` field.
namespace image_choice {

// Mass classes of extrasolar planets, in Jupiter masses.
enum class MassClass { Below0_001, Below0_01, Below0_1, Giant };
// How hot the orbit is, from the period or else the semi-major axis.
enum class OrbitClass { Cold, Hot, Temperate };

MassClass massClass(const FloatE& mass);
OrbitClass orbitClass(const DoubleE& periodDays, const FloatE& semiMajorAxisAU);
// The artist's picture of an extrasolar planet of the two classes.
std::string_view artistImage(OrbitClass orbit, MassClass mass);

// "ssearth" and the like for the Solar System's planets, else the artist's picture.
std::string planetImageName(const Planet& planet);

inline constexpr const char* kGenericMoon = "sMoon.png";
// "s<English name>.png" when the bundle has it (asked through `bundleHasImage`), else the moon.
std::string satelliteImageName(const Satellite& satellite,
                               const std::function<bool(const std::string&)>& bundleHasImage);

// The picture name kept in the body: chosen on the first call, then the same every time.
const std::string& getImage(Planet& planet);
const std::string& getImage(Satellite& satellite,
                            const std::function<bool(const std::string&)>& bundleHasImage);

}  // namespace image_choice
}  // namespace halvorn
