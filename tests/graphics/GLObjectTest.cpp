// GL object owners delete their names in their own context, whichever is current, and leave
// them alone once that context is gone.

#define EGL_NO_X11
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <QtGui/qopenglcontext_platform.h>
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

#include "graphics/GLFunctions.h"
#include "graphics/GLObject.h"
#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Extensions.h"
#include "graphics/es1/Es1Objects.h"

namespace halvorn::graphics {
namespace {

enum class Api { Es2, Es1 };

const char* apiName(Api api) { return api == Api::Es2 ? "Es2" : "Es1"; }

// A context of either kind, current on this thread when asked; on the EGL display both share.
class TestContext {
 public:
  virtual ~TestContext() = default;
  virtual bool makeCurrent() = 0;
  // Current as far as EGL and (for Qt's) Qt's own record tell.
  virtual bool isCurrent() const = 0;
  // A buffer with contents in this context (current), the way a neighbour's objects are made.
  virtual unsigned neighbourBuffer() = 0;
  virtual bool isBuffer(unsigned name) = 0;
};

class QtTestContext final : public TestContext {
 public:
  QtTestContext() {
    context_.create();
    surface_.setFormat(context_.format());
    surface_.create();
  }
  bool makeCurrent() override { return context_.makeCurrent(&surface_); }
  bool isCurrent() const override {
    auto* egl = context_.nativeInterface<QNativeInterface::QEGLContext>();
    return QOpenGLContext::currentContext() == &context_ && egl != nullptr &&
           egl->nativeContext() == eglGetCurrentContext();
  }
  unsigned neighbourBuffer() override {
    GLuint name = 0;
    gl().glGenBuffers(1, &name);
    gl().glBindBuffer(GL_ARRAY_BUFFER, name);
    gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
    return name;
  }
  bool isBuffer(unsigned name) override { return gl().glIsBuffer(name) == GL_TRUE; }

 private:
  QOpenGLContext context_;
  QOffscreenSurface surface_;
};

class Es1TestContext final : public TestContext {
 public:
  Es1TestContext() : context_(es1::Es1Context::create()) {}
  bool makeCurrent() override { return context_ != nullptr && context_->makeCurrent(); }
  bool isCurrent() const override { return context_ != nullptr && context_->isCurrent(); }
  unsigned neighbourBuffer() override {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return name;
  }
  bool isBuffer(unsigned name) override { return glIsBuffer(name) == GL_TRUE; }

