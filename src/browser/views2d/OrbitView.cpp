/*
 * Draws a planet's system from above, at one scale for all distances. Both paintEvent() and
 * renderImage() go through drawRect(), which first derives scale2_ (points per AU) from the zoom
 * and the planet's axis; centringOffset() and the drawing helpers then read it, so none of them
 * may run earlier. Stars and pairs are walked recursively, with the painter's origin moved to each
 * component and back. The current colour travels in color_, which setColor() must set before an
 * orbit or name is drawn.
 */
#include "browser/views2d/OrbitView.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "browser/views2d/PlanetOrbitViewController.h"
#include "catalogue/Binary.h"
#include "catalogue/Kepler.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "graphics/NamedFont.h"
#include "platform/ObjectImages.h"
#include "toolkit/Navigation.h"

namespace halvorn {

namespace {

constexpr const char* kTable = "orbit";
constexpr float kDotDiameter = 6.f;
constexpr float kNameDrop = 12.f;
constexpr float kStarNameDrop = 27.f;
constexpr float kSunSide = 20.f;
constexpr int kBandStrokes = 20;
// Beyond this many points a figure is far outside any view, and the rasteriser loses precision.
constexpr double kLargestDrawn = 4.0e6;

const QColor kBandColor = QColor::fromRgbF(0.1f, 1.0f, 0.1f, 0.05f);
const QColor kStarColor = QColor::fromRgbF(1.0f, 1.0f, 0.6f, 0.6f);
const QColor kShownPlanet = QColor::fromRgbF(1, 1, 1, 1);
const QColor kOtherPlanet = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1);
const QColor kSolarSystemColor = QColor::fromRgbF(0.4f, 0.4f, 0.4f, 1);

float valueOrZero(float value) { return std::isfinite(value) ? value : 0.f; }

// Gives 0 for an object that is not in this pair, which componentOffset() turns into a zero
// offset.
int componentNumber(const Binary& binary, const PlanetarySystemObject& component) {
  return binary.host1() == &component ? 1 : binary.host2() == &component ? 2 : 0;
}

}  // namespace

OrbitView::OrbitView(const VisualisationServices& services, const QRect& frame, QWidget* parent)
    : TouchView(frame, parent), services_(services) {
  // Qt does not clear the background of an opaque widget, so drawRect() has to fill the whole
  // rectangle before any of its early returns.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void OrbitView::setPlanet(Planet* planet) {
  if (planet == this->planet()) {
    return;
  }
  // The base call comes first because hasEnoughData() reads planet(). The label is detached on
  // each change and comes back only when data is missing; setParent() hides a widget, hence the
  // explicit show().
  TouchView::setPlanet(planet);
  notEnoughDataLabel()->setParent(nullptr);
  if (!hasEnoughData()) {
    notEnoughDataLabel()->setParent(this);
    notEnoughDataLabel()->setGeometry(rect());
    notEnoughDataLabel()->show();
  }
  update();
}

bool OrbitView::hasEnoughData() const {
  const Planet* p = planet();
  if (p == nullptr) {
    return false;
  }
  return std::isfinite(p->semiMajorAxis().value) || std::isfinite(p->period().value);
}

// Ratios multiply up over successive calls: two steps of 2 from zoom 1 give 4. The result is held
// between kMinScale and kMaxScale, and a ratio that is zero, negative or not finite is ignored, so
// scale_ stays positive and finite.
void OrbitView::setupViewPort(float ratio) {
  if (!std::isfinite(ratio) || ratio <= 0.f) {
    return;
  }
  scale_ = std::min(kMaxScale, scale_ * ratio);
  if (scale_ < kMinScale) {
    scale_ = kMinScale;
  }
  update();
}

void OrbitView::pushDetailTo(Navigation& navigation) {
  if (planet() == nullptr) {
    return;
  }
  auto* screen = new PlanetOrbitViewController(services_);
  screen->setTitle(services_.text(kTable, "Orbit"));
  // The navigation need not be a widget; when it is, the screen takes its size before it gets the
  // planet and is pushed.
  if (const auto* host = dynamic_cast<const QWidget*>(&navigation)) {
    screen->resize(host->size());
  }
  screen->setPlanet(planet());
  navigation.push(screen, true);
}

