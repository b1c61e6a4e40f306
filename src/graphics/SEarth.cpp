/*
 * Builds a unit sphere mesh once, from an icosahedron subdivided four times, and draws it both as
 * the globe and, enlarged, as the atmosphere around it. The one instance is created by the first
 * draw, so a GL context has to be current by then, and both uses read the same two buffers. A draw
 * runs from back to front: the far half of the shell, the globe, then the near half, with face
 * culling selecting the half. The shell is blended, so it has to follow whatever should show
 * through it.
 */
#include "graphics/SEarth.h"

#include <cmath>
#include <numbers>

#include "graphics/HalvornSharegroup.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
namespace {

// The sum of two unit vectors already points halfway between them, so normalizing puts the
// midpoint on the sphere without halving first. Opposite vectors would sum to zero, but no edge of
// this mesh joins opposite points.
gl::Vector3 normalizedSum(gl::Vector3 a, gl::Vector3 b) {
  return gl::Vector3Normalize(gl::Vector3Add(a, b));
}

}  // namespace

SEarth::Mesh SEarth::icosahedron() {
  Mesh mesh;
  // The face indices below rely on this order: 0 and 1 are the poles, 2 to 6 the upper ring, 7 to
  // 11 the lower ring. The ring constants are 2/sqrt(5) and 1/sqrt(5), whose squares add up to 1.
  mesh.vertices.push_back({0, 0, 1});
  mesh.vertices.push_back({0, 0, -1});
  const double step = 72 * std::numbers::pi / 180;
  for (int i = 0; i < 5; ++i) {
    const double a = (i + 2) * step;
    mesh.vertices.push_back({static_cast<float>(0.8944272 * std::cos(a)),
                             static_cast<float>(0.8944272 * std::sin(a)), 0.44721356f});
  }
  for (int i = 0; i < 5; ++i) {
    // Five steps make a full turn, so lower vertex i + 7 lies half a step, 36 degrees, past upper
    // vertex i + 2.
    const double a = (i + 7) * step + step / 2;
    mesh.vertices.push_back({static_cast<float>(0.8944272 * std::cos(a)),
                             static_cast<float>(0.8944272 * std::sin(a)), -0.44721356f});
  }
  auto face = [&](int a, int b, int c) {
    mesh.faces.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                          static_cast<std::uint16_t>(c)});
  };
  // The upper ring neighbour of vertex i + 2, wrapping from 6 back to 2.
  auto next = [](int i) { return i == 4 ? 2 : i + 3; };
  for (int i = 0; i < 5; ++i) face(0, i + 2, next(i));
  for (int i = 0; i < 5; ++i) face(i + 7, 1, i == 4 ? 7 : i + 8);
  // The belt between the rings, two faces per step: i = 0 gives 3, 2, 7 and 7, 2, 11. Like the
  // caps, they run counter-clockwise seen from outside, which the culling in the draws depends on.
  for (int i = 0; i < 5; ++i) {
    face(next(i), i + 2, i + 7);
    face(i + 7, i + 2, (i + 4) % 5 + 7);
  }
  return mesh;
}

// Vertices grow from v to v + 3n and faces from n to 4n, so 12 and 20 become 72 and 80, 312 and
// 320, 1272 and 1280, then 5112 and 5120. A sixth pass would reach 81912 vertices, too many for
// 16-bit indices.
SEarth::Mesh SEarth::subdivide(const Mesh& mesh) {
  const std::size_t n = mesh.faces.size();
  const std::size_t v = mesh.vertices.size();
  Mesh out;
  out.vertices = mesh.vertices;
  out.vertices.resize(v + 3 * n);
  out.faces.resize(4 * n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto [r0, r1, r2] = mesh.faces[k];
    const std::size_t c = v + 3 * k;
    out.vertices[c] = normalizedSum(mesh.vertices[r0], mesh.vertices[r1]);
    out.vertices[c + 1] = normalizedSum(mesh.vertices[r2], mesh.vertices[r1]);
    out.vertices[c + 2] = normalizedSum(mesh.vertices[r0], mesh.vertices[r2]);
    const auto c0 = static_cast<std::uint16_t>(c), c1 = static_cast<std::uint16_t>(c + 1),
               c2 = static_cast<std::uint16_t>(c + 2);
    // The centre faces fill the first n slots and the three corner faces of face k follow from n +
    // 3k. All four keep the winding of their parent.
    out.faces[k] = {c0, c1, c2};
    out.faces[n + 3 * k] = {r0, c0, c2};
    out.faces[n + 3 * k + 1] = {r1, c1, c0};
    out.faces[n + 3 * k + 2] = {r2, c2, c1};
  }
  return out;
}

