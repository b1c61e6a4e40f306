#pragma once

#include "browser/DetectionOrbitServices.h"
#include "browser/TouchController.h"

namespace halvorn {

namespace graphics::es1 {
class GLSharedContextWrapper;
}

class EAGLSizeView;
class OptionTableViewController;

// The full-screen size comparison with options (names, background stars, spin speed), back and
// share buttons; drags pan and tilt, the wheel or a pinch zooms.
class PlanetSizeViewController : public TouchController {
  Q_OBJECT

 public:
  explicit PlanetSizeViewController(const VisualisationServices& services,
                                    QWidget* parent = nullptr);
  // The same in the share group of `shared` in place of the process-wide one.
  PlanetSizeViewController(const VisualisationServices& services,
                           graphics::es1::GLSharedContextWrapper& shared,
                           QWidget* parent = nullptr);
  ~PlanetSizeViewController() override;

  EAGLSizeView* sizeView() const { return view_; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void buttonPressed(QAbstractButton* button) override;
  QString shareText() const;
  // The options table, bound to the view's renderer (shown by the options button).
  OptionTableViewController* makeOptions();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  VisualisationServices services_;
  EAGLSizeView* view_;
};

}  // namespace halvorn
