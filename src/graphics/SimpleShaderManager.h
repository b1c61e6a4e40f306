#pragma once

#include <QString>
#include <map>
#include <memory>

#include "graphics/Bundle.h"
#include "graphics/SimpleShader.h"

namespace halvorn::graphics {

// Named shader programs, each compiled once per process at its first request and kept, linked
// or failed, for good: a failure is logged once and never retried. Main thread only.
class SimpleShaderManager {
 public:
  explicit SimpleShaderManager(BundleFolder bundle = BundleFolder());

  // The process-wide manager's program of that name (made on the first call).
  static SimpleShader& getSimpleShaderWithName(const QString& name);
  static SimpleShaderManager& shared();

  // This manager's program of that name; the reference stays valid as long as the manager.
  SimpleShader& shaderWithName(const QString& name);

  // A program of that name built with the current context (on any thread); the manager can
  // adopt it on the main thread afterwards.
  std::unique_ptr<SimpleShader> build(const QString& name) const;
  // Takes a program built elsewhere unless one of that name is already cached; answers the
  // program it did not take.
  std::unique_ptr<SimpleShader> adopt(const QString& name, std::unique_ptr<SimpleShader> shader);
  bool has(const QString& name) const { return shaderCache_.count(name) != 0; }

  std::size_t cachedCount() const { return shaderCache_.size(); }

 private:
  BundleFolder bundle_;
  std::map<QString, std::unique_ptr<SimpleShader>> shaderCache_;
};

}  // namespace halvorn::graphics
