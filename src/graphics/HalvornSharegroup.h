#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "graphics/Bundle.h"
#include "graphics/Texture2D.h"

class QOffscreenSurface;
class QOpenGLContext;
class QThread;

namespace halvorn::graphics {

// The group of GL ES 2 contexts that every ES 2 view draws in, and its texture caches: file
// textures and cube maps by file name, text textures and label textures by their text. Drawing
// code asks for a texture by name each frame and gets the GL name back; file textures load
// synchronously at first use (or in the background on request), texts always in the background
// on a second context of the group, one at a time. Everything but the background loading runs
// on the main thread.
class HalvornSharegroup : public QObject {
  Q_OBJECT

 public:
  explicit HalvornSharegroup(BundleFolder bundle = BundleFolder(), bool isTablet = true,
                             QObject* parent = nullptr);
  ~HalvornSharegroup() override;

  // The process-wide group, made on first use and kept until the process ends.
  static HalvornSharegroup& defaultSharegroup();

  // The context the group is rooted in: Qt's global share context when the application has one
  // (every QOpenGLWidget then shares with it), else a context of the group's own. Null when no
  // ES 2 context can be made (tried again at the next call).
  QOpenGLContext* getFirstContext();
  // Sets the group's own first context aside (where there is no global share context and no first
  // context yet): GL views made from now on share with it, and it is made on a thread of its own
  // once startFirstContext() is called, or as soon as something waits for it. Main thread, once
  // the application object and the bundle's root are set.
  void reserveFirstContext();
  // Makes the reserved first context on its own thread, where it has not started: the GL driver
  // loads there, first for the fixed-function display, so that it never loads on two threads at
  // once, while the main thread goes on. Whatever uses the group's contexts waits for it, and so
  // does the showing of every GL view. Nothing without a reserved one.
  void startFirstContext();
  // Returns once a first context set aside for its own thread is made, starting it where it has
  // not started; at once without one.
  void waitForFirstContext();
  // The context a new GL view shares with, without waiting: the first context, the one being made
  // on its own thread (made before any view is shown), else getFirstContext().
  QOpenGLContext* shareContextForView();
  // A new context in the group (the caller owns it), or null without a first context.
  std::unique_ptr<QOpenGLContext> getNewContext();

  // Each binds on the active texture unit and returns the GL name (0 when there is none).
  unsigned bindTexture(const QString& fileName);
  unsigned bindTextureForCubeMap(const QString& setName);
  unsigned asynchronouslyBindTexture(const QString& fileName);  // binds nothing while loading
  unsigned bindTextureWithString(const QString& text);
  unsigned bindTextureWithString(const QString& text, QSizeF size, float fontSize = 16);
  unsigned bindTextureForLabel(const QString& text);

  // The lookups behind the binds: GL names without binding.
  unsigned getTexture(const QString& fileName);
  unsigned getTextureForCubeMap(const QString& setName);
  unsigned asynchronouslyGetTexture(const QString& fileName);
  unsigned asynchronouslyGetTextureForCubeMap(const QString& setName);
  unsigned getTextureWithString(const QString& text, QSizeF size, float fontSize);
  unsigned getTextureForLabel(const QString& text);

  // Runs `work` on the group's background thread with its context current (finished before
  // `done`), after the loads queued before it, then `done` on the main thread. For GL objects
  // that are costly to make (programs) and must not hold up a frame. False, and nothing runs,
  // when the group has no context.
  bool runInBackground(std::function<void()> work, std::function<void()> done);

  // Empties every cache and cancels the queued loads that have not started; each texture is
  // made again at its next request. Connected to the application's memory warning.
  void didReceiveMemoryWarning();

  // The box of a label texture: 512 x 64 on a tablet, 256 x 32 on a phone. Label textures made
  // before a change keep their box until the caches are emptied.
  QSizeF labelBox() const;
  void setTablet(bool tablet) { isTablet_ = tablet; }

  // What the caches hold, for the views that need a texture's size and for tests.
  const Texture2D* cachedTexture(const QString& fileName) const;
  const Texture2D* cachedTextureWithString(const QString& text) const;
  const Texture2D* cachedLabelTexture(const QString& text) const;
  int queuedOperations() const { return queuedOperations_.load(); }
  bool isLoading(const QString& key) const;

 signals:
  // A background load stored its texture (main thread).
  void textureDelivered(const QString& key);

 private:
  class ContextScope;
  using Maker = std::function<std::unique_ptr<Texture2D>()>;
  using Cache = std::map<QString, std::unique_ptr<Texture2D>>;

  QOpenGLContext* housekeepingContext();
  bool startQueue();
  // Cancels what is queued, waits for the operation under way and ends the queue's thread.
  void stopQueue();
  void queueOperation(Maker make, Cache* cache, QStringList* loadingList, const QString& key);
  void deliver(Cache* cache, QStringList* loadingList, const QString& key,
               std::shared_ptr<std::unique_ptr<Texture2D>> texture);
  QImage namedImage(const QString& fileName) const;

  BundleFolder bundle_;
  bool isTablet_;
  QOpenGLContext* firstContext_ = nullptr;
  std::unique_ptr<QOpenGLContext> ownFirstContext_;
  // Being made on firstContextThread_; one that failed stays, for the views that were given it.
  std::unique_ptr<QOpenGLContext> pendingFirstContext_;
  std::unique_ptr<QOpenGLContext> failedFirstContext_;
  QThread* firstContextThread_ = nullptr;
  bool queueStarted_ = false;
  std::unique_ptr<QOpenGLContext> mainContext_;
  std::unique_ptr<QOffscreenSurface> mainSurface_;
  std::unique_ptr<QOpenGLContext> queueContext_;
  std::unique_ptr<QOffscreenSurface> queueSurface_;
  QThread* queueThread_ = nullptr;
  QObject* queueReceiver_ = nullptr;
  std::atomic<int> generation_{0};
  std::atomic<int> queuedOperations_{0};

  Cache textures_;
  // File textures and cube maps whose pictures would not load: asked for again every frame, they
  // are neither read nor reported again.
  std::set<QString> unloadable_;
  QStringList texturesLoading_;
  Cache texturesWithString_;
  QStringList texturesWithStringLoading_;
  Cache texturesForLabel_;
  QStringList texturesForLabelLoading_;
};

}  // namespace halvorn::graphics
