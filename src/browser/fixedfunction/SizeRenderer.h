#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "browser/DetectionOrbitServices.h"
#include "browser/fixedfunction/SVObject.h"
#include "graphics/GLObject.h"

namespace halvorn {

namespace graphics::es1 {
class GLSharedContextWrapper;
struct SizeRun;
}  // namespace graphics::es1

class Planet;

// The scene of the size comparison: the bodies standing side by side on one baseline, sorted by
// size (the Sun, the Moon and the Solar System's planets, and for an extrasolar planet the
// planets and stars of its system), the pan, tilt and zoom, the spin clock and the random
// background stars. Lengths are Jupiter radii. The GL drawing is the subclass's; every operation
// runs with the view's ES 1 context current.
class SizeRenderer {
 public:
  static constexpr float kMinScale = 0.01f;
  static constexpr float kMaxScale = 80.f;
  static constexpr int kBackgroundStarCount = 10000;

  // The renderer of drawing API 1 (ES 1.1); null for any other.
  static std::unique_ptr<SizeRenderer> rendererWithAPI(
      int api, bool fullscreen, const VisualisationServices& services,
      graphics::es1::GLSharedContextWrapper& shared);

  SizeRenderer(bool fullscreen, const VisualisationServices& services,
               graphics::es1::GLSharedContextWrapper& shared);
  // In full screen writes the three options back to the settings.
  virtual ~SizeRenderer();
  SizeRenderer(const SizeRenderer&) = delete;
  SizeRenderer& operator=(const SizeRenderer&) = delete;

  virtual void initializeFrameBuffer() {}
  virtual void destroyBuffers() {}
  virtual void render() {}

  // Builds the row for a planet (nothing for the one already shown).
  void setPlanet(Planet* planet);
  // Adds the Solar System's bodies whose textures were not loaded when the row was built, keeping
  // the view on the body it showed.
  void addPreloadedBodies();
  // A drag of (dx, dy) points from its start; the end of the drag; a pinch factor.
  void shiftXY(float dx, float dy);
  void shiftDone();
  void setScaleDx(float factor);

  float width() const { return width_; }
  float height() const { return height_; }
  void setSize(float width, float height) { width_ = width, height_ = height; }
  bool fullscreen() const { return fullscreen_; }
  bool buffersReady() const { return buffersReady_; }
  float scale() const { return scale_; }
  float rot_x() const { return rot_x_; }
  float rot_y() const { return rot_y_; }
  float timestamp() const { return timestamp_; }
  void setTimestamp(float seconds) { timestamp_ = seconds; }
  float sun_x() const { return sun_x_; }
  float planet_x() const { return planet_x_; }
  float max_x() const { return max_x_; }
  const Planet* planet() const { return p_; }
  const std::vector<std::unique_ptr<SVObject>>& objects() const { return svObjectArray_; }

  // Options: spin speed (degrees per second relative to Jupiter's, default 100), names and
  // background stars (both on by default).
  float optSVRotation() const { return optSVRotation_; }
  void setOptSVRotation(float speed) { optSVRotation_ = speed; }
  bool optSVNames() const { return optSVNames_; }
  void setOptSVNames(bool on) { optSVNames_ = on; }
  bool optSVBackground() const { return optSVBackground_; }
  void setOptSVBackground(bool on) { optSVBackground_ = on; }

 protected:
  bool isPad() const { return services_.isPad(); }
  // Text textures at the large size.
  bool largeText() const;
  unsigned backgroundStars() const { return svBackgroundStars_.name(); }
  const std::vector<graphics::es1::SizeRun>& backgroundRuns() const { return backgroundRuns_; }
  graphics::es1::GLSharedContextWrapper& shared() const { return shared_; }

  float width_ = 0;
  float height_ = 0;
  bool buffersReady_ = false;
  float timestamp_ = 0;

 private:
  // Adds the Sun and the Solar System bodies the row lacks whose textures are loaded by now.
  void addSolarSystemBodies();
  void layOut(const SVObject* shown);
  // The shown planet's body in the row, if any.
  const SVObject* shownBody() const;

  VisualisationServices services_;
  graphics::es1::GLSharedContextWrapper& shared_;
  bool fullscreen_;
  float scale_ = 1;
  float rot_x_ = 0;
  float rot_y_ = 0;
  float rot_xsaved_ = 0;
  float rot_ysaved_ = 0;
  Planet* p_ = nullptr;
  graphics::GLBuffer svBackgroundStars_;
  std::vector<graphics::es1::SizeRun> backgroundRuns_;
  std::vector<std::unique_ptr<SVObject>> svObjectArray_;
  float sun_x_ = 0;
  float planet_x_ = 0;
  float max_x_ = 0;
  float optSVRotation_ = 100.f;
  bool optSVNames_ = true;
  bool optSVBackground_ = true;
};

}  // namespace halvorn