SEarth& SEarth::shared() {
  static SEarth* sEarthSingleton = new SEarth;  // lives as long as the process, as its buffers
  return *sEarthSingleton;
}

SEarth::SEarth() {
  Mesh mesh = icosahedron();
  // The number of passes is tied to kTriangleCount, which sets how many indices the draws read.
  for (int i = 0; i < 4; ++i) mesh = subdivide(mesh);
  vertexBufferSphere_ = staticBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  vertexBufferIndices_ = staticBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.faces);
}

void SEarth::drawAtmosphere(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                            gl::Vector3 lightPosition, float userScale, unsigned culledFace) {
  auto& f = gl();
  f.glCullFace(culledFace);
  f.glEnable(GL_CULL_FACE);
  f.glEnable(GL_BLEND);
  // The shell is tested against depth as the caller has set it up but leaves no depth of its own,
  // so it can't hide what is drawn later.
  f.glDepthMask(GL_FALSE);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const SimpleShader& shader = useProgram("EarthAtmosphere");
  f.glUniform3f(shader.getUniform("LightPosition"), lightPosition.x, lightPosition.y,
                lightPosition.z);
  f.glUniform1f(shader.getUniform("transparancy"), 0.25f);
  f.glUniform1f(shader.getUniform("UserScale"), userScale);
  setMatrixUniform(shader, "ModelViewMatrix", gl::Matrix4Scale(modelView, 1.1f, 1.1f, 1.1f));
  setMatrixUniform(shader, "ProjectionMatrix", projection);
  arrays_.bind(kAtmosphere, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vertexBufferSphere_);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertexBufferIndices_);
    pointAttribute(shader, "Position", 3, 12, 0);
  });
  f.glDrawElements(GL_TRIANGLES, 3 * kTriangleCount, GL_UNSIGNED_SHORT, nullptr);
  arrays_.release();
  f.glDisable(GL_BLEND);
  f.glDepthMask(GL_TRUE);
  f.glDisable(GL_CULL_FACE);
}

void SEarth::drawEarthWithModelViewMatrix(const gl::Matrix4& modelView,
                                          const gl::Matrix4& projection, gl::Vector3 lightPosition,
                                          float userScale) {
  SEarth& earth = shared();
  auto& f = gl();
  earth.drawAtmosphere(modelView, projection, lightPosition, userScale, GL_FRONT);

  // The shell pass has selected GL_FRONT and ended by disabling culling, so both settings are made
  // again.
  f.glCullFace(GL_BACK);
  f.glEnable(GL_CULL_FACE);
  const SimpleShader& shader = useProgram("Earth");
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1i(shader.getUniform("SamplerNight"), 1);
  f.glUniform1i(shader.getUniform("SamplerCloud"), 2);
  HalvornSharegroup& textures = HalvornSharegroup::defaultSharegroup();
  // Unit 0 comes last so that it is the active unit again for the unbinding below and for later
  // code.
  f.glActiveTexture(GL_TEXTURE2);
  textures.bindTextureForCubeMap(QStringLiteral("cube_cloud.png"));
  f.glActiveTexture(GL_TEXTURE1);
  textures.bindTextureForCubeMap(QStringLiteral("cube_night.png"));
  f.glActiveTexture(GL_TEXTURE0);
  textures.bindTextureForCubeMap(QStringLiteral("cube_world.png"));
  f.glUniform3f(shader.getUniform("LightPosition"), lightPosition.x, lightPosition.y,
                lightPosition.z);
  // The surface's own lighting does not brighten with distance as the small discs do.
  f.glUniform1f(shader.getUniform("UserScale"), 1.0f);
  setMatrixUniform(shader, "ModelViewMatrix", modelView);
  setMatrixUniform(shader, "ProjectionMatrix", projection);
  earth.arrays_.bind(kEarth, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, earth.vertexBufferSphere_);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, earth.vertexBufferIndices_);
    pointAttribute(shader, "Position", 3, 12, 0);
  });
  f.glDrawElements(GL_TRIANGLES, 3 * kTriangleCount, GL_UNSIGNED_SHORT, nullptr);
  earth.arrays_.release();
  f.glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  f.glDisable(GL_CULL_FACE);

  earth.drawAtmosphere(modelView, projection, lightPosition, userScale, GL_BACK);
}

}  // namespace halvorn::graphics
