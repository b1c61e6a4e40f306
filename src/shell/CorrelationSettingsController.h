#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "toolkit/BlackTableViewController.h"
#include "toolkit/ShareMail.h"

namespace halvorn {

class AlertPresenter;
class PlanetManager;
class ScatterViewController;
class ScreenRegistry;

// What the correlation screens need from the application.
struct CorrelationServices {
  // The catalogue store whose selection is plotted.
  const PlanetManager& store;
  // Where "correlation.pdf" is written.
  QString documentsDirectory;
  AlertPresenter& alerts;
  MailComposer mail;
};

// The correlation settings: the x and y quantities, which axes are logarithmic and the size of the
// selection, and the row that plots the selection. The choices live as long as the process.
class CorrelationSettingsController : public BlackTableViewController {
  Q_OBJECT

 public:
  enum Section { GenerateSection, StatisticsSection, XAxisSection, YAxisSection, LogSection };
  static constexpr int kRowHeight = 36;

  explicit CorrelationSettingsController(CorrelationServices services, QWidget* parent = nullptr);

  // The localised name of an axis row; "N/A" for another row.
  static QString axisName(int row);

  // Pushes the plot of the current selection with the current choices and answers it.
  ScatterViewController* generatePlot();

  void viewWillAppear(bool animated) override;

  int numberOfSections() const override { return 5; }
  int numberOfRowsInSection(int section) const override;
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath) const override { return kRowHeight; }
  QString titleForHeaderInSection(int section) const override;
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;

 private:
  CorrelationServices services_;
};

// Lets the main menu's "Correlation Diagrams" button open the settings; no screen opens while
// `services` has nothing to give (before the store exists).
void registerCorrelationScreen(ScreenRegistry& screens,
                               std::function<std::optional<CorrelationServices>()> services);

}  // namespace halvorn
