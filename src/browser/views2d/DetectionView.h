#pragma once

#include "browser/DetectionOrbitServices.h"
#include "browser/TouchView.h"

namespace halvorn {

class DetectionViewBase;

// The detection curve of a planet, as a detail row's preview or a full screen: the curve view
// chosen by the planet's detection method, and the detail-text ("Technobabble") setting, which only
// the full-screen view reads and stores.
class DetectionView : public TouchView {
  Q_OBJECT
  Q_PROPERTY(bool optDVDetails READ getOptDVDetails WRITE setOptDVDetails)

 public:
  static constexpr const char* kDetailsKey = "optDVDetails";

  DetectionView(const VisualisationServices& services, const QRect& frame,
                QWidget* parent = nullptr);
  ~DetectionView() override;

  void setPlanet(Planet* planet) override;
  bool hasEnoughData() const override { return hasEnoughData_; }
  void pushDetailTo(Navigation& navigation) override;
  void startAnimation() override;
  void stopAnimation() override;
  void setupLayout() override;

  bool getOptDVDetails() const { return optDVDetails_; }
  void setOptDVDetails(bool show);
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

  // The curve view, or null when the planet's method has none.
  DetectionViewBase* curveView() const { return dv_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  VisualisationServices services_;
  DetectionViewBase* dv_ = nullptr;
  bool hasEnoughData_ = false;
  bool optDVDetails_ = false;
  bool fullscreen_ = false;
};

}  // namespace halvorn
