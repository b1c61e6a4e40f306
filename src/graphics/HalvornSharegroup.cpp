/*
 * Keeps GL textures in three caches and shares them among the contexts of one group. A missing
 * texture is made at once under a ContextScope, or its key goes on a loading list, the caller gets
 * 0 and the work is posted to a worker thread, whose result comes back through deliver() on the
 * main thread. The worker and its context start with the first successful getFirstContext(). The
 * caches and loading lists have no lock because only main-thread code touches them; the worker is
 * handed copies of its inputs and shares atomic counters.
 */
#include "graphics/HalvornSharegroup.h"

#include <QCoreApplication>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>
#include <exception>

#include "graphics/BundleImage.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/MemoryWarning.h"
#include "graphics/NamedFont.h"
#include "graphics/es1/Es1Context.h"

namespace halvorn::graphics {

// Makes a context of the group current for the caches' own GL work when the calling code has
// none current (or one of another group), and puts the caller's context back afterwards.
class HalvornSharegroup::ContextScope {
 public:
  explicit ContextScope(HalvornSharegroup& group) {
    QOpenGLContext* first = group.getFirstContext();
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (first == nullptr) return;
    // Textures belong to the share group, so any context of it will do: a caller already in one
    // keeps it and pays for no switch.
    if (current != nullptr && current->shareGroup() == first->shareGroup()) {
      usable_ = true;
      return;
    }
    previous_ = current;
    previousSurface_ = current != nullptr ? current->surface() : nullptr;
    // housekeepingContext() also makes mainSurface_, so it has to run before the next line reads
    // the surface.
    QOpenGLContext* own = group.housekeepingContext();
    usable_ = own != nullptr && own->makeCurrent(group.mainSurface_.get());
    switched_ = usable_;
  }
  ~ContextScope() {
    if (!switched_) return;
    if (previous_ != nullptr && previousSurface_ != nullptr) {
      previous_->makeCurrent(previousSurface_);
    } else if (QOpenGLContext* current = QOpenGLContext::currentContext()) {
      current->doneCurrent();
    }
  }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;
  bool usable() const { return usable_; }

