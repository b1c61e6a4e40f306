#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "graphics/GLObject.h"

namespace halvorn::graphics {

class BundleFolder;

// One named GLSL program with the attribute locations it was bound with and the uniform
// locations GL gave it. Made and owned by SimpleShaderManager; used on the main thread with a
// context of the shared group current.
class SimpleShader {
 public:
  SimpleShader() = default;
  SimpleShader(const SimpleShader&) = delete;
  SimpleShader& operator=(const SimpleShader&) = delete;

  // The GL program name; 0 when the program failed to build.
  unsigned program() const { return program_.name(); }

  // The location of an attribute or uniform of the program's list. A name outside the list
  // gives -1, which GL ignores, so that a mistyped name cannot write to location 0.
  int getAttribute(const std::string& name) const;
  int getUniform(const std::string& name) const;

  // Extend the lists before loadShaders: an attribute's location is its place in the order of
  // adding; a uniform's location is 0 until the program links.
  void addAttribute(const std::string& name);
  void addUniform(const std::string& name);

  // Compiles "<name>.vsh" and "<name>.fsh" from the bundle, binds the attributes, links and
  // looks the uniforms up. Returns whether the program linked; failures are logged.
  bool loadShaders(const QString& programName, const BundleFolder& bundle);

  // Validates against the current GL state; logs a non-empty validation log.
  bool validateProgram(unsigned program) const;

 private:
  bool compileShader(unsigned* shader, unsigned type, const QString& path) const;
  bool linkProgram(unsigned program) const;

  GLProgram program_;
  std::vector<std::pair<std::string, int>> attributes_;  // in location order
  std::map<std::string, int> uniforms_;
  std::vector<std::string> uniformOrder_;
};

}  // namespace halvorn::graphics
