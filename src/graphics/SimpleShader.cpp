/*
 * Builds one GLSL program from a pair of bundled source files and answers name lookups for its
 * attributes and uniforms. Names are added first; loadShaders then compiles both stages, binds the
 * attribute locations, links, and replaces the placeholder uniform locations with GL's. Lookups
 * read only the lists held here and never query GL. The build calls GL directly, so a context must
 * be current throughout it.
 */
#include "graphics/SimpleShader.h"

#include <QFile>
#include <algorithm>
#include <vector>

#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"

namespace halvorn::graphics {

int SimpleShader::getAttribute(const std::string& name) const {
  for (const auto& [attribute, location] : attributes_) {
    if (attribute == name) return location;
  }
  return -1;
}

int SimpleShader::getUniform(const std::string& name) const {
  auto found = uniforms_.find(name);
  return found == uniforms_.end() ? -1 : found->second;
}

// The place in the list becomes the location, so a repeated name must not take a slot: adding a,
// b, a gives a 0 and b 1.
void SimpleShader::addAttribute(const std::string& name) {
  if (getAttribute(name) >= 0) return;
  attributes_.emplace_back(name, static_cast<int>(attributes_.size()));
}

void SimpleShader::addUniform(const std::string& name) {
  // The map refuses a duplicate, which keeps each name once in uniformOrder_; that list holds the
  // order of adding, which the sorted map loses.
  if (uniforms_.emplace(name, 0).second) uniformOrder_.push_back(name);
}

bool SimpleShader::loadShaders(const QString& programName, const BundleFolder& bundle) {
  auto& f = gl();
  program_ = GLProgram::make();
  const unsigned program = program_.name();
  unsigned vertexShader = 0;
  unsigned fragmentShader = 0;
  // compileShader leaves a zero name behind when it fails, so only shaders that still exist are
  // deleted here.
  auto fail = [&]() {
    if (vertexShader != 0) f.glDeleteShader(vertexShader);
    if (fragmentShader != 0) f.glDeleteShader(fragmentShader);
    program_.reset();
    return false;
  };

  if (!compileShader(&vertexShader, GL_VERTEX_SHADER,
                     bundle.pathForResource(programName, QStringLiteral("vsh")))) {
    graphicsLog(QStringLiteral("Failed to compile vertex shader %1.").arg(programName));
    return fail();
  }
  if (!compileShader(&fragmentShader, GL_FRAGMENT_SHADER,
                     bundle.pathForResource(programName, QStringLiteral("fsh")))) {
    graphicsLog(QStringLiteral("Failed to compile fragment shader %1.").arg(programName));
    return fail();
  }
  f.glAttachShader(program, vertexShader);
  f.glAttachShader(program, fragmentShader);
  // Bound locations take effect only at the next link, so this loop must stay before linkProgram.
  for (const auto& [attribute, location] : attributes_) {
    f.glBindAttribLocation(program, static_cast<GLuint>(location), attribute.c_str());
  }
  if (!linkProgram(program)) {
    graphicsLog(QStringLiteral("Failed to link program: %1").arg(program));
    return fail();
  }
  for (const std::string& uniform : uniformOrder_) {
    const int location = f.glGetUniformLocation(program, uniform.c_str());
    // GL also gives -1 for a uniform the compiler dropped as unused, so this is logged without
    // failing the load; setting location -1 later does nothing.
    if (location == -1) {
      graphicsLog(QStringLiteral("Error. Cannot find Uniform: %1 in %2.")
                      .arg(QString::fromStdString(uniform), programName));
    }
    uniforms_[uniform] = location;
  }
  // The linked program keeps its own executable, so the shader objects can go; while attached,
  // their deletion would only be deferred.
  f.glDetachShader(program, vertexShader);
  f.glDetachShader(program, fragmentShader);
  f.glDeleteShader(vertexShader);
  f.glDeleteShader(fragmentShader);
  return true;
}

bool SimpleShader::compileShader(unsigned* shader, unsigned type, const QString& path) const {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    if (type == GL_VERTEX_SHADER) {
      graphicsLog(QStringLiteral("Failed to load vertex shader: %1.").arg(path));
    }
    return false;
  }
  const QByteArray source = file.readAll();
  auto& f = gl();
  *shader = f.glCreateShader(type);
  const char* text = source.constData();
  // The null length array makes GL read up to the terminating zero that QByteArray keeps after its
  // data.
  f.glShaderSource(*shader, 1, &text, nullptr);
  f.glCompileShader(*shader);

  GLint logLength = 0;
  f.glGetShaderiv(*shader, GL_INFO_LOG_LENGTH, &logLength);
  // A successful compile can leave warnings too, so the log is read before the status decides.
  if (logLength > 0) {
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    f.glGetShaderInfoLog(*shader, logLength, &logLength, log.data());
    graphicsLog(QStringLiteral("Shader compile log:\n%1").arg(QString::fromUtf8(log.data())));
  }
  GLint status = 0;
  f.glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status == 0) {
    f.glDeleteShader(*shader);
    *shader = 0;
    return false;
  }
  return true;
}

// Failure is only reported, and the program stays with the caller, whose fail() releases it.
bool SimpleShader::linkProgram(unsigned program) const {
  auto& f = gl();
  f.glLinkProgram(program);
  GLint logLength = 0;
  f.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
  if (logLength > 0) {
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    f.glGetProgramInfoLog(program, logLength, &logLength, log.data());
    graphicsLog(QStringLiteral("Program link log:\n%1").arg(QString::fromUtf8(log.data())));
  }
  GLint status = 0;
  f.glGetProgramiv(program, GL_LINK_STATUS, &status);
  return status != 0;
}

bool SimpleShader::validateProgram(unsigned program) const {
  auto& f = gl();
  f.glValidateProgram(program);
  GLint logLength = 0;
  f.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
  if (logLength > 0) {
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    f.glGetProgramInfoLog(program, logLength, &logLength, log.data());
    graphicsLog(QStringLiteral("Program validate log:\n%1").arg(QString::fromUtf8(log.data())));
  }
  GLint status = 0;
  f.glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
  return status != 0;
}

}  // namespace halvorn::graphics