 private:
  std::unique_ptr<es1::Es1Context> context_;
};

std::unique_ptr<TestContext> makeContext(Api api) {
  if (api == Api::Es2) return std::make_unique<QtTestContext>();
  return std::make_unique<Es1TestContext>();
}

// The ES 1 framebuffer-object queries, which the ES 1 library does not export.
GLboolean es1IsFramebuffer(GLuint name) {
  static const auto query =
      reinterpret_cast<PFNGLISFRAMEBUFFEROESPROC>(eglGetProcAddress("glIsFramebufferOES"));
  return query(name);
}
GLboolean es1IsRenderbuffer(GLuint name) {
  static const auto query =
      reinterpret_cast<PFNGLISRENDERBUFFEROESPROC>(eglGetProcAddress("glIsRenderbufferOES"));
  return query(name);
}

// One kind of owned object: how it is made (and bound once, so that GL knows it) in the current
// context of its API, and how that context is asked whether the name still names one.
struct ObjectCase {
  const char* label;
  Api api;
  const char* kind;
  std::function<GLObject()> make;
  std::function<bool(unsigned)> exists;
};

std::ostream& operator<<(std::ostream& out, const ObjectCase& c) { return out << c.label; }

const ObjectCase kObjectCases[] = {
    {"Es2Buffer", Api::Es2, "buffer",
     [] {
       GLBuffer buffer = GLBuffer::make();
       gl().glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
       gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
       return GLObject(std::move(buffer));
     },
     [](unsigned name) { return gl().glIsBuffer(name) == GL_TRUE; }},
    {"Es2VertexArray", Api::Es2, "vertex array",
     [] {
       GLVertexArray array = GLVertexArray::make();
       gl().glBindVertexArray(array.name());
       gl().glBindVertexArray(0);
       return GLObject(std::move(array));
     },
     [](unsigned name) { return gl().glIsVertexArray(name) == GL_TRUE; }},
    {"Es2Framebuffer", Api::Es2, "framebuffer",
     [] {
       GLFramebuffer framebuffer = GLFramebuffer::make();
       gl().glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name());
       gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
       return GLObject(std::move(framebuffer));
     },
     [](unsigned name) { return gl().glIsFramebuffer(name) == GL_TRUE; }},
    {"Es2Renderbuffer", Api::Es2, "renderbuffer",
     [] {
       GLRenderbuffer renderbuffer = GLRenderbuffer::make();
       gl().glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.name());
       gl().glBindRenderbuffer(GL_RENDERBUFFER, 0);
       return GLObject(std::move(renderbuffer));
     },
     [](unsigned name) { return gl().glIsRenderbuffer(name) == GL_TRUE; }},
    {"Es2Program", Api::Es2, "program", [] { return GLObject(GLProgram::make()); },
     [](unsigned name) { return gl().glIsProgram(name) == GL_TRUE; }},
    {"Es2Texture", Api::Es2, "texture",
     [] {
       GLTexture texture = GLTexture::make();
       gl().glBindTexture(GL_TEXTURE_2D, texture.name());
       gl().glBindTexture(GL_TEXTURE_2D, 0);
       return GLObject(std::move(texture));
     },
     [](unsigned name) { return gl().glIsTexture(name) == GL_TRUE; }},
    {"Es1Buffer", Api::Es1, "buffer",
     [] {
       GLBuffer buffer = es1::makeEs1Buffer();
       glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
       glBindBuffer(GL_ARRAY_BUFFER, 0);
       return GLObject(std::move(buffer));
     },
     [](unsigned name) { return glIsBuffer(name) == GL_TRUE; }},
    {"Es1Framebuffer", Api::Es1, "framebuffer",
     [] {
       GLFramebuffer framebuffer = es1::makeEs1Framebuffer();
       es1::es1Extensions().bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer.name());
       es1::es1Extensions().bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
       return GLObject(std::move(framebuffer));
     },
     [](unsigned name) { return es1IsFramebuffer(name) == GL_TRUE; }},
    {"Es1Renderbuffer", Api::Es1, "renderbuffer",
     [] {
       GLRenderbuffer renderbuffer = es1::makeEs1Renderbuffer();
       es1::es1Extensions().bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer.name());
       es1::es1Extensions().bindRenderbuffer(GL_RENDERBUFFER_OES, 0);
       return GLObject(std::move(renderbuffer));
     },
     [](unsigned name) { return es1IsRenderbuffer(name) == GL_TRUE; }},
    {"Es1Texture", Api::Es1, "texture",
     [] {
       GLTexture texture = es1::makeEs1Texture();
       glBindTexture(GL_TEXTURE_2D, texture.name());
       glBindTexture(GL_TEXTURE_2D, 0);
       return GLObject(std::move(texture));
     },
     [](unsigned name) { return glIsTexture(name) == GL_TRUE; }},
};

class GLObjectTest : public ::testing::TestWithParam<std::tuple<ObjectCase, Api>> {
 protected:
  void SetUp() override {
    previousSink_ = setGraphicsLogSink([this](const QString& line) { logged_ << line; });
  }
  void TearDown() override {
    setGraphicsLogSink(previousSink_);
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current != nullptr) current->doneCurrent();
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }

  QStringList logged_;

 private:
  GraphicsLogSink previousSink_;
};

// Deleted while another context (of either kind) is current: gone from its own context, the
// other context's object of the same number untouched and that context current again after.
TEST_P(GLObjectTest, IsDeletedInItsOwnContextWhileAnotherIsCurrent) {
  const auto& [object, otherApi] = GetParam();
  auto owning = makeContext(object.api);
  ASSERT_TRUE(owning->makeCurrent());
  GLObject owned = object.make();
  const unsigned name = owned.name();
  ASSERT_NE(name, 0u);
  ASSERT_TRUE(object.exists(name));

  auto other = makeContext(otherApi);
  ASSERT_TRUE(other->makeCurrent());
  const unsigned neighbour = other->neighbourBuffer();
  ASSERT_TRUE(other->isBuffer(neighbour));

  owned.reset();
  EXPECT_EQ(owned.name(), 0u);
  EXPECT_TRUE(other->isCurrent());
  EXPECT_TRUE(other->isBuffer(neighbour));
  ASSERT_TRUE(owning->makeCurrent());
  EXPECT_FALSE(object.exists(name)) << object.kind << " " << name << " still exists";
  EXPECT_TRUE(logged_.isEmpty()) << logged_.join(u'\n').toStdString();
}

