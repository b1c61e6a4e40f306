#pragma once

#include <QImage>
#include <QWidget>

#include "toolkit/TouchGestures.h"

class QLabel;

namespace halvorn {

class Navigation;
class Planet;

// The base of the visualisations a detail row previews and a full screen shows. The defaults do
// nothing; a view answers only what it draws.
class TouchView : public QWidget, public GestureTarget {
  Q_OBJECT

 public:
  explicit TouchView(const QRect& frame, QWidget* parent = nullptr);
  ~TouchView() override;

  virtual void setPlanet(Planet* planet) { p_ = planet; }
  Planet* planet() const { return p_; }
  // Whether the planet's data allow the picture; a row whose view answers no collapses.
  virtual bool hasEnoughData() const { return false; }
  // Makes the full-screen screen for the planet and pushes it.
  virtual void pushDetailTo(Navigation& navigation);
  virtual void stopAnimation() {}
  virtual void startAnimation() {}
  // Pinch: the new finger distance divided by the previous one.
  void setupViewPort(float scale) override;
  // A picture of the view, `scale` times its size, for sharing.
  virtual QImage snapUIImageWithScale(float scale);
  // Lays out again for a new size.
  virtual void setupLayout() {}
  // Drag: the offset from the start point (start minus current), in logical pixels.
  void shiftXY(float x, float y) override;
  // The drag ended.
  void shiftDone() override {}

  // "Insufficient data" / "for this visualization.", which subclasses show over themselves when
  // their planet lacks the data. Not shown by the base view.
  QLabel* notEnoughDataLabel() const { return notEnoughDataLabel_; }

 private:
  Planet* p_ = nullptr;
  QLabel* notEnoughDataLabel_;
};

}  // namespace halvorn
