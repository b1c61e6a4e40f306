#pragma once

#include <QPointer>

#include "browser/DetectionOrbitServices.h"
#include "toolkit/NavigationStack.h"

namespace halvorn {

class DetectionView;
class OnScreenButton;
class Planet;

// The full-screen detection curve, with back, options ("Technobabble") and share buttons. The
// curves do not zoom, so the screen handles no gestures of its own.
class PlanetDetectionViewController : public ViewController {
  Q_OBJECT

 public:
  explicit PlanetDetectionViewController(const VisualisationServices& services,
                                         QWidget* parent = nullptr);
  ~PlanetDetectionViewController() override;

  void setPlanet(Planet* planet);
  Planet* planet() const { return p_; }
  DetectionView* detectionView() const { return ov_; }

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void buttonPressed(OnScreenButton* button);

  // "Radial velocity", "Transit" or "Microlensing" by the planet's method; empty for others.
  static const char* titleKeyFor(const Planet& planet);
  // The share text's format by the planet's method.
  static const char* shareKeyFor(const Planet& planet);
  QString shareText() const;

  OnScreenButton* optionsButton() const { return optionsButton_; }
  OnScreenButton* backButton() const { return backButton_; }
  OnScreenButton* shareButton() const { return shareButton_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showOptions();

  VisualisationServices services_;
  DetectionView* ov_;
  Planet* p_ = nullptr;
  QPointer<OnScreenButton> optionsButton_;
  QPointer<OnScreenButton> shareButton_;
  QPointer<OnScreenButton> backButton_;
};

}  // namespace halvorn
