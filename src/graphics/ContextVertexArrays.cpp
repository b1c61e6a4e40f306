/*
 * Keeps a lazily filled set of vertex arrays for each GL context. bind finds or makes the current
 * context's set, then builds or rebinds the requested array; a signal from the context erases its
 * set.
 */
#include "graphics/ContextVertexArrays.h"

#include <QOpenGLContext>

namespace halvorn::graphics {

ContextVertexArrays::~ContextVertexArrays() {
  // A context can outlive this object, and its handler captures `this`, so the connection must not
  // remain.
  for (auto& entry : sets_) QObject::disconnect(entry.second.contextGoes);
}

void ContextVertexArrays::bind(int index, const std::function<void()>& build) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  auto it = sets_.find(context);
  if (it == sets_.end()) {
    it = sets_.emplace(context, Set{}).first;
    // The slots start null, and each array is created when its index is first bound.
    it->second.arrays.resize(static_cast<std::size_t>(count_));
    // The arrays die with their context; a later context at the same address starts afresh.
    it->second.contextGoes = QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context,
                                              [this, context] { sets_.erase(context); });
  }
  auto& array = it->second.arrays[static_cast<std::size_t>(index)];
  if (!array) {
    array = std::make_unique<QOpenGLVertexArrayObject>();
    array->create();
    array->bind();
    build();
    return;
  }
  array->bind();
}

}  // namespace halvorn::graphics

namespace halvorn::graphics {

void ContextVertexArrays::release() {
  const auto it = sets_.find(QOpenGLContext::currentContext());
  if (it == sets_.end()) return;
  for (const auto& array : it->second.arrays) {
    if (array) {
      // Releasing one array binds 0 for the whole context, so the first existing one is enough.
      array->release();
      return;
    }
  }
}

}  // namespace halvorn::graphics
