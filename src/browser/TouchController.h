#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "toolkit/NavigationStack.h"
#include "toolkit/TouchGestures.h"

namespace halvorn {

class Planet;
class TouchView;

// The base of the full-screen visualisations. It feeds the touches, mouse drags and wheel turns on
// its view into the view's drag and pinch hooks: a left-button drag is a one-finger drag, a wheel
// step is a pinch. The bar is hidden while the screen is shown.
class TouchController : public ViewController {
  Q_OBJECT

 public:
  // A wheel notch (120 units) zooms by this factor.
  static constexpr double kWheelNotchScale = TouchGestures::kWheelNotchScale;

  explicit TouchController(QWidget* parent = nullptr);
  ~TouchController() override;

  // Keeps the planet and hands it to the view (nothing for the same planet).
  virtual void setPlanet(Planet* planet);
  Planet* planet() const { return p_; }
  // The subclasses handle their on-screen buttons.
  virtual void buttonPressed(QAbstractButton* button);

  TouchView* touchView() const { return touchView_; }
  const TouchGestures& gestures() const { return gestures_; }
  // The on-screen buttons the subclass made; null for those it has none of.
  QAbstractButton* options() const { return optionsButton; }
  QAbstractButton* back() const { return backButton; }
  QAbstractButton* info() const { return infoButton; }
  QAbstractButton* share() const { return shareButton; }

 protected:
  // Set by the subclass; the controller listens to its events from then on.
  void setTouchView(TouchView* view);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QAbstractButton> optionsButton;
  QPointer<QAbstractButton> backButton;
  QPointer<QAbstractButton> infoButton;
  QPointer<QAbstractButton> shareButton;

 private:
  bool handleTouch(QEvent* event);

  Planet* p_ = nullptr;
  QPointer<TouchView> touchView_;
  TouchGestures gestures_;
};

}  // namespace halvorn
