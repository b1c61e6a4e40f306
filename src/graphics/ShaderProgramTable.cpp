/*
 * Holds a fixed table from program name to the attribute and uniform names of that program, and
 * answers lookups from it. The table is built once, at the first query, and is read-only
 * afterwards, so returned layouts can be kept by reference. The views point at string literals and
 * stay valid for the whole run. Attribute order carries meaning, since a name's position in its
 * list is its location.
 */
#include "graphics/ShaderProgramTable.h"

#include <utility>

namespace halvorn::graphics {
namespace {

using Layout = ShaderProgramLayout;

// One layout for both lit sphere programs gives them equal attribute locations, which SSphere
// relies on to draw both through one vertex array. Giving either its own order would feed
// positions into texture coordinates.
const Layout kSphereLayout{{"Position", "TextureCoord"},
                           {"projectionMatrix", "modelViewMatrix", "normalMatrix", "UserScale",
                            "Sampler", "LightPosition"}};
// There is no texture coordinate here, and SSphere accordingly points only the position for these
// two programs.
const Layout kCubeMapLayout{{"Position"},
                            {"ModelViewMatrix", "ProjectionMatrix", "Sampler", "Color"}};

// The entries copy the two layouts above, which are themselves built during start-up. A first call
// from another file's static initialiser could come before them.
const std::vector<std::pair<std::string_view, Layout>>& table() {
  // Names must match the GLSL exactly, including case and odd spellings: modelViewMatrix and
  // ModelViewMatrix are different uniforms, and a mismatch leaves the location at -1. Position is
  // not always first: in ConstellationPoints the point size has location 0 and the position 1, and
  // in GridLabel the position follows the atlas shift. Reordering an attribute list changes the
  // locations, so it must be checked against vertex arrays shared between programs. The order of
  // uniforms has no such effect.
  static const std::vector<std::pair<std::string_view, Layout>> programs = {
      {"Line", {{"Position"}, {"projectionMatrix", "modelViewMatrix", "Color", "UserScale"}}},
      {"LineForLabel", {{"Position"}, {"modelViewProjectionMatrix", "Color"}}},
      {"ConstellationLines",
       {{"Position"}, {"projectionMatrix", "modelViewMatrix", "UserScale", "OpacityPreMultiply"}}},
      {"ConstellationPoints",
       {{"PointSize", "Position"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "Sampler", "Redness",
         "OpacityPreMultiply", "pointSizePreMultiply"}}},
      {"ConstellationPointsVR",
       {{"Position"},
        {"projectionMatrix", "modelViewMatrix", "Sampler", "Redness", "OpacityPreMultiply",
         "pointSizePreMultiply"}}},
      {"ConstellationPointsPlanetsVR",
       {{"Position", "textureAtlasCoordinates"},
        {"projectionMatrix", "modelViewMatrix", "Sampler", "Redness", "OpacityPreMultiply",
         "pointSizePreMultiply"}}},
      {"Points",
       {{"Position", "PointSize", "Color"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "Sampler", "pointSizePreMultiply"}}},
      {"PointsPulsating",
       {{"Position", "Phase"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "Sampler", "Time",
         "pointSizePreMultiply", "Color"}}},
      {"PointsSimple",
       {{"Position"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "Sampler", "PointSize", "Color"}}},
      {"PointsMilkyWay",
       {{"Position", "PointSize", "Color", "texCoordIn"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "pointSizePreMultiply", "Sampler",
         "SamplerDust"}}},
      {"PointsMilkyWayToTexture",
       {{"texCoordIn", "Position"}, {"modelViewMatrix", "SamplerDust", "cameraPosition"}}},
      {"PointsCluster",
       {{"Position"},
        {"projectionMatrix", "modelViewMatrix", "UserScale", "Sampler", "PointSize"}}},
      {"SparklePoints",
       {{"Position", "Phase", "Color"},
        {"modelViewMatrix", "projectionMatrix", "Time", "UserScale", "Sampler"}}},
      {"Quad",
       {{"Position", "TextureCoord"},
        {"modelViewProjectionMatrix", "Color", "Sampler", "LuminanceTexture"}}},
      {"QuadAlphaTexture",
       {{"Position", "TextureCoord"}, {"modelViewProjectionMatrix", "Color", "Sampler"}}},
      {"QuadMilkyWay",
       {{"Position", "TextureCoord"},
        {"projectionMatrix", "modelViewMatrix", "Sampler", "Opacity"}}},
      {"QuadRays", {{"Position", "TextureCoord"}, {"modelViewProjectionMatrix", "Sampler"}}},
      {"Sphere", kSphereLayout},
      {"SphereAlphaTexture", kSphereLayout},
      {"Saturn",
       {{"Position", "TextureCoord"},
        {"projectionMatrix", "modelViewMatrix", "normalMatrix", "UserScale", "Sampler",
         "SamplerRings", "LightPosition"}}},
      {"Ring",
       {{"Position", "TextureCoord"},
        {"projectionMatrix", "modelViewMatrix", "normalMatrix", "UserScale", "Sampler",
         "SamplerColor", "LightPosition"}}},
      {"SphereTransparent",
       {{"Position", "TextureCoord"},
        {"ModelViewMatrix", "ProjectionMatrix", "Sampler", "Color"}}},
      {"CubeMapTransparent", kCubeMapLayout},
      {"CubeMap", kCubeMapLayout},
      {"GridLabel",
       {{"TextureAtlasShift", "Position", "TextureCoord"},
        {"ModelViewProjectionMatrix", "Sampler", "Color", "TextureAtlasScale"}}},
      {"Earth",
       {{"Position"},
        {"ModelViewMatrix", "ProjectionMatrix", "Sampler", "SamplerNight", "SamplerCloud",
         "LightPosition", "UserScale"}}},
      {"EarthAtmosphere",
       {{"Position"},
        {"ModelViewMatrix", "ProjectionMatrix", "LightPosition", "transparancy", "UserScale"}}},
      {"AsteroidShader",
       {{"orbite", "orbitM", "orbitP", "orbitx", "orbity"},
        {"projectionMatrix", "modelViewMatrix", "Sampler", "UserScale", "Time"}}},
  };
  return programs;
}

}  // namespace

const ShaderProgramLayout& shaderProgramLayout(std::string_view name) {
  // Static because the function returns a reference, which must outlive the call even for an
  // unknown name.
  static const Layout kEmpty;
  // A linear scan is enough for a table this short, and the vector preserves the order that
  // shaderProgramNames reports. If a name were entered twice, the first entry would win.
  for (const auto& [programName, layout] : table()) {
    if (programName == name) return layout;
  }
  return kEmpty;
}

// The list is a new vector on each call, but its views refer to the literals in the table, so they
// may be kept after the list is gone.
std::vector<std::string_view> shaderProgramNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : table()) names.push_back(entry.first);
  return names;
}

}  // namespace halvorn::graphics
