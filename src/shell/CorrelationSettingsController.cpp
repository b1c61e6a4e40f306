/*
 * Shows a sectioned table in which the user picks the two quantities and the logarithmic axes, and
 * builds the plot from them. A tap writes its row number straight into the shared
 * correlationChoices() and reloads the table, whose cells read the same object to place the
 * checkmarks. The first section calls generatePlot() instead, which turns the store's current
 * selection into points and hands them to a new plot screen. Because the choices are not held by
 * the controller, a later instance starts with the last ones made.
 */
#include "shell/CorrelationSettingsController.h"

#include <QCoreApplication>

#include "catalogue/PlanetManager.h"
#include "shell/CorrelationAxes.h"
#include "shell/ScatterPlotViewController.h"
#include "shell/ScreenRegistry.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "correlations";
// The index is stored as selectedlog, so the order must follow kLogNone to kLogBoth: row 2,
// "y-axis only", is kLogYOnly.
constexpr const char* kLogChoices[] = {"None", "x-axis only", "y-axis only", "Both"};

QString correlationText(const char* key) { return QCoreApplication::translate(kTable, key); }

QFont systemFont(int pixels, bool bold = false) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

CorrelationSettingsController::CorrelationSettingsController(CorrelationServices services,
                                                             QWidget* parent)
    : BlackTableViewController(parent), services_(std::move(services)) {
  setTitle(QStringLiteral("Correlations"));
}

QString CorrelationSettingsController::axisName(int row) {
  const char* key = correlationAxisKey(row);
  return key == nullptr ? QStringLiteral("N/A") : correlationText(key);
}

void CorrelationSettingsController::viewWillAppear(bool animated) {
  BlackTableViewController::viewWillAppear(animated);
  // The cells read the planet counts when they are built, so a selection changed since the last
  // appearance shows only after a reload.
  tableView()->reloadData();
}

int CorrelationSettingsController::numberOfRowsInSection(int section) const {
  switch (section) {
    case GenerateSection:
      return 1;
    case StatisticsSection:
      return 2;
    case XAxisSection:
    case YAxisSection:
      return kCorrelationAxisCount;
    case LogSection:
      // Must equal the length of kLogChoices, which the cells index by row without a check.
      return 4;
    default:
      return 0;
  }
}

QString CorrelationSettingsController::titleForHeaderInSection(int section) const {
  switch (section) {
    case StatisticsSection:
      return correlationText("Statistics");
    case XAxisSection:
      return correlationText("x-axis");
    case YAxisSection:
      return correlationText("y-axis");
    case LogSection:
      return correlationText("Logarithmic scale");
    default:
      return {};
  }
}

CellPtr CorrelationSettingsController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  const bool statistics = path.section == StatisticsSection;
  // The style is given when a cell is made, so each style has its own reuse pool; with one shared
  // identifier a statistics row could receive a cell of the other style.
  const QString identifier = statistics ? QStringLiteral("Cell") : QStringLiteral("CellDefault");
  CellPtr cell = table.dequeueReusableCell(identifier);
  if (!cell) {
    cell = makeCell<TableViewCell>(
        statistics ? TableViewCell::Style::Value1 : TableViewCell::Style::Default, identifier);
  }
  // A reused cell still carries the look of its former row, such as the bold red of the plot row
  // or a checkmark, so everything that varies is reset first.
  cell->setTextFont(systemFont(16));
  cell->setTextColor(Qt::white);
  cell->setDetailColor(QColor(170, 170, 170));
  cell->setDetailText({});
  cell->setAccessory(TableViewCell::Accessory::None);
  const CorrelationChoices& choices = correlationChoices();
  // Matches no row, so the sections without a choice never get a checkmark.
  int chosen = -1;
  switch (path.section) {
    case GenerateSection:
      cell->setText(correlationText("Generate plot ..."));
      cell->setTextFont(systemFont(16, true));
      cell->setTextColor(Qt::red);
      break;
    case StatisticsSection:
      if (path.row == 0) {
        cell->setText(correlationText("Selected planets"));
        cell->setDetailText(QString::number(services_.store.planetSelected().size()));
      } else {
        cell->setText(correlationText("Number of planets in the database"));
        cell->setDetailText(QString::number(services_.store.planetAll().size()));
      }
      break;
    case XAxisSection:
      cell->setText(axisName(path.row));
      chosen = choices.selectedX;
      break;
    case YAxisSection:
      cell->setText(axisName(path.row));
      chosen = choices.selectedY;
      break;
    case LogSection:
      cell->setText(correlationText(kLogChoices[path.row]));
      chosen = choices.selectedlog;
      break;
    default:
      break;
  }
  if (chosen == path.row) cell->setAccessory(TableViewCell::Accessory::Checkmark);
  return cell;
}

void CorrelationSettingsController::willDisplayCell(TableViewCell& cell, IndexPath) {
  cell.setBackgroundColor(Qt::black);
}

void CorrelationSettingsController::didSelectRowAtIndexPath(IndexPath path) {
  CorrelationChoices& choices = correlationChoices();
  // The checkmark shows the choice; the row does not stay highlighted.
  tableView()->deselectRowAtIndexPath(path);
  switch (path.section) {
    case GenerateSection:
      generatePlot();
      // Plotting changes no choice, so the reload below is skipped.
      return;
    case XAxisSection:
      choices.selectedX = path.row;
      break;
    case YAxisSection:
      choices.selectedY = path.row;
      break;
    case LogSection:
      choices.selectedlog = path.row;
      break;
    default:
      break;
  }
  // Rebuilds the cells so that the checkmark leaves the old row as well as appearing on the new
  // one.
  tableView()->reloadData();
}

ScatterViewController* CorrelationSettingsController::generatePlot() {
  const CorrelationChoices& choices = correlationChoices();
  auto* plot =
      new ScatterViewController(services_.documentsDirectory, services_.alerts, services_.mail);
  if (NavigationController* navigation = navigationController()) {
    navigation->pushViewController(plot, true);
  } else {
    // Not in a stack (a test or a popover): the plot becomes a window of its own.
    plot->setParent(this, Qt::Window);
    // The window deletes itself when closed, so the returned pointer must not be kept beyond that.
    plot->setAttribute(Qt::WA_DeleteOnClose);
    plot->show();
  }
  // Years are written without group separators ("2015", not "2,015").
  const int year = static_cast<int>(CorrelationAxis::DiscoveryYear);
  // Each flag is false only for an axis that shows the discovery year: with x on row 7 and y on
  // row 4, x is ungrouped and y grouped.
  plot->scatterView()->setDigitGrouping(choices.selectedX != year, choices.selectedY != year);
  // The points are computed once, here; later changes to the choices or the selection do not alter
  // this list.
  plot->setData(
      makeScatterPoints(services_.store.planetSelected(), choices, services_.store.solarSystem()),
      axisName(choices.selectedX), axisName(choices.selectedY), choices.logX(), choices.logY());
  return plot;
}

void registerCorrelationScreen(ScreenRegistry& screens,
                               std::function<std::optional<CorrelationServices>()> services) {
  screens.registerScreen(Screen::CorrelationSettings,
                         [services = std::move(services)](const ScreenRequest&) -> QWidget* {
                           // Asked at each opening rather than at registration, so the screen can
                           // be registered before the services exist.
                           auto given = services();
                           if (!given) return nullptr;
                           return new CorrelationSettingsController(std::move(*given));
                         });
}

}  // namespace halvorn