QPointF OrbitView::drawnOffset(Vector2 position, float pointsPerAU) {
  return QPointF(-position.x * pointsPerAU, position.y * pointsPerAU);
}

// The origin is the focus, and pericentre points left, as drawnOffset() mirrors x. With a = 1, e =
// 0.2 and 100 points per AU the ellipse runs from x = −80 to 120. The turn by −ω agrees with
// drawnOffset() too: for ω = π/2 pericentre moves from (−80, 0) to (0, 80), just where position
// (0, 0.8) is drawn. Change either function only together with the other, or bodies leave their
// ellipses.
QPainterPath OrbitView::orbitFigure(float a, float e, float omega, float pointsPerAU) {
  const double ec = boundedEccentricity(valueOrZero(e));
  const double s = pointsPerAU;
  const double axis = valueOrZero(a);
  const double b = axis * std::sqrt(1.0 - ec * ec);
  QPainterPath figure;
  figure.addEllipse(QRectF(-(1.0 - ec) * axis * s, -b * s, 2.0 * axis * s, 2.0 * b * s));
  return QTransform().rotateRadians(-valueOrZero(omega)).map(figure);
}

Vector2 OrbitView::componentOffset(const Binary& binary, const PlanetarySystemObject& component) {
  const int number = componentNumber(binary, component);
  return number == 0 ? Vector2{} : binary.getXYofHost(number, 0.f);
}

void OrbitView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawRect(painter, QRectF(rect()));
}

void OrbitView::resizeEvent(QResizeEvent* event) {
  TouchView::resizeEvent(event);
  if (notEnoughDataLabel()->parent() == this) {
    notEnoughDataLabel()->setGeometry(rect());
  }
  update();
}

