/*
 * Looks GL programs up by name in a map and builds a missing one from its entry in the layout
 * table. A request through shaderWithName builds and caches in one step; a program made ahead with
 * build enters the same map through adopt.
 */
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

std::unique_ptr<SimpleShader> SimpleShaderManager::build(const QString& name) const {
  auto shader = std::make_unique<SimpleShader>();
  const std::string key = name.toStdString();
  const ShaderProgramLayout& layout = shaderProgramLayout(key);
  for (std::string_view uniform : layout.uniforms) shader->addUniform(std::string(uniform));
  for (std::string_view attribute : layout.attributes) {
    shader->addAttribute(std::string(attribute));
  }
  shader->loadShaders(name, bundle_);  // a failed program is cached all the same
  return shader;
}

std::unique_ptr<SimpleShader> SimpleShaderManager::adopt(const QString& name,
                                                         std::unique_ptr<SimpleShader> shader) {
  // A null shader comes back as null too, so a null answer alone does not prove that a program was
  // taken.
  if (shader == nullptr || has(name)) return shader;
  shaderCache_.emplace(name, std::move(shader));
  return nullptr;
}

SimpleShader& SimpleShaderManager::shaderWithName(const QString& name) {
  auto found = shaderCache_.find(name);
  if (found != shaderCache_.end()) return *found->second;
  auto shader = build(name);
  // Bound before the move empties the pointer; the object stays where it is on the heap, so later
  // insertions leave the reference valid.
  SimpleShader& result = *shader;
  shaderCache_.emplace(name, std::move(shader));
  return result;
}

}  // namespace halvorn::graphics
