// Writes bundle/starcolors.binary: the colour of a black body by rising temperature.
//
// The spectrum of each temperature (Planck's law) is weighed with the CIE 1931 2-degree
// colour-matching functions, in the multi-lobe Gaussian fit of Wyman, Sloan and Shirley
// ("Simple Analytic Approximations to the CIE XYZ Color Matching Functions", Journal of Computer
// Graphics Techniques 2(2), 2013), turned into linear sRGB (D65), brought into the gamut by
// adding white, scaled so that the brightest component is 1 and encoded with the sRGB curve.
// Each record is four little-endian 32-bit floats: kelvin, red, green, blue.
//
//   make_starcolors bundle/starcolors.binary

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// One lobe of the fit: a Gaussian with different widths left and right of its centre.
double lobe(double nm, double centre, double left, double right) {
  const double t = (nm - centre) / (nm < centre ? left : right);
  return std::exp(-0.5 * t * t);
}

struct XYZ {
  double x, y, z;
};

XYZ colourMatching(double nm) {
  return {1.056 * lobe(nm, 599.8, 37.9, 31.0) + 0.362 * lobe(nm, 442.0, 16.0, 26.7) -
              0.065 * lobe(nm, 501.1, 20.4, 26.2),
          0.821 * lobe(nm, 568.8, 46.9, 40.5) + 0.286 * lobe(nm, 530.9, 16.3, 31.1),
          1.217 * lobe(nm, 437.0, 11.8, 36.0) + 0.681 * lobe(nm, 459.0, 26.0, 13.8)};
}

// Spectral radiance of a black body, up to a constant factor.
double planck(double nm, double kelvin) {
  constexpr double kC2 = 1.438776877e7;  // h c / k in nm K
  const double lambda = nm;
  return 1.0 / (std::pow(lambda, 5) * (std::exp(kC2 / (lambda * kelvin)) - 1.0));
}

double srgbEncode(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

std::array<float, 3> blackBodyColour(double kelvin) {
  XYZ sum{0, 0, 0};
  for (double nm = 360; nm <= 830; nm += 1) {
    const XYZ m = colourMatching(nm);
    const double b = planck(nm, kelvin);
    sum.x += b * m.x;
    sum.y += b * m.y;
    sum.z += b * m.z;
  }
  std::array<double, 3> rgb = {
      3.2404542 * sum.x - 1.5371385 * sum.y - 0.4985314 * sum.z,
      -0.9692660 * sum.x + 1.8760108 * sum.y + 0.0415560 * sum.z,
      0.0556434 * sum.x - 0.2040259 * sum.y + 1.0572252 * sum.z,
  };
  const double lowest = std::min({rgb[0], rgb[1], rgb[2]});
  if (lowest < 0) {
    for (double& c : rgb) c -= lowest;
  }
  const double highest = std::max({rgb[0], rgb[1], rgb[2]});
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = static_cast<float>(std::clamp(srgbEncode(rgb[i] / highest), 0.0, 1.0));
  }
  return out;
}

void putFloat(std::vector<unsigned char>& bytes, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::vector<double> temperatures;
  for (int t = 1000; t < 10000; t += 100) temperatures.push_back(t);
  for (int t = 10000; t <= 40000; t += 500) temperatures.push_back(t);

  std::vector<unsigned char> bytes;
  for (double kelvin : temperatures) {
    const auto rgb = blackBodyColour(kelvin);
    putFloat(bytes, static_cast<float>(kelvin));
    for (float c : rgb) putFloat(bytes, c);
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu records\n", temperatures.size());
  return 0;
}
