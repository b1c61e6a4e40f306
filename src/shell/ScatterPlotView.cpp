#include "shell/ScatterPlotView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "catalogue/CatalogueBody.h"
#include "graphics/NamedFont.h"

namespace halvorn {
namespace {

const QColor kGridGrey{191, 191, 191};
// The least room between two tick texts.
constexpr double kTickTextGap = 4;
constexpr int kTickPixels = 12;
constexpr int kTitlePixels = 16;

// Where the axis titles go when they fit there: below the frame, and left of it turned upward.
constexpr double kXTitleBelowFrame = 40;
constexpr double kYTitleBaseline = 16;

QFont plotFont(bool bold) {
  QFont font = bold ? graphics::namedFont(graphics::kBoldTextFontName, kTitlePixels)
                    : graphics::namedFont(graphics::kTextFontName, kTickPixels);
  if (!bold) font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  return font;
}

// How far a text reaches from its pen position in the font it is drawn with: along its writing
// direction from `start` to `end`, across it `above` and `below` the baseline. Both the glyphs'
// ink and the font's line box count, since a PDF reader takes the line box for the text's place.
struct TextReach {
  double advance;
  double start;
  double end;
  double above;
  double below;
};

TextReach reachOf(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.tightBoundingRect(text);
  const double advance = metrics.horizontalAdvance(text);
  return {advance, std::min(0.0, ink.left()), std::max(advance, ink.right()),
          std::max(metrics.ascent(), -ink.top()), std::max(metrics.descent(), ink.bottom())};
}

// The centre nearest `centre` at which a text centred by its advance lies within [from, to]
// along its writing direction; a text longer than that is centred on it.
double centreWithin(double centre, const TextReach& reach, double from, double to) {
  const double least = from - reach.start + reach.advance / 2;
  const double most = to - reach.end + reach.advance / 2;
  return least > most ? (least + most) / 2 : std::clamp(centre, least, most);
}

// Draws a text centred along its writing direction on (x, y), its baseline through the point;
// a turned text reads upward.
void showStringCentered(QPainter& painter, double x, double y, const QString& text,
                        bool quarterTurn = false) {
  const double advance = QFontMetricsF(painter.font()).horizontalAdvance(text);
  painter.save();
  painter.translate(x, y);
  if (quarterTurn) painter.rotate(-90);
  painter.drawText(QPointF(-advance / 2, 0), text);
  painter.restore();
}

// An unlisted colour repeats the colour of the previously drawn point; draw() starts from red.
QColor dotColor(int color, const QColor& previous) {
  switch (color) {
    case ScatterPoint::Other:
      return Qt::red;
    case ScatterPoint::SolarSystem:
      return Qt::blue;
    case ScatterPoint::Favorite:
      return Qt::green;
    default:
      return previous;
  }
}

}  // namespace

UIScatterView::UIScatterView(QWidget* parent) : QWidget(parent) {
  // Qt then does not clear the background, so draw() must cover the whole widget, which its white
  // fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  plotframe_ = ScatterPlotModel::plotFrame(width(), height());
}

void UIScatterView::setData(std::vector<ScatterPoint> points, const QString& xLabel,
                            const QString& yLabel, bool logX, bool logY) {
  plotxLabel_ = xLabel;
  plotyLabel_ = yLabel;
  // The index belongs to the old points and must not survive them.
  spLabel_.reset();
  model_.setData(std::move(points), logX, logY);
  update();
}

void UIScatterView::shiftXY(double dx, double dy) {
  model_.shift(dx, dy, width(), height());
  update();
}

void UIScatterView::scale(double factor, double angle, QPointF centre) {
  model_.scale(factor, angle, {centre.x(), centre.y()}, plotframe_);
  update();
}

void UIScatterView::shiftDone() { model_.shiftDone(); }

void UIScatterView::showLabelAt(QPointF location) {
  spLabel_ = model_.pick({location.x(), location.y()}, plotframe_);
  update();
}

void UIScatterView::resizeEvent(QResizeEvent* event) {
  plotframe_ = ScatterPlotModel::plotFrame(width(), height());
  QWidget::resizeEvent(event);
}

void UIScatterView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, size());
}

QFont UIScatterView::tickFont() { return plotFont(false); }

void UIScatterView::setDigitGrouping(bool x, bool y) {
  model_.setDigitGrouping(x, y);
  update();
}

