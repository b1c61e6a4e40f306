/*
 * Generates GLSL from the program table, writes it as .vsh and .fsh files into a temporary bundle
 * folder, and checks which programs SimpleShaderManager builds, caches and logs from them. The
 * generated vertex sources use what they declare, so an attribute or uniform location that comes
 * out wrong points at the manager or the table rather than at the source. The failure tests leave
 * a file out, break one, or skip a uniform, then count log lines to show that a failed build is
 * cached like a good one. The last two tests turn to the shipped bundle and need its shaders to
 * build without complaints.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/ShaderProgramTable.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

// GLSL types of the names the program table uses.
std::string attributeType(std::string_view name) {
  if (name == "Position") return "vec3";
  if (name == "Color") return "vec4";
  if (name == "TextureCoord" || name == "texCoordIn" || name == "TextureAtlasShift" ||
      name == "textureAtlasCoordinates")
    return "vec2";
  // A name not listed above, PointSize for one, is declared as a float, so a vector attribute
  // added to the table needs its own case here.
  return "float";
}

// The order of the tests matters: normalMatrix also contains "Matrix" and would come out as mat4
// if the exact match did not run first. The rfind call with position 0 is a prefix test.
std::string uniformType(std::string_view name) {
  if (name == "normalMatrix") return "mat3";
  if (name.find("Matrix") != std::string_view::npos) return "mat4";
  if (name.rfind("Sampler", 0) == 0) return "sampler2D";
  if (name == "Color") return "vec4";
  if (name == "LightPosition" || name == "cameraPosition") return "vec3";
  if (name == "TextureAtlasScale") return "vec2";
  if (name == "LuminanceTexture") return "int";
  return "float";
}

// A vertex source declaring and using every name of the layout, except `skippedUniform`.
std::string vertexSourceFor(const ShaderProgramLayout& layout,
                            std::string_view skippedUniform = {}) {
  // Each declared name adds something to s, and s ends up in gl_Position. Without that chain the
  // GLSL compiler may drop an unused name, and its location would be -1.
  std::string declarations, uses = "  float s = 0.0;\n";
  for (std::string_view a : layout.attributes) {
    const std::string type = attributeType(a), name(a);
    declarations += "attribute " + type + " " + name + ";\n";
    // s is a float, so a vector contributes just its x: Position gives "s += Position.x;" while
    // PointSize gives "s += PointSize;".
    uses += type == "float" ? "  s += " + name + ";\n" : "  s += " + name + ".x;\n";
  }
  for (std::string_view u : layout.uniforms) {
    // The skipped uniform is neither declared nor used, so the source still compiles but the
    // linked program has no location for it.
    if (u == skippedUniform) continue;
    const std::string type = uniformType(u), name(u);
    declarations += "uniform " + type + " " + name + ";\n";
    if (type == "sampler2D") {
      // A vertex shader has no derivatives to choose a mipmap level from, so the level is given
      // explicitly as 0.0.
      uses += "  s += texture2DLod(" + name + ", vec2(0.5), 0.0).r;\n";
    } else if (type == "mat4" || type == "mat3") {
      uses += "  s += " + name + "[0][0];\n";
    } else if (type == "float") {
      uses += "  s += " + name + ";\n";
    } else if (type == "int") {
      // GLSL ES 1.00 does not convert int to float implicitly, so the sum needs the cast.
      uses += "  s += float(" + name + ");\n";
    } else {
      uses += "  s += " + name + ".x;\n";
    }
  }
  return declarations + "void main() {\n" + uses + "  gl_Position = vec4(s);\n}\n";
}

// It reads no varyings, so it links with any generated vertex source. The precision line is needed
// because GLSL ES fragment shaders have no default precision for floats.
const char* kFragmentSource =
    "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";

class ShaderCacheTest : public test::GLTest {
 protected:
  // Opening with WriteOnly truncates, so a second write replaces the file. The QFile closes on
  // return, which puts the text on disk before a manager reads it. A failed ASSERT leaves this
  // helper only; the calling test carries on.
  void write(const QString& fileName, const std::string& text) {
    QFile file(QDir(bundle.path()).filePath(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  void writeProgram(std::string_view name, std::string_view skippedUniform = {}) {
    const QString program = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    write(program + ".vsh", vertexSourceFor(shaderProgramLayout(name), skippedUniform));
    write(program + ".fsh", kFragmentSource);
  }
  QTemporaryDir bundle;
};

TEST_F(ShaderCacheTest, EveryProgramBindsItsAttributesInTableOrder) {
  for (std::string_view name : shaderProgramNames()) writeProgram(name);
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  auto& f = gl();
  for (std::string_view name : shaderProgramNames()) {
    const QString program = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const SimpleShader& shader = manager.shaderWithName(program);
    // Stops here on a failed build, because the location queries below need a linked program.
    ASSERT_NE(shader.program(), 0u) << name;
    const ShaderProgramLayout& layout = shaderProgramLayout(name);
    for (std::size_t i = 0; i < layout.attributes.size(); ++i) {
      const std::string attribute(layout.attributes[i]);
      // The index in the table is the expected location: for Points, Position is 0, PointSize 1
      // and Color 2. The shader's own record and GL's answer are checked separately, so neither
      // can drift from the other.
      EXPECT_EQ(shader.getAttribute(attribute), static_cast<int>(i)) << name << " " << attribute;
      EXPECT_EQ(f.glGetAttribLocation(shader.program(), attribute.c_str()), static_cast<int>(i))
          << name << " " << attribute;
    }
    for (std::string_view uniform : layout.uniforms) {
      const std::string u(uniform);
      EXPECT_EQ(shader.getUniform(u), f.glGetUniformLocation(shader.program(), u.c_str()))
          << name << " " << u;
      // The comparison above would also hold if both sides were -1; this rules that out.
      EXPECT_GE(shader.getUniform(u), 0) << name << " " << u;
    }
  }
  EXPECT_TRUE(logged().filter("Error").isEmpty()) << logged().join("\n").toStdString();
}

TEST_F(ShaderCacheTest, TableOrderOfTheTrickyPrograms) {
  // Attribute order decides the bound locations, so moving an entry in the table changes the
  // location that vertex data must be sent to.
  EXPECT_EQ(shaderProgramLayout("Points").attributes,
            (std::vector<std::string_view>{"Position", "PointSize", "Color"}));
  EXPECT_EQ(shaderProgramLayout("ConstellationPoints").attributes.front(), "PointSize");
  EXPECT_EQ(shaderProgramLayout("PointsMilkyWayToTexture").attributes.front(), "texCoordIn");
  EXPECT_EQ(shaderProgramLayout("GridLabel").attributes.front(), "TextureAtlasShift");
  EXPECT_TRUE(shaderProgramLayout("points").attributes.empty());  // names are exact
  // Adding or removing a program in the table means changing this count too.
  EXPECT_EQ(shaderProgramNames().size(), 28u);
}

TEST_F(ShaderCacheTest, AProgramIsMadeOnceAndTheSamePairGivesTwoProgramsUnderTwoNames) {
  writeProgram("Points");
  writeProgram("Sphere");
  writeProgram("SphereAlphaTexture");
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  SimpleShader& first = manager.shaderWithName("Points");
  SimpleShader& second = manager.shaderWithName("Points");
  // Equal addresses show that the second request returned the cached object instead of building
  // another.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(manager.cachedCount(), 1u);
  // The cache goes by name, so each name owns a separate GL program. Uniform values belong to a
  // program, so setting one on Sphere leaves SphereAlphaTexture as it was.
  EXPECT_NE(manager.shaderWithName("Sphere").program(),
            manager.shaderWithName("SphereAlphaTexture").program());
}

TEST_F(ShaderCacheTest, AMissingFragmentSourceFailsOnceAndStaysCached) {
  // With the vertex source in place, the first stage can succeed and the failure has to come from
  // the fragment stage.
  write("Points.vsh", vertexSourceFor(shaderProgramLayout("Points")));
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  SimpleShader& shader = manager.shaderWithName("Points");
  EXPECT_EQ(shader.program(), 0u);
  EXPECT_EQ(countLogged("Failed to compile fragment shader Points."), 1);
  // Zero is also a valid uniform location in GL, so a caller can recognise a failed build by
  // program() but not by this value.
  EXPECT_EQ(shader.getUniform("projectionMatrix"), 0);  // never looked up
  writeProgram("Points");                               // not retried even once the sources exist
  EXPECT_EQ(&manager.shaderWithName("Points"), &shader);
  EXPECT_EQ(shader.program(), 0u);
  EXPECT_EQ(countLogged("Failed to compile fragment shader Points."), 1);
}

TEST_F(ShaderCacheTest, AMissingVertexSourceAndAnUnknownNameAreLoggedFailures) {
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  const SimpleShader& unknown = manager.shaderWithName("NoSuchProgram");
  EXPECT_EQ(unknown.program(), 0u);
  // A file that cannot be read leaves two messages: one for the load and one for the compile step
  // that follows from it.
  EXPECT_EQ(countLogged("Failed to compile vertex shader NoSuchProgram."), 1);
  EXPECT_EQ(logged().filter("Failed to load vertex shader").size(), 1);
  // A name outside the program's list gives -1 even when the build failed, unlike the listed
  // uniform of a failed program, which gives 0.
  EXPECT_EQ(unknown.getAttribute("Position"), -1);
}

TEST_F(ShaderCacheTest, ABrokenSourceLogsItsCompileLogAndGivesProgramZero) {
  // gl_Position is a vec4, so assigning a vec3 is a type error. The file loads, and the failure
  // comes from the compiler together with its log.
  write("Line.vsh", "attribute vec3 Position;\nvoid main() { gl_Position = Position; }\n");
  write("Line.fsh", kFragmentSource);
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  EXPECT_EQ(manager.shaderWithName("Line").program(), 0u);
  EXPECT_EQ(logged().filter("Shader compile log:").size(), 1);
  EXPECT_EQ(countLogged("Failed to compile vertex shader Line."), 1);
}

TEST_F(ShaderCacheTest, NamesOutsideTheListGiveMinusOneSoGLIgnoresThem) {
  writeProgram("Quad", "LuminanceTexture");
  SimpleShaderManager manager{BundleFolder(bundle.path())};
  const SimpleShader& quad = manager.shaderWithName("Quad");
  ASSERT_NE(quad.program(), 0u);
  EXPECT_EQ(quad.getUniform("NotAUniform"), -1);
  EXPECT_EQ(quad.getAttribute("NotAnAttribute"), -1);
  // Listed but absent from the linked program: logged once with the program's name.
  EXPECT_EQ(quad.getUniform("LuminanceTexture"), -1);
  EXPECT_EQ(countLogged("Error. Cannot find Uniform: LuminanceTexture in Quad."), 1);
  // The missing uniform is reported while the program is built, so a repeated request served from
  // the cache adds no second line.
  manager.shaderWithName("Quad");
  EXPECT_EQ(countLogged("Error. Cannot find Uniform: LuminanceTexture in Quad."), 1);
}

TEST_F(ShaderCacheTest, TheBundleProgramsOfTheMilkyWayBuildCleanly) {
  SimpleShaderManager manager;
  for (const char* name : {"PointsMilkyWay", "PointsMilkyWayToTexture", "QuadMilkyWay"}) {
    EXPECT_NE(manager.shaderWithName(name).program(), 0u) << name;
  }
  // Stricter than filtering for errors: any logged line fails the test, even one from a program
  // that did build.
  EXPECT_TRUE(logged().isEmpty()) << logged().join("\n").toStdString();
}

// A uniform that the drawing code sets but the GLSL compiler dropped is logged at every first use:
// each program of the bundle uses every uniform of its table.
TEST_F(ShaderCacheTest, EveryBundleProgramKeepsTheUniformsItIsGiven) {
  SimpleShaderManager manager;
  int built = 0;
  for (std::string_view name : shaderProgramNames()) {
    const QString program = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Nothing asks for the programs the bundle does not ship.
    if (!QFile::exists(QDir(HALVORN_BUNDLE_DIR).filePath("shaders/" + program + ".vsh"))) continue;
    EXPECT_NE(manager.shaderWithName(program).program(), 0u) << name;
    ++built;
  }
  // Guards against a loop that skips everything and passes without testing: at least 21 of the 28
  // listed names must have a vertex source in the bundle.
  EXPECT_GT(built, 20);
  EXPECT_TRUE(logged().filter("Cannot find Uniform").isEmpty())
      << logged().filter("Cannot find Uniform").join("\n").toStdString();
}

}  // namespace
}  // namespace halvorn::graphics