 private:
  QOpenGLContext* previous_ = nullptr;
  QSurface* previousSurface_ = nullptr;
  bool usable_ = false;
  bool switched_ = false;
};

namespace {

// Binds on the caller's context; a caller without one (a preload outside any view) binds nothing.
void bindIfCurrent(unsigned target, unsigned name) {
  if (QOpenGLContext::currentContext() != nullptr) gl().glBindTexture(target, name);
}

unsigned nameOf(const std::map<QString, std::unique_ptr<Texture2D>>& cache, const QString& key) {
  auto found = cache.find(key);
  return found == cache.end() ? 0 : found->second->name();
}

}  // namespace

HalvornSharegroup::HalvornSharegroup(BundleFolder bundle, bool isTablet, QObject* parent)
    : QObject(parent), bundle_(std::move(bundle)), isTablet_(isTablet) {
  connect(&MemoryWarning::instance(), &MemoryWarning::received, this,
          &HalvornSharegroup::didReceiveMemoryWarning);
}

HalvornSharegroup::~HalvornSharegroup() {
  // Order matters: the context thread is joined first, since it works on a context this object
  // owns, then the worker, and only then do the textures go, with a context of the group current.
  waitForFirstContext();
  stopQueue();
  // A group that never made a context holds no textures: asking for its first context here
  // would make one, and start a texture queue that nothing stops.
  if (firstContext_ != nullptr) {
    ContextScope scope(*this);
    textures_.clear();
    texturesWithString_.clear();
    texturesForLabel_.clear();
  }
}

HalvornSharegroup& HalvornSharegroup::defaultSharegroup() {
  // The process-wide group outlives the application object, but its queue's thread must not:
  // an operation still running when the process exits meets Qt already torn down.
  static auto* group = [] {
    // Never deleted, so its destructor does not run at exit; the post routine, run while
    // QCoreApplication is torn down, ends both threads instead.
    auto* made = new HalvornSharegroup();
    qAddPostRoutine([] {
      defaultSharegroup().waitForFirstContext();
      defaultSharegroup().stopQueue();
    });
    return made;
  }();
  return *group;
}

void HalvornSharegroup::stopQueue() {
  // A stopped queue stays stopped: nothing asks for its first context to start it again.
  queueStarted_ = true;
  // Loads still queued compare this number with the one they were posted under and skip their
  // work, which shortens the wait below.
  generation_.fetch_add(1);
  if (queueThread_ == nullptr) return;
  queueThread_->quit();
  queueThread_->wait();
  // The receiver lives on the worker thread, so it may be deleted from here only once that thread
  // has ended; calls still posted to it go with it.
  delete queueReceiver_;
  delete queueThread_;
  queueReceiver_ = nullptr;
  queueThread_ = nullptr;
}

QOpenGLContext* HalvornSharegroup::getFirstContext() {
  waitForFirstContext();
  // True once the queue was started or stopped. After a stop without a first context this returns
  // null and makes none.
  if (queueStarted_) return firstContext_;
  if (firstContext_ == nullptr) {
    if (QOpenGLContext* global = QOpenGLContext::globalShareContext()) {
      firstContext_ = global;
    } else {
      auto own = std::make_unique<QOpenGLContext>();
      own->setFormat(QSurfaceFormat::defaultFormat());
      if (!own->create()) return nullptr;
      ownFirstContext_ = std::move(own);
      firstContext_ = ownFirstContext_.get();
    }
  }
  // Before the queue starts: its context is made through here.
  queueStarted_ = true;
  startQueue();
  return firstContext_;
}

// Only prepares: create() runs when the thread is started. The lambda holds a bare pointer, which
// stays valid because pendingFirstContext_ is not released until waitForFirstContext() has joined
// the thread.
void HalvornSharegroup::reserveFirstContext() {
  if (firstContext_ != nullptr || firstContextThread_ != nullptr ||
      QOpenGLContext::globalShareContext() != nullptr) {
    return;
  }
  pendingFirstContext_ = std::make_unique<QOpenGLContext>();
  QOpenGLContext* context = pendingFirstContext_.get();
  context->setFormat(QSurfaceFormat::defaultFormat());
  QThread* mainThread = QThread::currentThread();
  firstContextThread_ = QThread::create([context, mainThread] {
    es1::Es1Context::prepareDisplay();
    context->create();
    // Made here, used on the main thread: the context and the group it founded go there.
    if (QOpenGLContext::currentContext() == context) context->doneCurrent();
    // An object can be pushed to another thread only from the one it lives on, so both moves must
    // happen here, before this thread ends.
    if (QOpenGLContextGroup* group = context->shareGroup()) group->moveToThread(mainThread);
    context->moveToThread(mainThread);
  });
  firstContextThread_->setObjectName(QStringLiteral("first GL context"));
  context->moveToThread(firstContextThread_);
}

void HalvornSharegroup::startFirstContext() {
  if (firstContextThread_ != nullptr && !firstContextThread_->isRunning() &&
      !firstContextThread_->isFinished()) {
    firstContextThread_->start();
  }
}

void HalvornSharegroup::waitForFirstContext() {
  if (firstContextThread_ == nullptr) return;
  // Waiting on a thread that was never started returns at once, which would leave the context not
  // yet created.
  startFirstContext();
  firstContextThread_->wait();
  delete firstContextThread_;
  firstContextThread_ = nullptr;
  if (pendingFirstContext_->isValid()) {
    // The owner changes but the context keeps its address, so views that took the pointer from
    // shareContextForView() still share with the same object.
    ownFirstContext_ = std::move(pendingFirstContext_);
    firstContext_ = ownFirstContext_.get();
  } else {
    // The next getFirstContext() tries again, as it would have without the thread.
    failedFirstContext_ = std::move(pendingFirstContext_);
  }
}

QOpenGLContext* HalvornSharegroup::shareContextForView() {
  if (firstContext_ != nullptr) return firstContext_;
  // This context may not be created yet. That works because ShowWatch waits for it before a view's
  // container is shown.
  if (pendingFirstContext_ != nullptr) return pendingFirstContext_.get();
  return getFirstContext();
}

std::unique_ptr<QOpenGLContext> HalvornSharegroup::getNewContext() {
  QOpenGLContext* first = getFirstContext();
  if (first == nullptr) return nullptr;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(first->format());
  context->setShareContext(first);
  if (!context->create()) return nullptr;
  return context;
}

QOpenGLContext* HalvornSharegroup::housekeepingContext() {
  // Made at first need and kept, with its surface, for later scopes. A failure is not remembered,
  // so the next scope tries again.
  if (mainContext_ == nullptr) {
    mainContext_ = getNewContext();
    if (mainContext_ == nullptr) return nullptr;
    mainSurface_ = std::make_unique<QOffscreenSurface>();
    mainSurface_->setFormat(mainContext_->format());
    mainSurface_->create();
  }
  return mainContext_.get();
}

bool HalvornSharegroup::startQueue() {
  queueContext_ = getNewContext();
  if (queueContext_ == nullptr) return false;
  queueSurface_ = std::make_unique<QOffscreenSurface>();
  queueSurface_->setFormat(queueContext_->format());
  // The surface is created here because Qt wants that done on the main thread, where some
  // platforms back it with a window. Only the context moves to the worker: makeCurrent() must be
  // called on the thread the context lives on.
  queueSurface_->create();
  queueThread_ = new QThread();
  queueThread_->setObjectName(QStringLiteral("texture queue"));
  // Calls posted to this object run on its thread, one after another in posting order; that is the
  // whole queue.
  queueReceiver_ = new QObject();
  queueReceiver_->moveToThread(queueThread_);
  queueContext_->moveToThread(queueThread_);
  queueThread_->start();
  return true;
}

QImage HalvornSharegroup::namedImage(const QString& fileName) const {
  return textureImageFromFile(bundle_.pathForFile(fileName));
}

// ---- synchronous file textures and cube maps ----

unsigned HalvornSharegroup::getTexture(const QString& fileName) {
  if (unsigned name = nameOf(textures_, fileName)) return name;
  if (unloadable_.count(fileName) != 0) return 0;
  ContextScope scope(*this);
  std::unique_ptr<Texture2D> texture;
  // Whether making the texture throws or gives null, the failure branch below runs. A file that
  // fails on the first frame is logged and put in unloadable_; on the second frame the test above
  // returns 0 without reading or logging.
  if (scope.usable()) {
    try {
      texture = Texture2D::fromImage(namedImage(fileName));
    } catch (const TextureError& error) {
      graphicsLog(QString::fromLatin1(error.what()));
    }
  }
  if (texture == nullptr) {
    graphicsLog(QStringLiteral("Error while loading texture from file %1.").arg(fileName));
    // Without a usable context the pictures were never tried: a later call tries again.
    if (scope.usable()) unloadable_.insert(fileName);
    return 0;
  }
  const unsigned name = texture->name();
  textures_[fileName] = std::move(texture);
  return name;
}

unsigned HalvornSharegroup::getTextureForCubeMap(const QString& setName) {
  if (unsigned name = nameOf(textures_, setName)) return name;
  if (unloadable_.count(setName) != 0) return 0;
  ContextScope scope(*this);
  std::unique_ptr<Texture2D> texture;
  if (scope.usable()) {
    std::vector<QImage> faces;
    for (int face = 0; face < 6; ++face) {
      // For a set named sky.png this asks for 0_sky.png up to 5_sky.png; the position in the
      // vector is the face number.
      faces.push_back(namedImage(QStringLiteral("%1_%2").arg(face).arg(setName)));
    }
    try {
      texture = Texture2D::cubeMap(faces);
    } catch (const TextureError& error) {
      graphicsLog(QString::fromLatin1(error.what()));
    }
  }
  if (texture == nullptr) {
    graphicsLog(QStringLiteral("Error while loading texture from file %1.").arg(setName));
    // Without a usable context the pictures were never tried: a later call tries again.
    if (scope.usable()) unloadable_.insert(setName);
    return 0;
  }
  const unsigned name = texture->name();
  textures_[setName] = std::move(texture);
  return name;
}

unsigned HalvornSharegroup::bindTexture(const QString& fileName) {
  const unsigned name = getTexture(fileName);
  bindIfCurrent(GL_TEXTURE_2D, name);
  return name;
}

unsigned HalvornSharegroup::bindTextureForCubeMap(const QString& setName) {
  const unsigned name = getTextureForCubeMap(setName);
  bindIfCurrent(GL_TEXTURE_CUBE_MAP, name);
  return name;
}

// ---- background loads ----

unsigned HalvornSharegroup::asynchronouslyGetTexture(const QString& fileName) {
  if (unsigned name = nameOf(textures_, fileName)) return name;
  // Keeps a texture asked for every frame from being queued every frame. Only deliver() and a
  // memory warning take keys off the list, so a load that failed stays listed and later calls
  // return 0 without another try.
  if (texturesLoading_.contains(fileName)) return 0;
  texturesLoading_.append(fileName);
  const QString path = bundle_.pathForFile(fileName);
  queueOperation([path] { return Texture2D::fromImage(textureImageFromFile(path)); }, &textures_,
                 &texturesLoading_, fileName);
  return 0;
}

unsigned HalvornSharegroup::asynchronouslyGetTextureForCubeMap(const QString& setName) {
  if (unsigned name = nameOf(textures_, setName)) return name;
  if (texturesLoading_.contains(setName)) return 0;
  texturesLoading_.append(setName);
  std::vector<QString> paths;
  for (int face = 0; face < 6; ++face) {
    paths.push_back(bundle_.pathForFile(QStringLiteral("%1_%2").arg(face).arg(setName)));
  }
  queueOperation(
      [paths] {
        std::vector<QImage> faces;
        // A face without a path becomes a null image rather than being left out, so the vector
        // always has six entries in face order.
        for (const QString& path : paths) faces.push_back(path.isEmpty() ? QImage() : QImage(path));
        return Texture2D::cubeMap(faces);
      },
      &textures_, &texturesLoading_, setName);
  return 0;
}

unsigned HalvornSharegroup::asynchronouslyBindTexture(const QString& fileName) {
  const unsigned name = asynchronouslyGetTexture(fileName);
  if (name != 0) bindIfCurrent(GL_TEXTURE_2D, name);
  return name;
}

unsigned HalvornSharegroup::getTextureWithString(const QString& text, QSizeF size, float fontSize) {
  // The text alone is the key: once "Go" was made at 256 x 128, a request for "Go" at 512 x 64
  // gets that same texture until the cache is emptied.
  if (unsigned name = nameOf(texturesWithString_, text)) return name;
  if (texturesWithStringLoading_.contains(text)) return 0;
  texturesWithStringLoading_.append(text);
  queueOperation(
      [text, size, fontSize] {
        return Texture2D::fromString(text, size, Qt::AlignLeft, kTextFontName, fontSize);
      },
      &texturesWithString_, &texturesWithStringLoading_, text);
  return 0;
}

unsigned HalvornSharegroup::bindTextureWithString(const QString& text) {
  return bindTextureWithString(text, QSizeF(256, 128), 16);
}

unsigned HalvornSharegroup::bindTextureWithString(const QString& text, QSizeF size,
                                                  float fontSize) {
  const unsigned name = getTextureWithString(text, size, fontSize);
  bindIfCurrent(GL_TEXTURE_2D, name);
  return name;
}

QSizeF HalvornSharegroup::labelBox() const { return isTablet_ ? QSizeF(512, 64) : QSizeF(256, 32); }

unsigned HalvornSharegroup::getTextureForLabel(const QString& text) {
  if (unsigned name = nameOf(texturesForLabel_, text)) return name;
  if (texturesForLabelLoading_.contains(text)) return 0;
  texturesForLabelLoading_.append(text);
  // Worked out now and captured by value, so a later setTablet() does not change a label already
  // queued.
  const QSizeF box = labelBox();
  queueOperation(
      [text, box] { return Texture2D::fromString(text, box, Qt::AlignLeft, kTextFontName, 16); },
      &texturesForLabel_, &texturesForLabelLoading_, text);
  return 0;
}

unsigned HalvornSharegroup::bindTextureForLabel(const QString& text) {
  const unsigned name = getTextureForLabel(text);
  bindIfCurrent(GL_TEXTURE_2D, name);
  return name;
}

void HalvornSharegroup::queueOperation(Maker make, Cache* cache, QStringList* loadingList,
                                       const QString& key) {
  if (queueThread_ == nullptr) getFirstContext();
  if (queueThread_ == nullptr) return;  // no context group: the key stays loading
  // Say this is 0 and a memory warning raises the counter to 1 before the operation starts: 0
  // differs from 1 and the load is skipped. The test is made only at the start, so a load already
  // under way is still delivered into the emptied cache.
  const int generation = generation_.load();
  queuedOperations_.fetch_add(1);
  QOpenGLContext* context = queueContext_.get();
  QOffscreenSurface* surface = queueSurface_.get();
  QMetaObject::invokeMethod(
      queueReceiver_,
      [this, make = std::move(make), cache, loadingList, key, generation, context, surface] {
        // Cancelled by a memory warning before it started.
        if (generation != generation_.load()) {
          queuedOperations_.fetch_sub(1);
          return;
        }
        // The shared_ptr lets the capture be copied while the texture inside keeps one owner. It
        // stays null when makeCurrent() fails or the maker throws, and then nothing is delivered.
        auto texture = std::make_shared<std::unique_ptr<Texture2D>>();
        if (context->makeCurrent(surface)) {
          try {
            *texture = make();
          } catch (const std::exception& error) {
            graphicsLog(QString::fromLatin1(error.what()));
          }
          // The texture is handed over only once the GL has finished making it: a flush alone
          // would let the main thread's context sample a texture still being uploaded.
          gl().glFinish();
          context->doneCurrent();
        }
        if (*texture != nullptr) {
          QMetaObject::invokeMethod(
              this,
              [this, cache, loadingList, key, texture] {
                deliver(cache, loadingList, key, texture);
              },
              Qt::QueuedConnection);
        }
        // Delivery has only been posted by now, so the count can reach 0 before the main thread
        // has stored the texture.
        queuedOperations_.fetch_sub(1);
      },
      Qt::QueuedConnection);
}

bool HalvornSharegroup::runInBackground(std::function<void()> work, std::function<void()> done) {
  if (queueThread_ == nullptr) getFirstContext();
  if (queueThread_ == nullptr) return false;
  // Counted like a load but posted without a generation, so a memory warning does not cancel it.
  queuedOperations_.fetch_add(1);
  QOpenGLContext* context = queueContext_.get();
  QOffscreenSurface* surface = queueSurface_.get();
  QMetaObject::invokeMethod(
      queueReceiver_,
      [this, work = std::move(work), done = std::move(done), context, surface]() mutable {
        if (context->makeCurrent(surface)) {
          work();
          gl().glFinish();
          context->doneCurrent();
        }
        // Posted to this object so that it runs on the main thread. Moving it out of the capture
        // is what needs the lambda to be mutable.
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
        queuedOperations_.fetch_sub(1);
      },
      Qt::QueuedConnection);
  return true;
}

// An entry is replaced when getTexture() loaded the same file while its background load was under
// way. The earlier GL name is then deleted with its texture, so callers look names up again rather
// than keep them.
void HalvornSharegroup::deliver(Cache* cache, QStringList* loadingList, const QString& key,
                                std::shared_ptr<std::unique_ptr<Texture2D>> texture) {
  ContextScope scope(*this);  // a replaced texture is deleted in the group
  (*cache)[key] = std::move(*texture);
  // Done before the signal, so that a slot finds the texture cached and its key off this list.
  loadingList->removeAll(key);
  emit textureDelivered(key);
}

void HalvornSharegroup::didReceiveMemoryWarning() {
  ContextScope scope(*this);
  generation_.fetch_add(1);
  // The loading lists must go too: cancelled loads never reach deliver(), and a key left behind
  // would keep answering 0 without being queued again. unloadable_ is kept, so pictures that
  // failed are not tried again.
  texturesLoading_.clear();
  textures_.clear();
  texturesWithStringLoading_.clear();
  texturesWithString_.clear();
  texturesForLabelLoading_.clear();
  texturesForLabel_.clear();
}

// Finds cube maps too, by set name, as they share this cache. The pointer is borrowed and ends
// when the cache is emptied or the entry replaced.
const Texture2D* HalvornSharegroup::cachedTexture(const QString& fileName) const {
  auto found = textures_.find(fileName);
  return found == textures_.end() ? nullptr : found->second.get();
}

const Texture2D* HalvornSharegroup::cachedTextureWithString(const QString& text) const {
  auto found = texturesWithString_.find(text);
  return found == texturesWithString_.end() ? nullptr : found->second.get();
}

const Texture2D* HalvornSharegroup::cachedLabelTexture(const QString& text) const {
  auto found = texturesForLabel_.find(text);
  return found == texturesForLabel_.end() ? nullptr : found->second.get();
}

// Looks through all three lists, so a file name and a text spelled alike are not told apart.
bool HalvornSharegroup::isLoading(const QString& key) const {
  return texturesLoading_.contains(key) || texturesWithStringLoading_.contains(key) ||
         texturesForLabelLoading_.contains(key);
}

}  // namespace halvorn::graphics
