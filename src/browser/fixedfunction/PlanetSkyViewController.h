#pragma once

#include <memory>

#include "browser/DetectionOrbitServices.h"
#include "browser/TouchController.h"
#include "browser/fixedfunction/EAGLSkyView.h"

namespace halvorn {

class OptionTableViewController;

// The full-screen night sky of a planet: the observer's place from the location source, the
// device's attitude from the shared motion manager for virtual reality, drags that turn the sky,
// pinches (the wheel) that zoom, and back, options, virtual-reality and share buttons.
class PlanetSkyViewController : public TouchController {
  Q_OBJECT

 public:
  PlanetSkyViewController(const VisualisationServices& services, const SkyServices& sky,
                          QWidget* parent = nullptr);
  ~PlanetSkyViewController() override;

  // Null where no ES 1 context could be made.
  EAGLSkyView* skyView() const { return view_; }
  float userScale() const { return userScale_; }
  void setUserScale(float scale) {
    userScale_ = scale;
    if (view_ != nullptr) view_->setNeedsDisplay();
  }
  // The device offers the attitude frame with x towards true north and z up.
  bool trueNorthAvailable() const;

  // The gestures: a pan's translation so far (points), its end; a pinch's scale so far, its
  // start; a two-finger turn's rotation so far (radians), its start.
  void pan(float tx, float ty);
  void panEnded();
  void pinch(float scale);
  void pinchBegan() { pinchInitial_ = 1; }
  // One step of the wheel: a pinch of `ratio` on its own.
  void pinchBy(float ratio);
  void rotate(float rotation);
  void rotateBegan() { rotateInitial_ = 0; }
  void rotateQuaternionWithVector(float dx, float dy);

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void buttonPressed(QAbstractButton* button) override;
  QString shareText() const;
  OptionTableViewController* makeOptions();

  QAbstractButton* virtualReality() const { return virtualRealityButton_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  VisualisationServices services_;
  SkyServices sky_;
  EAGLSkyView* view_ = nullptr;
  MotionSource* motion_ = nullptr;
  std::unique_ptr<LocationSource> locationManager_;
  std::unique_ptr<AlertPresenter> alerts_;
  QPointer<QAbstractButton> virtualRealityButton_;
  float radiansPerPixel_ = 0;
  float panInitialX_ = 0;
  float panInitialY_ = 0;
  float pinchInitial_ = 1;
  float rotateInitial_ = 0;
  float userScale_ = 1;
};

}  // namespace halvorn
