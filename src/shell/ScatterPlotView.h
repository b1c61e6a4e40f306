#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "shell/ScatterPlotModel.h"

class QPainter;

namespace halvorn {

// A tick text as drawn: centred along its writing direction on `centre` with its baseline through
// it, turned a quarter turn (reading upward) on the y axis; `box` is the room its glyphs take.
struct TickLabel {
  QString text;
  QPointF centre;
  bool turned = false;
  QRectF box;
};

// The result of writing a plot as a PDF file.
struct PdfExportResult {
  bool ok = false;
  QString path;
  QString error;
};

// The scatter plot: points coloured by class, a grid with tick texts, the axis titles and the
// label of the picked planet, drawn on white. Range arithmetic lives in ScatterPlotModel.
class UIScatterView : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kPdfTitle = QStringLiteral("Correlation Plot");
  // The PDF's creator, in the table "correlations".
  static constexpr const char* kPdfCreator = "Halvorn for Linux";
  static inline const QString kPdfFileName = QStringLiteral("correlation.pdf");
  static constexpr double kDotDiameter = 5;

  explicit UIScatterView(QWidget* parent = nullptr);

  void setData(std::vector<ScatterPoint> points, const QString& xLabel, const QString& yLabel,
               bool logX, bool logY);

  // Gestures, in view points.
  void shiftXY(double dx, double dy);
  void scale(double factor, double angle, QPointF centre);
  void shiftDone();
  // Labels the drawn point nearest to the location, or clears the label.
  void showLabelAt(QPointF location);

  // The font of the tick texts and of the picked planet's label.
  static QFont tickFont();
  // Whether each axis groups the digits of its tick texts (not for years); kept by later data.
  void setDigitGrouping(bool x, bool y);

  // Draws the plot for a view of the given size.
  void draw(QPainter& painter, QSizeF size);
  // The tick texts drawn in a frame with this font, in the widget's locale: each within the
  // frame's extent along its axis, none closer to the one before it than a small gap (a text that
  // would be is left out, its grid line stays).
  std::vector<TickLabel> tickLabels(const QFont& font, const PlotRect& frame) const;
  // Writes the plot as a one-page PDF of the view's size, replacing the file only once the new one
  // is complete.
  PdfExportResult exportPdf(const QString& path);

  const ScatterPlotModel& model() const { return model_; }
  PlotRect plotframe() const { return plotframe_; }
  // The index of the labelled point, or none.
  std::optional<std::size_t> labelled() const { return spLabel_; }
  QString xLabel() const { return plotxLabel_; }
  QString yLabel() const { return plotyLabel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ScatterPlotModel model_;
  QString plotxLabel_;
  QString plotyLabel_;
  PlotRect plotframe_;
  std::optional<std::size_t> spLabel_;
};

}  // namespace halvorn
