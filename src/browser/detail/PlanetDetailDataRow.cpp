/*
 * Shows one caption and one value, chosen by the row's section, its row number and the planet or
 * satellite it holds. sectionKind turns these into a kind of section, and both filling and tapping
 * start from it. Setting an object refills the labels and then lays them out, so a tap that
 * changes a unit or the favourite mark shows its result by setting the same object again. Units
 * live in the shared NumberFormat, not in the row.
 */
#include "browser/detail/PlanetDetailDataRow.h"

#include <QLabel>

#include "browser/BrowserContext.h"
#include "browser/CatalogueDates.h"
#include "browser/LinkOpener.h"
#include "browser/WebLinks.h"
#include "browser/detail/DetailRowTables.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "platform/QtStringTable.h"
#include "platform/ScientificNotationLabel.h"
#include "toolkit/Navigation.h"
#include "toolkit/NavigationStack.h"

namespace halvorn {
using namespace detail_rows;

namespace {

constexpr const char* kTable = "planetdetail";
constexpr const char* kMissing = "N/A";
constexpr int kAccessorySide = 33;

// A style sheet takes precedence over the palette in Qt, so the sheet decides the drawn colour;
// the palette is set as well to keep its text colour in agreement.
void setLabelColor(QLabel& label, const QColor& color) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, color);
  label.setPalette(palette);
  label.setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}
}  // namespace

PlanetDetailDataRow::PlanetDetailDataRow(BrowserContext& context)
    : PlanetDetailCell(kReuseIdentifier),
      context_(context),
      mainLabel_(new QLabel),
      dataLabel_(new UIScientificNotationLabel) {
  // The value first, so that the caption stands over it where they meet.
  dataLabel_->setParent(this);
  dataLabel_->setTextAlignment(2);
  dataLabel_->setFontSize(17);
  dataLabel_->setTextColor(Qt::white);
  dataLabel_->setLocale(&context.format.locale());
  mainLabel_->setParent(this);
  mainLabel_->raise();
  // Qt hides a widget when its parent changes, so both labels are shown explicitly.
  mainLabel_->show();
  dataLabel_->show();
  mainLabel_->setAutoFillBackground(false);
  // Both labels let mouse events through, so that a click on the text reaches the row beneath.
  mainLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dataLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setLabelColor(*mainLabel_, Qt::white);
  QFont caption = mainLabel_->font();
  caption.setPixelSize(17);
  mainLabel_->setFont(caption);
  // Starting positions; layOut replaces them at the first resize or fill.
  mainLabel_->setGeometry(10, 8, 300, 20);
  dataLabel_->setGeometry(20, 8, 300, 20);
}

PlanetDetailDataRow::~PlanetDetailDataRow() = default;

void PlanetDetailDataRow::resizeEvent(QResizeEvent* event) {
  PlanetDetailCell::resizeEvent(event);
  layOut();
}

void PlanetDetailDataRow::layOut() {
  // The value ends left of the disclosure button when there is one, at the right edge otherwise.
  placeAccessoryButton();
  // The button was resized just before: an empty size means that the row has no accessory at
  // present.
  const int right = accessoryView() != nullptr && !accessoryView()->size().isEmpty()
                        ? accessoryView()->width() + 10
                        : 0;
  // In a row 320 wide with the 33 wide button, right is 43 and the value spans 20 to 267, ten
  // short of the button at 277. Without the button it ends at 310. The lower bound of 0 keeps the
  // width from going negative in a very narrow row.
  dataLabel_->setGeometry(20, (height() - 20) / 2, std::max(0, width() - 30 - right), 20);
  mainLabel_->setGeometry(10, (height() - 20) / 2, std::min(300, width() - 10), 20);
}

// A satellite takes precedence and has data in section 1 alone. For planets the ranges mirror
// PlanetDetailController's sections, so both must change together: with two stars, section 3 is a
// star and section 4 the web links. A planet without a system gives None.
DataSection PlanetDetailDataRow::sectionKind() const {
  if (satellite() != nullptr) return section_ == 1 ? DataSection::Satellite : DataSection::None;
  const Planet* p = planet();
  if (p == nullptr || p->system() == nullptr) return DataSection::None;
  const int stars = static_cast<int>(p->system()->stars().size());
  if (section_ == 0) return DataSection::General;
  if (section_ == 1) return DataSection::Planet;
  if (section_ >= 2 && section_ < 2 + stars) return DataSection::Star;
  if (section_ == stars + 2) return DataSection::WebLinks;
  return DataSection::None;
}

