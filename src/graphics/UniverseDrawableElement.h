#pragma once

#include <QMetaObject>

#include "graphics/GLMath.h"

namespace halvorn::graphics {

// What a layer needs to know of the device it draws on.
struct DeviceTraits {
  bool isRetina = false;  // a screen of exactly twice the nominal pixel density
  bool isIpad = true;     // the tablet layout (the desktop default)

  // The primary screen's density and the layout last set below (the tablet layout until then).
  static DeviceTraits current();
  // The layout every later current() reports; the application sets it from its idiom setting.
  static void setTabletLayout(bool tablet);
};

// Camera modes of the 3-D views, in the units each works in.
enum class UserMode : int {
  PlanetarySystem = 0,
  MilkyWay = 1,
  GalaxyClusters = 2,
  VirtualReality = 3
};

// The base of every drawable layer of the ES 2 views. Each frame its owner sets the camera state
// (aspect, mode, time, scale, centres, projection, model view, in that order), then calls
// update() and draw() on the main thread with its GL context current. A layer hears of memory
// warnings through didReceiveMemoryWarning() for as long as it lives.
class UniverseDrawableElement {
 public:
  explicit UniverseDrawableElement(DeviceTraits traits = DeviceTraits::current());
  virtual ~UniverseDrawableElement();
  UniverseDrawableElement(const UniverseDrawableElement&) = delete;
  UniverseDrawableElement& operator=(const UniverseDrawableElement&) = delete;

  virtual void draw() {}
  virtual void update(float /*secondsSinceLastFrame*/) {}
  virtual void didReceiveMemoryWarning() {}

  bool isRetina() const { return isRetina_; }
  bool isIpad() const { return isIpad_; }

  void set_userAspect(float aspect) { userAspect_ = aspect; }
  void set_userMode(int mode) { userMode_ = mode; }
  void set_userTime(float seconds) { userTime_ = seconds; }
  void set_userScale(float scale) { userScale_ = scale; }
  void set_userCenterMilkyWay(gl::Vector3 centreKpc) { userCenterMilkyWay_ = centreKpc; }
  void set_userCenterPlanetarySystem(gl::Vector3 centreAu) {
    userCenterPlanetarySystem_ = centreAu;
  }
  void set_projectionMatrix(const gl::Matrix4& m) { projectionMatrix_ = m; }
  void set_modelViewMatrix(const gl::Matrix4& m) { modelViewMatrix_ = m; }

  float _userAspect() const { return userAspect_; }
  int _userMode() const { return userMode_; }
  float _userTime() const { return userTime_; }
  float _userScale() const { return userScale_; }
  gl::Vector3 _userCenterMilkyWay() const { return userCenterMilkyWay_; }
  gl::Vector3 _userCenterPlanetarySystem() const { return userCenterPlanetarySystem_; }
  const gl::Matrix4& _projectionMatrix() const { return projectionMatrix_; }
  const gl::Matrix4& _modelViewMatrix() const { return modelViewMatrix_; }

 protected:
  bool isRetina_;
  bool isIpad_;
  gl::Matrix4 modelViewMatrix_;
  gl::Matrix4 projectionMatrix_;
  gl::Vector3 userCenterMilkyWay_;         // kiloparsecs, galactic centre at the origin
  gl::Vector3 userCenterPlanetarySystem_;  // astronomical units
  int userMode_ = 0;
  int animationDirection_ = 0;
  float userScale_ = 0;   // camera distance in the units of the mode
  float userTime_ = 0;    // seconds
  float userAspect_ = 0;  // width / height

 private:
  QMetaObject::Connection memoryWarningConnection_;
};

}  // namespace halvorn::graphics
