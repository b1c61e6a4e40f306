#pragma once

#include <functional>

#include "graphics/UniverseDrawableElement.h"

namespace halvorn::universe {

// The sky at the Earth (mode 3), following the device's attitude and location. This base keeps
// the option and knows no location; it draws nothing. The full drawing derives from it.
class UDEVirtualReality : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  // Draws the bright stars and the catalogue systems with the sky's own model view.
  using SkyDrawer = std::function<void(const gl::Matrix4& skyModelView)>;
  void setUvc(SkyDrawer drawer) { uvc_ = std::move(drawer); }

  virtual bool locationknown() const { return false; }

  virtual void setOptionUniverseVRGrid(float opacity) { optionUniverseVRGrid_ = opacity; }
  float optionUniverseVRGrid() const { return optionUniverseVRGrid_; }

 protected:
  SkyDrawer uvc_;
  float optionUniverseVRGrid_ = 0;
};

}  // namespace halvorn::universe