// Drawing into an image also replaces scale2_, so scale2() then tells the image's scale until the
// next paint.
QImage OrbitView::renderImage(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  drawRect(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QPointF OrbitView::centringOffset() const {
  // Every star on the way up whose parent is a pair moves the origin by its whole place in the
  // system (its offset in its pair, and that pair's in the next, each taken once): the planet's
  // own star comes to the middle. Pairs themselves move nothing, so a circumbinary planet has the
  // system's centre of mass in the middle.
  QPointF offset;
  for (const PlanetarySystemObject* object = planet()->root(); object != nullptr;
       object = object->root()) {
    if (!object->isStar() || objectCast<Binary>(object->root()) == nullptr) {
      continue;
    }
    // The climb starts at the star itself and adds the offset of each enclosing pair. A star at
    // (1, 0) AU in its pair is drawn at x = −50 with 50 points per AU; subtracting that moves the
    // origin by +50, which brings the star back to the middle.
    for (const PlanetarySystemObject* inner = object; inner != nullptr; inner = inner->root()) {
      if (const Binary* pair = objectCast<Binary>(inner->root())) {
        offset -= drawnOffset(componentOffset(*pair, *inner), scale2_);
      }
    }
  }
  return offset;
}

void OrbitView::drawRect(QPainter& painter, const QRectF& rect) {
  painter.fillRect(rect, Qt::black);
  if (!hasEnoughData()) {
    return;
  }
  const Planet* shown = planet();
  const float a = shown->semiMajorAxis().value;
  // The axis divides the scale below, so it must be finite and positive; otherwise only the black
  // background is painted.
  if (!std::isfinite(a) || a <= 0.f) {
    return;
  }
  const float W = static_cast<float>(rect.width());
  const float H = static_cast<float>(rect.height());
  // In a 600 × 400 view with a = 2 AU and zoom 1 this is 400 × 0.5 × 0.4 = 80 points per AU, so
  // the axis spans 160 points.
  scale2_ = std::min(W, H) * (scale_ / a) * kAxisShare;

  painter.save();
  QFont font = graphics::namedFont(graphics::kTextFontName, 12);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

  const QPointF centre = rect.topLeft() + QPointF(W / 2, H / 2);
  const QPointF host = centre + centringOffset();
  const System* system = shown->system();
  const PlanetarySystemObject* systemHost = system != nullptr ? system->host() : nullptr;

  // Each layer starts again from the caller's transform, so the shifts do not add up. The zone and
  // the system hang on the shifted origin, while the Solar System stays in the middle; what is
  // drawn later lies on top.
  const QTransform base = painter.transform();
  painter.setTransform(QTransform::fromTranslate(host.x(), host.y()) * base);
  drawHZOfHost(painter, systemHost);
  painter.setTransform(QTransform::fromTranslate(centre.x(), centre.y()) * base);
  drawSolarSystemInBackground(painter);
  painter.setTransform(QTransform::fromTranslate(host.x(), host.y()) * base);
  drawOrbitOfObject(painter, systemHost);
  painter.restore();
}

void OrbitView::setColor(QPainter& painter, const QColor& color) {
  color_ = color;
  painter.setPen(QPen(color, 1));
  painter.setBrush(color);
}

void OrbitView::strokeFigure(QPainter& painter, const QPainterPath& figure) {
  const QRectF extent = figure.boundingRect();
  if (std::max(extent.width(), extent.height()) > kLargestDrawn) {
    return;
  }
  painter.save();
  // setColor() leaves a solid brush on the painter, which would fill the ellipse.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color_, 1));
  painter.drawPath(figure);
  painter.restore();
}

void OrbitView::drawName(QPainter& painter, const QPointF& at, const std::string& name) {
  painter.save();
  painter.setPen(color_);
  // Names are Unicode: drawn whole, whatever their script.
  painter.drawText(at, QString::fromStdString(name));
  painter.restore();
}

void OrbitView::drawHZOfHost(QPainter& painter, const PlanetarySystemObject* object) {
  if (object == nullptr) {
    return;
  }
  if (const Binary* pair = objectCast<Binary>(object)) {
    // A planet that circles the pair itself gets the pair's joint zone, and the walk ends there.
    // In other pairs each component shows its own zone around its own place.
    if (pair == planet()->root()) {
      drawBand(painter, pair->HZinner(), pair->HZouter(), pair->HZinner2(), pair->HZouter2());
      return;
    }
    for (const PlanetarySystemObject* component : {pair->host1(), pair->host2()}) {
      if (component == nullptr) continue;
      const QPointF at = drawnOffset(componentOffset(*pair, *component), scale2_);
      painter.translate(at);
      drawHZOfHost(painter, component);
      painter.translate(-at);
    }
  } else if (const Star* star = objectCast<Star>(object)) {
    drawBand(painter, star->HZinner(), star->HZouter(), star->HZinner2(), star->HZouter2());
  }
}

// Blends from the second pair of limits to the first in overlapping translucent rings, so the
// green is densest where most rings meet and fades at the edges. With limits 0.9 to 1.5 and 0.8 to
// 1.8 AU at 100 points per AU, the first ring covers 80 to 180 points, and the one at k = 10 has
// radius 125 and width 80, so it covers 85 to 165.
void OrbitView::drawBand(QPainter& painter, float inner, float outer, float inner2, float outer2) {
  if (inner == 0.f && outer == 0.f && inner2 == 0.f && outer2 == 0.f) {
    return;  // no zone known: rings of radius 0 would show nothing
  }
  const double s = scale2_;
  const double c2 = (inner2 + outer2) / 2.0 * s;
  const double c1 = (inner + outer) / 2.0 * s;
  const double w2 = (outer2 - inner2) * s;
  const double w1 = (outer - inner) * s;
  if (std::max(c1, c2) + std::max(w1, w2) > kLargestDrawn) {
    return;
  }
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (int k = 0; k < kBandStrokes; ++k) {
    const double t = static_cast<double>(k) / kBandStrokes;
    const double radius = c2 + (c1 - c2) * t;
    const double width = w2 + (w1 - w2) * t;
    // Qt draws a pen of width 0 as a one-pixel line, so an empty ring has to be skipped.
    if (radius <= 0.0 || width <= 0.0) {
      continue;
    }
    painter.setPen(QPen(kBandColor, width));
    painter.drawEllipse(QPointF(0, 0), radius, radius);
  }
  painter.restore();
}

void OrbitView::drawPlanetOrbit(QPainter& painter, const Planet& body) {
  strokeFigure(painter, orbitFigure(body.semiMajorAxis().value, body.eccentricity().value,
                                    body.periastron().value, scale2_));
  // The place is the one at time 0, measured from the painter's origin, which must be the body's
  // focus. Dot and name keep their size at every zoom.
  const QPointF at = drawnOffset(body.get2DPositionAtTime(0.f, nullptr), scale2_);
  if (std::fabs(at.x()) > kLargestDrawn || std::fabs(at.y()) > kLargestDrawn) {
    return;
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawEllipse(
      QRectF(at.x() - kDotDiameter / 2, at.y() - kDotDiameter / 2, kDotDiameter, kDotDiameter));
  painter.restore();
  drawName(painter, at + QPointF(0, kNameDrop), body.identifier());
}

void OrbitView::drawSolarSystemInBackground(QPainter& painter) {
  const Planet* shown = planet();
  const System* solar = services_.store.solarSystem();
  // A planet of the Solar System would otherwise have its own system drawn twice.
  if (solar == nullptr || shown->system() == solar ||
      (shown->system() != nullptr && shown->system()->isSolarSystem())) {
    return;
  }
  setColor(painter, kSolarSystemColor);
  for (const Planet* body : solar->planets()) {
    drawPlanetOrbit(painter, *body);
  }
}

void OrbitView::drawOrbitOfObject(QPainter& painter, const PlanetarySystemObject* object) {
  if (object == nullptr) {
    return;
  }
  if (const Star* star = objectCast<Star>(object)) {
    setColor(painter, kStarColor);
    const QImage sun = services_.images.image(QStringLiteral("sun.png"));
    if (!sun.isNull()) {
      painter.drawImage(QRectF(-kSunSide / 2, -kSunSide / 2, kSunSide, kSunSide), sun);
    }
    drawName(painter, QPointF(0, kStarNameDrop), star->identifier());
    // The colour is set anew for each planet, since the star's name and the planet before it used
    // color_ too.
    for (const Planet* body : star->planets()) {
      if (valueOrZero(body->semiMajorAxis().value) > 0.f) {
        setColor(painter, body == planet() ? kShownPlanet : kOtherPlanet);
        drawPlanetOrbit(painter, *body);
      }
    }
    return;
  }
  const Binary* pair = objectCast<Binary>(object);
  if (pair == nullptr) {
    return;
  }
  const float E = valueOrZero(pair->eccentricity().value);
  const float omega = valueOrZero(pair->periastron().value);
  setColor(painter, kStarColor);
  // The components' orbits with the sizes and turns their places come from, so that each sits
  // on its own ellipse (the masses share the pair's axis; evenly when they are not known).
  strokeFigure(painter, orbitFigure(pair->componentSemiMajorAxis(1), E, omega, scale2_));
  // The components keep to opposite sides of the centre of mass, so the second ellipse is turned
  // by half a circle: with ω = 0 the first has pericentre on the left, the second on the right.
  // Both are stroked before the recursion below, which changes color_.
  strokeFigure(painter, orbitFigure(pair->componentSemiMajorAxis(2), E,
                                    omega + static_cast<float>(std::numbers::pi), scale2_));
  for (const PlanetarySystemObject* component : {pair->host1(), pair->host2()}) {
    if (component == nullptr) continue;
    const QPointF at = drawnOffset(componentOffset(*pair, *component), scale2_);
    painter.translate(at);
    drawOrbitOfObject(painter, component);
    painter.translate(-at);
  }
  // The origin is back at the pair's centre of mass here, the focus for planets that circle both
  // components.
  for (const Planet* body : pair->planets()) {
    if (std::isfinite(body->semiMajorAxis().value)) {
      setColor(painter, body == planet() ? kShownPlanet : kOtherPlanet);
      drawPlanetOrbit(painter, *body);
    }
  }
}

}  // namespace halvorn
