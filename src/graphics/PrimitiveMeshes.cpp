/*
 * Generates the vertices and indices of a textured sphere, a unit quad, and a coordinate grid with
 * its labels, and places and fades labels for a given view. The label builder and gridLabelRanges
 * depend on each other: the ranges are fixed offsets into the order in which the labels are
 * appended. The remaining functions are pure calculations without shared state.
 */
#include "graphics/PrimitiveMeshes.h"

#include <cmath>

namespace halvorn::graphics {
namespace {

constexpr float kRingStep = 0.20943952f;    // pi / 15
constexpr float kAzimuthStep = 0.2026834f;  // 2 pi / 31
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The grid frame: polar angle from +z, azimuth from +y towards -x.
gl::Vector3 onSphere(double thetaDegrees, double phiDegrees) {
  const double t = thetaDegrees * kDegree, p = phiDegrees * kDegree;
  return {static_cast<float>(-std::sin(p) * std::sin(t)),
          static_cast<float>(std::cos(p) * std::sin(t)), static_cast<float>(std::cos(t))};
}

// The equator point at psi degrees: +y at 0, +x at 90.
gl::Vector3 equator(double psiDegrees) {
  const double p = psiDegrees * kDegree;
  return {static_cast<float>(std::sin(p)), static_cast<float>(std::cos(p)), 0};
}

// `lift` degrees above the equator point.
gl::Vector3 raised(double psiDegrees, double liftDegrees) {
  const gl::Vector3 e = equator(psiDegrees);
  const float c = static_cast<float>(std::cos(liftDegrees * kDegree));
  return {e.x * c, e.y * c, static_cast<float>(std::sin(liftDegrees * kDegree))};
}

struct Corner {
  gl::Vector3 p;
  float u, v;
};

void addLabel(std::vector<GridLabelVertex>& out, int cell, const Corner& c0, const Corner& c1,
              const Corner& c2, const Corner& c4) {
  const float su = static_cast<float>(cell % 8) * 0.125f;
  const float sv = static_cast<float>(cell / 8) * 0.0625f;
  for (const Corner* c : {&c0, &c1, &c2, &c0, &c4, &c2}) {
    out.push_back({c->p.x, c->p.y, c->p.z, c->u, c->v, su, sv});
  }
}

}  // namespace

std::vector<MeshVertex> sphereVertices() {
  std::vector<MeshVertex> vertices;
  vertices.reserve(kSphereRings * kSphereRingVertices);
  for (int i = 0; i < kSphereRings; ++i) {
    const float theta = static_cast<float>(i) * kRingStep;
    for (int j = 0; j < kSphereRingVertices; ++j) {
      const float phi = static_cast<float>(j) * kAzimuthStep;
      // At theta 0 all vertices of the ring share the pole's position and differ only in u. Column
      // 31 would come back to the azimuth of column 0 with u = 1 instead of 0.
      vertices.push_back({-std::sin(phi) * std::sin(theta), std::sin(theta) * std::cos(phi),
                          std::cos(theta), phi / (2 * gl::kPi), theta / gl::kPi});
    }
  }
  return vertices;
}

std::vector<std::uint16_t> sphereIndices() {
  std::vector<std::uint16_t> indices;
  indices.reserve(kSphereIndexCount);
  for (int i = 0; i + 1 < kSphereRings; ++i) {
    for (int j = 0; j < kSphereRingVertices; ++j) {
      // Pairs alternate between a ring and the next, in triangle strip order: with N vertices a
      // ring, the first band starts 0, N, 1, N + 1. Indices are 16 bits wide, which limits the
      // mesh to 65536 vertices.
      indices.push_back(static_cast<std::uint16_t>(kSphereRingVertices * i + j));
      indices.push_back(static_cast<std::uint16_t>(kSphereRingVertices * (i + 1) + j));
    }
  }
  return indices;
}

std::array<MeshVertex, 4> unitQuad() {
  // Left pair first, then right pair, so the four corners fill the square as a triangle strip.
  return {{{-0.5f, -0.5f, 0, 0, 0},
           {-0.5f, 0.5f, 0, 0, 1},
           {0.5f, -0.5f, 0, 1, 0},
           {0.5f, 0.5f, 0, 1, 1}}};
}

std::vector<gl::Vector3> gridLineVertices() {
  std::vector<gl::Vector3> lines;
  lines.reserve(kGridLineVertexCount);
  // Circles of latitude every 15 degrees, with k = 6 the equator. The poles, k = 0 and 12, are
  // left out because their circles shrink to a point. This gives 11 * 120 * 2 = 2640 vertices.
  for (int k = 1; k <= 11; ++k) {
    for (int j = 0; j < 120; ++j) {
      lines.push_back(onSphere(15.0 * k, 3.0 * j));
      lines.push_back(onSphere(15.0 * k, 3.0 * (j + 1)));
    }
  }
  // The polar angle runs through all 360 degrees, so each pass draws a full great circle and 12 of
  // them make 24 meridians. They add 12 * 120 * 2 = 2880 vertices.
  for (int m = 0; m < 12; ++m) {
    const double phi = 90.0 + 15.0 * m;
    for (int j = 1; j <= 120; ++j) {
      lines.push_back(onSphere(3.0 * (j - 1), phi));
      lines.push_back(onSphere(3.0 * j, phi));
    }
  }
  return lines;
}

std::vector<GridLabelVertex> gridLabelVertices() {
  std::vector<GridLabelVertex> out;
  out.reserve(kGridLabelVertexCount);
  const auto meridianPoint = [](double a, double across) {
    const double c = std::cos(a * kDegree);
    return gl::Vector3{static_cast<float>(c * std::cos(across * kDegree)),
                       static_cast<float>(-c * std::sin(across * kDegree)),
                       static_cast<float>(std::sin(a * kDegree))};
  };
  // Latitudes on the meridian through +x.
  const int latitudes[] = {-60, -30, 30, 60};
  // The cell follows from the latitude: -60 takes cell 3 and 30 takes cell 12. These 4 labels fill
  // vertices 0 to 23.
  for (int a : latitudes) {
    addLabel(out, (a + 90) / 10, {meridianPoint(a, 0), 0, 1}, {meridianPoint(a + 3, 0), 0, 0},
             {meridianPoint(a + 3, 6), 1, 0}, {meridianPoint(a, 6), 1, 1});
  }
  // Hours along the equator, rising and falling.
  const auto upright = [&out](int cell, double psi) {
    // u grows with the lift, so the texture's horizontal axis runs up the sphere, 6 degrees long
    // and 3 wide.
    addLabel(out, cell, {equator(psi), 0, 0}, {raised(psi, 6), 1, 0}, {raised(psi + 3, 6), 1, 1},
             {equator(psi + 3), 0, 1});
  };
  // Vertices 24 to 95, then 96 to 167 for the falling series; gridLabelRanges relies on this
  // order.
  for (int m = 0; m < 12; ++m) upright(9 + 3 * m, 90.0 + 30.0 * m);
  for (int m = 0; m < 12; ++m) upright(45 + 2 * m, 90.0 - 30.0 * m);
  // The four horizon directions.
  for (int m = 0; m < 4; ++m) {
    // Starting 3 degrees early centres the 6 degree label on its direction: 87 to 93 lies around
    // +x.
    const double alpha = 87.0 + 90.0 * m;
    const gl::Vector3 d0 = equator(alpha);
    const gl::Vector3 d6 = equator(alpha + 6);
    const gl::Vector3 up0 = raised(alpha, 3);
    const gl::Vector3 up6 = raised(alpha + 6, 3);
    addLabel(out, 69 + m, {d0, 0, 1}, {up0, 0, 0}, {up6, 1, 0}, {d6, 1, 1});
  }
  return out;
}

// Each range is a first vertex and a count. Type 0 takes the latitudes and the rising series, type
// 1 skips from the latitudes to the falling series at 96, and type 2 takes the horizon labels.
// Other types give no ranges.
std::vector<VertexRange> gridLabelRanges(int type) {
  switch (type) {
    case 0:
      return {{0, 96}};
    case 1:
      return {{0, 24}, {96, 72}};
    case 2:
      return {{168, 24}};
    default:
      return {};
  }
}

float labelOpacity(float distance, float userScale) {
  // Opacity peaks at 1 where distance is half of userScale and reaches 0 a factor of e nearer or
  // farther; past that it is negative. At distance equal to userScale it is about 0.52. A zero
  // distance makes the logarithm infinite and returns 0.
  const float l = std::log(distance / (userScale / 2));
  const float opacity = 1 - l * l;
  if (!std::isfinite(opacity)) return 0;
  return std::min(opacity, 1.0f);
}

gl::Matrix4 labelModelMatrix(const gl::Matrix4& modelView, gl::Vector3 position, float userScale) {
  // Only the point goes through modelView. The result is built from its eye-space position,
  // without the view's rotation, so the label keeps facing the viewer.
  gl::Vector4 e = gl::Matrix4MultiplyVector4(modelView, {position.x, position.y, position.z, 1});
  if (e.w != 0) e = {e.x / e.w, e.y / e.w, e.z / e.w, 1};
  gl::Matrix4 m = gl::Matrix4MakeTranslation(e.x, e.y, e.z);
  m = gl::Matrix4Scale(m, userScale, -userScale / 8, -userScale);
  return gl::Matrix4Translate(m, 0.6f, 0.1f, 0);
}

}  // namespace halvorn::graphics