namespace {

// A tick text along its axis: where its tick is and half its length, in the direction in which
// the axis's values grow.
struct AxisText {
  QString text;
  double tick;
  double half;
};

// Where the texts go along an axis whose frame runs from `from` to `to`: each centred on its tick
// but kept inside the frame (a text longer than the frame is centred on it), so that none runs off
// the view nor into the other axis's texts. When neighbours would touch, only every second (third,
// ...) text from the first is kept, so that the texts stay evenly spaced. Answers (index, centre).
std::vector<std::pair<std::size_t, double>> spreadAlong(const std::vector<AxisText>& texts,
                                                        double from, double to) {
  std::vector<std::pair<std::size_t, double>> kept;
  // Ticks 20 apart with texts 24 long overlap at stride 1; at stride 2 they are 40 apart with 16
  // free, so every second one is kept. The loop ends at the latest with a stride equal to the
  // count, which leaves just the first text, and that one always fits. An empty list passes once
  // and gives nothing.
  for (std::size_t stride = 1; stride <= std::max<std::size_t>(texts.size(), 1); ++stride) {
    kept.clear();
    double free = -1e300;
    bool apart = true;
    for (std::size_t i = 0; i < texts.size(); i += stride) {
      const AxisText& t = texts[i];
      // A text longer than the frame needs its own case, since std::clamp requires its lower bound
      // not to exceed the upper.
      const double centre = to - from <= 2 * t.half
                                ? (from + to) / 2
                                : std::clamp(t.tick, from + t.half, to - t.half);
      if (centre - t.half - free < kTickTextGap) {
        apart = false;
        break;
      }
      free = centre + t.half;
      kept.emplace_back(i, centre);
    }
    if (apart) break;
  }
  return kept;
}

}  // namespace

std::vector<TickLabel> UIScatterView::tickLabels(const QFont& font, const PlotRect& frame) const {
  std::vector<TickLabel> labels;
  if (!model_.hasDrawablePoints()) return labels;
  const QFontMetricsF metrics(font);
  auto texts = [&](const ScatterPlotAxis& axis, auto tickAt, auto shown) {
    std::vector<AxisText> found;
    for (double v : axis.tickValues()) {
      const double tick = tickAt(v);
      // tickValues() may begin with a tick before the visible range; its text is dropped as draw()
      // drops its line.
      if (!shown(tick)) continue;
      const QString text = axis.tickText(v, locale());
      found.push_back({text, tick, metrics.horizontalAdvance(text) / 2});
    }
    return found;
  };

  const ScatterPlotAxis& xAxis = model_.xAxis();
  const std::vector<AxisText> xTexts = texts(
      xAxis,
      [&](double v) { return frame.x + frame.width * (v - xAxis.plotMin) / xAxis.plotRange(); },
      [&](double x) { return x >= frame.x; });
  const double xBaseline = frame.bottom() + 12;
  for (const auto& [i, x] : spreadAlong(xTexts, frame.x, frame.right())) {
    const double half = xTexts[i].half;
    labels.push_back({xTexts[i].text, QPointF(x, xBaseline), false,
                      QRectF(x - half, xBaseline - metrics.ascent(), 2 * half, metrics.height())});
  }

  // Upward along the y axis the view's y falls: spread over −y.
  const ScatterPlotAxis& yAxis = model_.yAxis();
  const std::vector<AxisText> yTexts = texts(
      yAxis,
      [&](double v) {
        // Negated so that coordinates grow with the values, as spreadAlong() expects; a frame from
        // y 25 to 325 is spread from −325 to −25, and the sign is turned back below.
        return -(frame.y + frame.height * (1 - (v - yAxis.plotMin) / yAxis.plotRange()));
      },
      [&](double minusY) { return -minusY <= frame.bottom(); });
  // Turned upward, the glyphs stand left of the baseline.
  const double yBaseline = frame.x - 12;
  for (const auto& [i, minusY] : spreadAlong(yTexts, -frame.bottom(), -frame.y)) {
    const double half = yTexts[i].half;
    const double y = -minusY;
    labels.push_back({yTexts[i].text, QPointF(yBaseline, y), true,
                      QRectF(yBaseline - metrics.ascent(), y - half, metrics.height(), 2 * half)});
  }
  return labels;
}

