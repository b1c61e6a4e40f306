#pragma once

#include <QWidget>

#include "platform/DeviceIdiom.h"

class QLabel;

namespace halvorn {
class Planet;
class System;
class UIScientificNotationLabel;
}  // namespace halvorn

namespace halvorn::universe {

// The callout over a system or planet picked in the sky: its name, its distance and, for a
// system, its number of planets, in a speech bubble pointing up at it.
class VRPopoverView : public QWidget {
  Q_OBJECT

 public:
  VRPopoverView(DeviceIdiom idiom, QSize size, QWidget* parent = nullptr);

  // None only lets go of the system.
  void setSystem(System* system);
  // Distance in km; none only lets go of the system.
  void setPlanetWithDistance(Planet* planet, float km);
  System* system() const { return system_; }
  Planet* planet() const { return planet_; }

  QLabel* textlabel1 = nullptr;
  QLabel* textlabel2 = nullptr;
  QLabel* textlabel3 = nullptr;
  QLabel* textlabel4 = nullptr;
  UIScientificNotationLabel* sienceLabel2 = nullptr;
  UIScientificNotationLabel* sienceLabel3 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutLabels();

  bool isIpad_;
  System* system_ = nullptr;
  Planet* planet_ = nullptr;
};

}  // namespace halvorn::universe
