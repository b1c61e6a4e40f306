#pragma once

#include "browser/DetectionOrbitServices.h"
#include "browser/TouchController.h"

namespace halvorn {

class OnScreenButton;
class OrbitView;

// The full-screen orbit diagram, zoomed by a pinch or the wheel, with back, info ("OrbitInfo")
// and share buttons.
class PlanetOrbitViewController : public TouchController {
  Q_OBJECT

 public:
  explicit PlanetOrbitViewController(const VisualisationServices& services,
                                     QWidget* parent = nullptr);
  ~PlanetOrbitViewController() override;

  OrbitView* orbitView() const { return view_; }
  void viewWillAppear(bool animated) override;
  void buttonPressed(QAbstractButton* button) override;
  QString shareText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  VisualisationServices services_;
  OrbitView* view_;
};

}  // namespace halvorn