// Once its context is gone the name is left alone (nothing is called in the context current
// then, whose object may have the same number) and a line says so.
TEST_P(GLObjectTest, OfAGoneContextIsLoggedAndLeftAlone) {
  const auto& [object, otherApi] = GetParam();
  auto owning = makeContext(object.api);
  ASSERT_TRUE(owning->makeCurrent());
  GLObject owned = object.make();
  const unsigned name = owned.name();
  ASSERT_NE(name, 0u);
  owning.reset();

  auto other = makeContext(otherApi);
  ASSERT_TRUE(other->makeCurrent());
  const unsigned neighbour = other->neighbourBuffer();

  owned.reset();
  EXPECT_TRUE(other->isCurrent());
  EXPECT_TRUE(other->isBuffer(neighbour));
  EXPECT_EQ(logged_, QStringList{QStringLiteral("GL %1 %2 not deleted: its context is gone")
                                     .arg(QLatin1String(object.kind))
                                     .arg(name)});
}

INSTANTIATE_TEST_SUITE_P(Kinds, GLObjectTest,
                         ::testing::Combine(::testing::ValuesIn(kObjectCases),
                                            ::testing::Values(Api::Es2, Api::Es1)),
                         [](const auto& named) {
                           return std::string(std::get<0>(named.param).label) + "BesideAn" +
                                  apiName(std::get<1>(named.param));
                         });

class GLObjectWithNoneCurrentTest : public ::testing::TestWithParam<ObjectCase> {};

// Deleted with no context current (a tear-down after the views let go of theirs): made current
// for the call, deleted, and the thread left with none current again.
TEST_P(GLObjectWithNoneCurrentTest, IsDeletedInItsOwnContextAndNoneIsCurrentAfter) {
  const ObjectCase& object = GetParam();
  auto owning = makeContext(object.api);
  ASSERT_TRUE(owning->makeCurrent());
  GLObject owned = object.make();
  const unsigned name = owned.name();
  ASSERT_TRUE(object.exists(name));
  if (QOpenGLContext::currentContext() != nullptr) QOpenGLContext::currentContext()->doneCurrent();
  eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  ASSERT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

  owned.reset();
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
  ASSERT_TRUE(owning->makeCurrent());
  EXPECT_FALSE(object.exists(name)) << object.kind << " " << name << " still exists";
  if (QOpenGLContext::currentContext() != nullptr) QOpenGLContext::currentContext()->doneCurrent();
  eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GLObjectWithNoneCurrentTest, ::testing::ValuesIn(kObjectCases),
                         [](const auto& named) { return std::string(named.param.label); });

// A buffer is the share group's: with its own context gone it is deleted in one of the group's
// that lives.
TEST(GLObjectShareGroup, BufferOfAGoneContextIsDeletedInAContextOfItsGroup) {
  QOpenGLContext first;
  ASSERT_TRUE(first.create());
  QOpenGLContext second;
  second.setShareContext(&first);
  ASSERT_TRUE(second.create());
  QOffscreenSurface surface;
  surface.setFormat(first.format());
  surface.create();

  auto owning = std::make_unique<QOpenGLContext>();
  owning->setShareContext(&first);
  ASSERT_TRUE(owning->create());
  ASSERT_TRUE(owning->makeCurrent(&surface));
  GLBuffer buffer = GLBuffer::make();
  gl().glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
  gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
  const unsigned name = buffer.name();
  owning.reset();

  ASSERT_TRUE(second.makeCurrent(&surface));
  ASSERT_TRUE(gl().glIsBuffer(name));
  buffer.reset();
  EXPECT_FALSE(gl().glIsBuffer(name));
  EXPECT_EQ(QOpenGLContext::currentContext(), &second);
  second.doneCurrent();
}

}  // namespace
}  // namespace halvorn::graphics
