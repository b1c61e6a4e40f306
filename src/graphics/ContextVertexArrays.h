#pragma once

#include <QOpenGLVertexArrayObject>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QOpenGLContext;

namespace halvorn::graphics {

// Vertex array objects of a shared mesh, one set per context: buffers are shared in the group,
// vertex arrays are not. A context's set is made at its first draw and goes with the context.
class ContextVertexArrays {
 public:
  explicit ContextVertexArrays(int count) : count_(count) {}
  ~ContextVertexArrays();
  ContextVertexArrays(const ContextVertexArrays&) = delete;
  ContextVertexArrays& operator=(const ContextVertexArrays&) = delete;

  // Binds vertex array `index` of the current context; `build` runs once per context with it
  // bound, to point its attributes.
  void bind(int index, const std::function<void()>& build);
  // Binds vertex array 0 in the current context.
  void release();
  // How many contexts hold a set now.
  std::size_t contextCount() const { return sets_.size(); }

 private:
  struct Set {
    std::vector<std::unique_ptr<QOpenGLVertexArrayObject>> arrays;
    QMetaObject::Connection contextGoes;
  };
  int count_;
  std::map<QOpenGLContext*, Set> sets_;
};

}  // namespace halvorn::graphics