const Star* PlanetDetailDataRow::star() const {
  const Planet* p = planet();
  if (p == nullptr || p->system() == nullptr) return nullptr;
  const auto& stars = p->system()->stars();
  // Star sections start at 2; sections below that give a negative index and so null.
  const int index = section_ - 2;
  return index >= 0 && index < static_cast<int>(stars.size())
             ? stars[static_cast<std::size_t>(index)]
             : nullptr;
}

std::optional<UnitCounter> PlanetDetailDataRow::tapCounter() const {
  const DataSection kind = sectionKind();
  // General rows have no QuantityRow entries, so the three with a unit are listed here.
  if (kind == DataSection::General) {
    switch (row_) {
      case kDistance:
        return UnitCounter::distance;
      case kRightAscension:
        return UnitCounter::rightAscension;
      case kDeclination:
        return UnitCounter::declination;
      default:
        return std::nullopt;
    }
  }
  if (const QuantityRow* quantity = quantityRow(kind, row_)) return quantity->counter;
  return std::nullopt;
}

void PlanetDetailDataRow::setPlanet(Planet* planet) {
  PlanetDetailCell::setPlanet(planet);
  // Runs even when the base class returns early for an unchanged planet; pushDetailTo relies on
  // this to show a new unit.
  fill();
}

void PlanetDetailDataRow::setSatellite(Satellite* satellite) {
  PlanetDetailCell::setSatellite(satellite);
  fill();
}

void PlanetDetailDataRow::fill() {
  // A reused row may change its accessory: the value is laid out again every time.
  fillLabels();
  layOut();
}

void PlanetDetailDataRow::fillLabels() {
  // Image and accessory are cleared first, as a reused row may still carry those of its former
  // content.
  setImage({});
  setAccessory(Accessory::None);
  const DataSection kind = sectionKind();
  if (kind == DataSection::General && planet() != nullptr) {
    fillGeneral(*planet());
  } else if (kind == DataSection::WebLinks) {
    fillWebLink();
  } else if (const QuantityRow* quantity = quantityRow(kind, row_)) {
    // The cast gives both branches a common base pointer; the shared quantity rows read through it
    // and needn't know whether it is a planet or a moon.
    const CatalogueBody* body =
        satellite() != nullptr ? static_cast<const CatalogueBody*>(satellite()) : planet();
    const Star* host = kind == DataSection::Star ? star() : nullptr;
    // Returns before finishFill, so the labels keep their former text and colour.
    if (body == nullptr || (kind == DataSection::Star && host == nullptr)) return;
    mainLabel_->setText(localized(kTable, quantity->caption));
    quantity->fill({context_.format, context_.clock, body, planet(), host}, *dataLabel_);
  } else {
    // Outside the tables: the labels stay as they are.
    return;
  }
  finishFill();
}

void PlanetDetailDataRow::fillGeneral(Planet& p) {
  // Beyond the range generalCaption would give null, so the row number is tested before the
  // caption is used.
  if (row_ < 0 || row_ >= kGeneralRows) return;
  const NumberFormat& format = context_.format;
  // sectionKind reports General only for a planet with a system, so the pointer can be followed
  // without a test.
  const System& system = *p.system();
  mainLabel_->setText(localized(kTable, generalCaption(row_)));
  switch (row_) {
    case kKnownPlanets: {
      const long count = static_cast<long>(system.planets().size());
      dataLabel_->setText(format.getNumberOfPlanetsInSystem(count));
      // A single planet shows its number without the disclosure mark; from two planets on the mark
      // appears.
      if (count >= 2) setAccessory(Accessory::DisclosureIndicator);
      break;
    }
    case kFindInMilkyWay:
      if (system.hasPositionInGalaxy()) {
        // An empty value differs from "N/A": finishFill leaves the accessory in place and the
        // caption white.
        dataLabel_->setText("");
        setAccessory(Accessory::DisclosureIndicator);
      } else {
        dataLabel_->setText(kMissing);
      }
      break;
    case kFavorite:
      dataLabel_->setText(localized(kTable, p.isFavorite() ? "yes" : "no").toStdString());
      break;
    case kDistance:
      format.setDistance(system.distance(), *dataLabel_);
      break;
    case kRightAscension:
      dataLabel_->setText(format.getRightAscension(system.rightAscension2Pi()));
      break;
    case kDeclination:
      dataLabel_->setText(format.getDeclination(system.declination2Pi()));
      break;
    case kDiscoveryYear:
      dataLabel_->setText(format.getDiscoveryYear(p.discoveryYear()));
      break;
    case kDetectionMethod:
      dataLabel_->setText(format.getString(p.detectionMethod()));
      break;
    case kLastUpdated: {
      const DateStyle style =
          context_.idiom == DeviceIdiom::Tablet ? DateStyle::Long : DateStyle::Medium;
      dataLabel_->setText(
          format.getString(catalogueDateText(format.locale(), p.lastUpdate(), style)));
      break;
    }
    default:
      break;
  }
}

