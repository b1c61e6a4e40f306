#pragma once

#include <QPainterPath>
#include <QPointF>

#include "browser/DetectionOrbitServices.h"
#include "browser/TouchView.h"
#include "catalogue/Vector2.h"

class QPainter;

namespace halvorn {

class Binary;
class PlanetarySystemObject;
class Star;

// A top-down diagram of a planet's system: the habitable zone as a soft green band, the orbits of
// its planets (the shown one in white), its star or stars with their names and the orbits of
// binary components, and behind them, at the same scale, the Solar System's planets in grey.
// A pinch or the wheel zooms the full-screen view; there is no animation.
class OrbitView : public TouchView {
  Q_OBJECT

 public:
  static constexpr float kMinScale = 0.000002f;
  static constexpr float kMaxScale = 1000000.f;
  // The planet's semi-major axis spans this share of the smaller side at zoom 1.
  static constexpr float kAxisShare = 0.4f;

  OrbitView(const VisualisationServices& services, const QRect& frame, QWidget* parent = nullptr);

  void setPlanet(Planet* planet) override;
  bool hasEnoughData() const override;
  void setupViewPort(float ratio) override;
  void pushDetailTo(Navigation& navigation) override;

  float scale() const { return scale_; }
  // Points per AU of the last drawing.
  float scale2() const { return scale2_; }

  // The diagram over `rect` (the view's own rectangle when drawn on screen).
  void drawRect(QPainter& painter, const QRectF& rect);
  QImage renderImage(QSize size);

  // An object at orbit-plane position `position` (AU) drawn at `pointsPerAU`: x mirrored, y down.
  static QPointF drawnOffset(Vector2 position, float pointsPerAU);
  // The orbit figure about its focus at the origin: semi-major axis a (AU), eccentricity e and
  // periastron angle ω (radians), at `pointsPerAU`.
  static QPainterPath orbitFigure(float a, float e, float omega, float pointsPerAU);
  // Where the component (1 or 2) of `binary` sits relative to the binary's centre of mass at
  // time 0: its own offset only, never that of the binary within an outer pair.
  static Vector2 componentOffset(const Binary& binary, const PlanetarySystemObject& component);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void drawHZOfHost(QPainter& painter, const PlanetarySystemObject* object);
  void drawBand(QPainter& painter, float inner, float outer, float inner2, float outer2);
  void drawSolarSystemInBackground(QPainter& painter);
  void drawOrbitOfObject(QPainter& painter, const PlanetarySystemObject* object);
  void drawPlanetOrbit(QPainter& painter, const Planet& planet);
  void strokeFigure(QPainter& painter, const QPainterPath& figure);
  void drawName(QPainter& painter, const QPointF& at, const std::string& name);
  QPointF centringOffset() const;
  void setColor(QPainter& painter, const QColor& color);

  VisualisationServices services_;
  float scale_ = 1.f;
  float scale2_ = 0.f;
  QColor color_;
};

}  // namespace halvorn