void UIScatterView::draw(QPainter& painter, QSizeF size) {
  const PlotRect frame = ScatterPlotModel::plotFrame(size.width(), size.height());
  plotframe_ = frame;
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);

  // Points.
  painter.setPen(Qt::NoPen);
  QColor fill = Qt::red;
  const auto& points = model_.points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!model_.isDrawn(points[i], frame)) continue;
    fill = dotColor(points[i].color, fill);
    painter.setBrush(spLabel_ == i ? QColor(Qt::black) : fill);
    const PlotPoint at = model_.position(points[i], frame);
    painter.drawEllipse(QPointF(at.x, at.y), kDotDiameter / 2, kDotDiameter / 2);
  }
  painter.setBrush(Qt::NoBrush);

  const QRectF frameRect(frame.x, frame.y, frame.width, frame.height);
  painter.setPen(QPen(kGridGrey, 2));
  painter.drawRect(frameRect);
  painter.setFont(tickFont());

  // The label of the picked planet.
  if (spLabel_ && *spLabel_ < points.size() && model_.isDrawn(points[*spLabel_], frame)) {
    const ScatterPoint& point = points[*spLabel_];
    const PlotPoint at = model_.position(point, frame);
    painter.setPen(Qt::black);
    if (point.p != nullptr) {
      showStringCentered(painter, at.x, at.y, QString::fromStdString(point.p->identifier()));
    }
  }

  if (model_.hasDrawablePoints()) {
    painter.setPen(QPen(kGridGrey, 1));
    const ScatterPlotAxis& xAxis = model_.xAxis();
    for (double v : xAxis.tickValues()) {
      const double x = frame.x + frame.width * (v - xAxis.plotMin) / xAxis.plotRange();
      if (x >= frame.x) painter.drawLine(QPointF(x, frame.y), QPointF(x, frame.bottom()));
    }
    const ScatterPlotAxis& yAxis = model_.yAxis();
    for (double v : yAxis.tickValues()) {
      const double y = frame.y + frame.height * (1 - (v - yAxis.plotMin) / yAxis.plotRange());
      if (y <= frame.bottom()) painter.drawLine(QPointF(frame.x, y), QPointF(frame.right(), y));
    }
    painter.setPen(Qt::black);
    for (const TickLabel& label : tickLabels(painter.font(), frame)) {
      showStringCentered(painter, label.centre.x(), label.centre.y(), label.text, label.turned);
    }
  }

  painter.setPen(Qt::black);
  const QFont titleFont = plotFont(true);
  painter.setFont(titleFont);
  // The titles stay on the page whatever font the machine draws them in.
  const TextReach x = reachOf(titleFont, plotxLabel_);
  showStringCentered(painter, centreWithin(frame.x + frame.width / 2, x, 0, size.width()),
                     std::min(frame.bottom() + kXTitleBelowFrame, size.height() - x.below),
                     plotxLabel_);
  // Turned upward, the title's glyphs stand left of its baseline and it reads along −y.
  const TextReach y = reachOf(titleFont, plotyLabel_);
  showStringCentered(painter, std::max(kYTitleBaseline, y.above),
                     -centreWithin(-(frame.y + frame.height / 2), y, -size.height(), 0),
                     plotyLabel_, true);
}

PdfExportResult UIScatterView::exportPdf(const QString& path) {
  PdfExportResult result;
  result.path = path;
  const QSizeF pageSize(std::max(width(), 1), std::max(height(), 1));
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    result.error = QStringLiteral("Cannot create the folder of %1.").arg(path);
    return result;
  }
  // QSaveFile writes to a temporary file that replaces the target at commit(); each earlier return
  // leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return result;
  }
  {
    // The inner scope destroys painter and writer before commit(), while the file they write to is
    // still open.
    QPdfWriter writer(&file);
    writer.setTitle(kPdfTitle);
    writer.setCreator(QCoreApplication::translate("correlations", kPdfCreator));
    // At 72 dots per inch one drawing unit is one point, so a view of 800 by 600 fills a page of
    // 800 by 600 points.
    writer.setResolution(72);
    // ExactMatch keeps the size from snapping to a similar standard format.
    writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      result.error = QStringLiteral("Cannot draw into %1.").arg(path);
      return result;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, pageSize);
    painter.end();
  }
  // commit() also reports write errors from the drawing above, in which case the target stays
  // unchanged.
  if (!file.commit()) {
    result.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace halvorn