void PlanetDetailDataRow::fillWebLink() {
  if (row_ < 0 || row_ >= kWebLinkRows) return;
  mainLabel_->setText(localized(kTable, webLinkCaption(row_)));
  dataLabel_->setText("");
  setAccessory(Accessory::DisclosureIndicator);
}

void PlanetDetailDataRow::finishFill() {
  // Has to run after the value is written, since the text itself tells whether it is missing.
  // White is set again in the other case because a reused row may still have the missing colour.
  const bool missing = dataLabel_->getText() == kMissing;
  if (missing) setAccessory(Accessory::None);
  const QColor color = missing ? kMissingColor : QColor(Qt::white);
  setLabelColor(*mainLabel_, color);
  dataLabel_->setTextColor(color);
}

void PlanetDetailDataRow::placeAccessoryButton() {
  QWidget* button = accessoryView();
  if (button == nullptr) return;
  const bool shown = accessory() != Accessory::None;
  // The size is set to zero as well as hiding the button, because layOut judges by the size
  // whether to leave room for it.
  button->resize(shown ? QSize(kAccessorySide, kAccessorySide) : QSize(0, 0));
  button->setVisible(shown);
  // Uses the button's new size, so it follows the resize: in a row 35 high the 33 high button sits
  // at y = 1.
  button->move(width() - 10 - button->width(), (height() - button->height()) / 2);
}

// Gives up quietly when the context has no factory for the screen, the planet has no system or the
// factory returns null.
void PlanetDetailDataRow::pushSystemScreen(Navigation& navigation, bool contributors) {
  const auto& factory = contributors ? context_.contributorsScreen : context_.rawDataScreen;
  if (!factory || planet() == nullptr || planet()->system() == nullptr) return;
  ViewController* screen = factory(*planet()->system());
  if (screen == nullptr) return;
  screen->setTitle(localized(kTable, contributors ? "Contributors and bibliography" : "Raw data"));
  navigation.push(screen, true);
  // The bar is shown for the pushed screen, as it may have been hidden on this navigation
  // controller.
  navigation.setNavigationBarHidden(false, true);
}

void PlanetDetailDataRow::pushDetailTo(Navigation& navigation) {
  NumberFormat& format = context_.format;
  const DataSection kind = sectionKind();
  // Besides unknown sections, None covers a missing planet or system, which is why both are used
  // below without further tests.
  if (kind == DataSection::None) return;
  if (kind == DataSection::Satellite) {
    if (const auto counter = tapCounter()) format.advance(*counter);
    // Setting the same satellite again refills this row with the advanced unit.
    setSatellite(satellite());
    return;
  }
  Planet* p = planet();
  const System* system = p->system();
  switch (kind) {
    case DataSection::General:
      switch (row_) {
        case kKnownPlanets:
          // Tested here as well, because a tap arrives whether or not the row shows a disclosure
          // mark.
          if (!system->planets().empty()) {
            context_.links.openOwnScheme(
                ownSchemeAddress(system->identifier(), QStringLiteral("all")));
          }
          return;
        case kFindInMilkyWay:
          if (system->hasPositionInGalaxy()) {
            context_.links.openOwnScheme(
                ownSchemeAddress(p->identifier(), QStringLiteral("milkyway")));
          }
          return;
        case kFavorite:
          context_.store.toggleIsFavorite(*p);
          // The new state is read back from the planet during the refill, so the toggle has to
          // come first.
          setPlanet(p);
          return;
        case kDistance:
        case kRightAscension:
        case kDeclination:
          // tapCounter returns a value for exactly these three general rows, so it can be
          // dereferenced directly; a row added to this group needs a case there too.
          format.advance(*tapCounter());
          setPlanet(p);
          return;
        default:
          return;
      }
    case DataSection::Planet:
    case DataSection::Star:
      // Rows without a counter, such as eccentricity, skip the advance and are just filled again.
      if (const auto counter = tapCounter()) format.advance(*counter);
      setPlanet(p);
      return;
    case DataSection::WebLinks:
      switch (row_) {
        case kContributors:
          pushSystemScreen(navigation, true);
          return;
        case kSimbad:
          // This link is built from the planet's identifier, the preprint search below from the
          // system's.
          context_.links.openExternal(simbadQueryUrl(context_.hosts, p->identifier()));
          return;
        case kPreprints:
          context_.links.openExternal(preprintSearchUrl(context_.hosts, system->identifier()));
          return;
        case kRawData:
          pushSystemScreen(navigation, false);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace halvorn
