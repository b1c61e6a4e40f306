#include "graphics/SimpleShaderManager.h"

#include <string>

#include "graphics/ShaderProgramTable.h"

namespace halvorn::graphics {

SimpleShaderManager::SimpleShaderManager(BundleFolder bundle) : bundle_(std::move(bundle)) {}

SimpleShaderManager& SimpleShaderManager::shared() {
  // Lives until the process ends: its programs belong to the share group of every GL view.
  static auto* manager = new SimpleShaderManager();
  return *manager;
}

SimpleShader& SimpleShaderManager::getSimpleShaderWithName(const QString& name) {
  return shared().shaderWithName(name);
}

SimpleShader& SimpleShaderManager::shaderWithName(const QString& name) {
  auto found = shaderCache_.find(name);
  if (found != shaderCache_.end()) return *found->second;

  auto shader = std::make_unique<SimpleShader>();
  const std::string key = name.toStdString();
  const ShaderProgramLayout& layout = shaderProgramLayout(key);
  for (std::string_view uniform : layout.uniforms) shader->addUniform(std::string(uniform));
  for (std::string_view attribute : layout.attributes) {
    shader->addAttribute(std::string(attribute));
  }
  shader->loadShaders(name, bundle_);  // a failed program is cached all the same
  SimpleShader& result = *shader;
  shaderCache_.emplace(name, std::move(shader));
  return result;
}

}  // namespace halvorn::graphics
