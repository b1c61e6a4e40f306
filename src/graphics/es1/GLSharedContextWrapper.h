#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "graphics/Bundle.h"
#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn::graphics::es1 {

// Tells that the preload has ended. Emitted on the preload's thread: receivers on the main
// thread get it queued there.
class PreloadSignal : public QObject {
  Q_OBJECT
 signals:
  void preloaded();
};

// The ES 1 context whose share group every fixed-function view joins, and what several of those
// views draw with, preloaded once on a background thread at launch: the small planet textures,
// the Milky Way, the star sprite and the reduced star set. Nothing waits for the preload; until
// it has finished the accessors answer null or 0 and the views skip what needs them.
class GLSharedContextWrapper {
 public:
  static constexpr int kSmallTextureCount = 11;
  static constexpr int kReducedStarCount = 4948;
  // Indices into the small textures.
  enum SmallTexture {
    Pluto = 0,
    Mercury = 1,
    Mars = 2,
    Venus = 3,
    Earth = 4,
    Neptune = 5,
    Uranus = 6,
    Saturn = 7,
    Jupiter = 8,
    GStar = 9,
    Moon = 10,
  };

  // The process-wide instance, made on the first call (on the main thread) and never released.
  static GLSharedContextWrapper& sharedContextWrapper();

  explicit GLSharedContextWrapper(BundleFolder bundle = BundleFolder());
  ~GLSharedContextWrapper();
  GLSharedContextWrapper(const GLSharedContextWrapper&) = delete;
  GLSharedContextWrapper& operator=(const GLSharedContextWrapper&) = delete;

  // Null where no ES 1 context can be made.
  const Es1Context* sharedContext() const { return sharedContext_.get(); }
  // A new context of the share group, owned by the caller; null without a shared context.
  std::unique_ptr<Es1Context> newContext() const;

  // The preload, on the calling thread (with the shared context current there); only the first
  // call loads.
  void load();
  // Runs `load` on a thread of its own; `finishPreload` waits for it (before the process ends).
  void startPreload();
  void finishPreload();
  // The preload has ended (whatever it found).
  bool loaded() const { return loaded_.load(); }
  // Emits `preloaded` when the preload ends; a receiver that connects should then look at
  // loaded(), as it may have ended just before.
  PreloadSignal& preloadSignal() const { return *preloadSignal_; }

  Es1Texture* sc_textures_small(int index) const;
  Es1Texture* sc_texture_milkyway() const { return milkyWay_.load(); }
  Es1Texture* cloudTexture() const { return cloud_.load(); }
  unsigned sc_buffer_starssmall() const { return starsSmall_.load(); }
  // Records in the reduced star buffer: 4948, or fewer from a short file.
  int starsSmallCount() const { return starsSmallCount_.load(); }
  // Its size runs; empty until the buffer is there (written before the buffer name).
  const std::vector<SizeRun>& starsSmallRuns() const { return starsSmallRuns_; }

 private:
  Es1Texture* keep(std::unique_ptr<Es1Texture> texture);

  BundleFolder bundle_;
  std::unique_ptr<Es1Context> sharedContext_;
  std::array<std::atomic<Es1Texture*>, kSmallTextureCount> small_{};
  std::atomic<Es1Texture*> milkyWay_{nullptr};
  std::atomic<Es1Texture*> cloud_{nullptr};
  std::atomic<unsigned> starsSmall_{0};
  std::atomic<int> starsSmallCount_{0};
  std::vector<SizeRun> starsSmallRuns_;
  // Owns the reduced star buffer whose name starsSmall_ publishes.
  StarBuffer starsSmallBuffer_;
  std::atomic<bool> loadStarted_{false};
  std::atomic<bool> loaded_{false};
  // The textures live as long as the wrapper; the GL names are not deleted (the share group
  // lives as long as the process).
  std::array<std::unique_ptr<Es1Texture>, kSmallTextureCount + 2> owned_{};
  int ownedCount_ = 0;
  std::unique_ptr<PreloadSignal> preloadSignal_ = std::make_unique<PreloadSignal>();
  std::thread preload_;
};

}  // namespace halvorn::graphics::es1
