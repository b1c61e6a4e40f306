/*
 * Fills the About table with a version row, links, options and a long text, and carries out what
 * its rows ask for. A tap on a row and one on its accessory button share one path: links open a
 * page or build a mail, while action options come back to action() with their key. The screen
 * reaches the application through services_, some of whose functions may be empty and are tested
 * before the call. The option cells are made once and kept in options_; the other cells are
 * requested from the table's reuse queue first.
 */
#include "shell/PlanetAboutViewController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QSysInfo>
#include <QToolButton>

#include "catalogue/NumberFormat.h"
#include "catalogue/PlanetManager.h"
#include "shell/PlanetAboutActions.h"
#include "shell/PlanetAboutCell.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/Alerts.h"
#include "toolkit/OptionCells.h"
#include "toolkit/ShellBundle.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "about";
// Has to agree with the captions in cellForRowAtIndexPath() and the row cases in
// accessoryButtonTappedForRow().
constexpr int kLinkCount = 4;

// Without a translation the key itself comes back, so the English captions double as keys;
// changing one detaches it from its translations.
QString aboutString(const char* key) { return QCoreApplication::translate(kTable, key); }

// Used for both measuring and drawing the about text, so that the computed row height fits what is
// drawn.
QFont systemFont(int pixels) {
  QFont font;
  font.setPixelSize(pixels);
  return font;
}

// Shown by aboutText() when no translation supplies the text.
const char* const kBuiltInAboutText =
    "Halvorn is a catalogue of the planets outside the Solar System. It keeps a copy of the "
    "Tessary Catalogue, an open catalogue edited by its community, with every known system, its "
    "stars and binaries, its planets and their moons, each measured value with its errors.\n\n"
    "Browse the planets in a searchable list, read their data in units of your choice, and see "
    "them in their orbits, beside the bodies of the Solar System, in the night sky around you and "
    "in the Milky Way. Correlation diagrams plot any two quantities of the catalogue against each "
    "other.\n\n"
    "The catalogue is updated from the data server whenever a newer version is published. Pictures "
    "of the Solar System's planets and moons are drawn from public maps of space agencies and of "
    "the Stellarium and Celestia projects; the star colours follow the Planck law. The credits of "
    "every picture and table are listed in the application's bundle.\n\n"
    "Thanks to everybody who contributes to the catalogue.";

}  // namespace

PlanetAboutViewController::PlanetAboutViewController(AboutServices services, QWidget* parent)
    : BlackTableViewController(parent), services_(std::move(services)) {
  setTitle(QCoreApplication::translate("MainMenu", "About"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The viewport's resize events reach eventFilter() this way.
  tableView()->viewport()->installEventFilter(this);
  const QPixmap disclosure =
      services_.bundle != nullptr
          ? bundleImage(*services_.bundle, QStringLiteral("whitedisclosure.png"))
          : QPixmap();
  // Taken from services_, since the parameter has been moved from by now.
  Settings& settings = services_.settings;
  // The order here is the order of the rows. Action options report their key to this object and
  // switches work on a settings key. Of the switches, only the one for error bars is also given
  // this object, and action() has a branch for its key. A new action option needs a branch there
  // too, or a tap on it does nothing.
  options_ = {
      makeCell<TableViewCellActionOption>(aboutString("Philips Hue Setup"), this,
                                          QStringLiteral("philipshue"), disclosure),
      makeCell<TableViewCellActionOption>(aboutString("Push notifications"), this,
                                          QStringLiteral("pushnotifications"), disclosure),
      makeCell<TableViewCellSwitchOption>(aboutString("Hide error bars"), settings,
                                          QStringLiteral("hideerrorbars"), false, this),
      makeCell<TableViewCellSwitchOption>(aboutString("Hide buttons in visualizations"), settings,
                                          QStringLiteral("hidemilkywaybuttons"), false),
      makeCell<TableViewCellSwitchOption>(aboutString("Auto download database"), settings,
                                          QStringLiteral("autodownload"), false),
      makeCell<TableViewCellSwitchOption>(aboutString("Don't load Kepler database"), settings,
                                          QStringLiteral("keplerdataignore"), false),
      makeCell<TableViewCellActionOption>(aboutString("Reset databases and app settings"), this,
                                          QStringLiteral("resetall"), disclosure),
      makeCell<TableViewCellActionOption>(aboutString("Reload planet database"), this,
                                          QStringLiteral("reloaddatabase"), disclosure),
  };
}

PlanetAboutViewController::~PlanetAboutViewController() = default;

// "ABOUT_TEXT" coming back unchanged means that no translation is installed, and the built-in text
// stands in.
QString PlanetAboutViewController::aboutText() {
  const QString translated = aboutString("ABOUT_TEXT");
  return translated == QLatin1String("ABOUT_TEXT") ? QString::fromUtf8(kBuiltInAboutText)
                                                   : translated;
}

// Measures the text wrapped to the table's width less 20 and adds 10 to the height: in a table 320
// wide it wraps at 300, and text 400 high gives a row of 410. The width is kept at 1 or more for
// very narrow tables, and the rectangle's height of 1048576 only leaves room for the wrapped
// lines.
int PlanetAboutViewController::aboutRowHeight(int tableWidth) {
  const QFontMetrics metrics(systemFont(kTextPixelSize));
  const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(tableWidth - 20, 1), 1 << 20),
                                            Qt::TextWordWrap, aboutText());
  return bounds.height() + 10;
}

// Must agree with cellForRowAtIndexPath(): a row counted here without a caption or an option
// behind it would be read past the end there.
int PlanetAboutViewController::numberOfRowsInSection(int section) const {
  switch (section) {
    case VersionSection:
    case AboutSection:
      return 1;
    case LinksSection:
      return kLinkCount;
    case OptionsSection:
      return static_cast<int>(options_.size());
    default:
      return 0;
  }
}

QString PlanetAboutViewController::titleForHeaderInSection(int section) const {
  switch (section) {
    case LinksSection:
      return aboutString("Links");
    case OptionsSection:
      return aboutString("Options");
    case AboutSection:
      return aboutString("About");
    default:
      return {};
  }
}

// Only the about text has a height that depends on the width, which is why eventFilter() reloads
// the table when the width changes.
int PlanetAboutViewController::heightForRowAtIndexPath(IndexPath path) const {
  switch (path.section) {
    case VersionSection:
      return AboutCell::kHeight;
    case LinksSection:
      return kLinkRowHeight;
    case OptionsSection:
      return kOptionRowHeight;
    default:
      return aboutRowHeight(tableView()->viewport()->width());
  }
}

// Reused cells keep the look they were given when made. Text that depends on the row or the
// language is set again on each request, outside the block that makes the cell.
CellPtr PlanetAboutViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  switch (path.section) {
    case VersionSection: {
      if (CellPtr reused = table.dequeueReusableCell(QStringLiteral("AboutCell"))) return reused;
      QPixmap icon;
      if (services_.bundle != nullptr)
        icon = bundleImage(*services_.bundle, QStringLiteral("Icon.png"));
      return makeCell<AboutCell>(icon, services_.product.version, services_.product.build,
                                 static_cast<int>(services_.store.planetAll().size()));
    }
    case LinksSection: {
      CellPtr cell = table.dequeueReusableCell(QStringLiteral("ContactCell"));
      if (!cell) {
        cell =
            makeCell<TableViewCell>(TableViewCell::Style::Default, QStringLiteral("ContactCell"));
        cell->setTextFont(systemFont(kTextPixelSize));
        cell->setTextColor(Qt::white);
        cell->setAccessory(TableViewCell::Accessory::DisclosureIndicator);
        const QPixmap disclosure =
            services_.bundle != nullptr
                ? bundleImage(*services_.bundle, QStringLiteral("whitedisclosure.png"))
                : QPixmap();
        // Without the picture the cell keeps the plain disclosure indicator set above.
        if (!disclosure.isNull()) {
          auto* button = new QToolButton;
          button->setIcon(QIcon(disclosure));
          button->setIconSize(QSize(33, 33));
          button->setAutoRaise(true);
          button->setStyleSheet(
              QStringLiteral("QToolButton { border: none; background: transparent; }"));
          button->resize(33, 33);
          attachAccessoryButton(button);
          cell->setAccessoryView(button);
        }
      }
      // Indexed by the row, so the order must follow the row constants that
      // accessoryButtonTappedForRow() switches on; otherwise a caption would trigger another row's
      // action.
      static const char* const captions[kLinkCount] = {"Write a review",
                                                       "Recommend Halvorn to a friend",
                                                       "Contact developer", "Follow %@ on Twitter"};
      QString caption = aboutString(captions[path.row]);
      // Filled in after translation, so that a translation may place the handle anywhere. Captions
      // without the placeholder stay as they are.
      caption.replace(QStringLiteral("%@"), services_.product.shortMessageHandle);
      cell->setText(caption);
      return cell;
    }
    case OptionsSection:
      // The same cell object each time, so an option row keeps its state when the table is
      // reloaded. at() throws for a row that does not exist.
      return options_.at(static_cast<std::size_t>(path.row));
    default: {
      CellPtr cell = table.dequeueReusableCell(QStringLiteral("AboutTextCell"));
      if (!cell) {
        cell =
            makeCell<TableViewCell>(TableViewCell::Style::Default, QStringLiteral("AboutTextCell"));
        cell->setTextFont(systemFont(kTextPixelSize));
        cell->setTextColor(Qt::white);
        cell->setWrapsText(true);
        // Fits willSelectRowAtIndexPath(), which refuses this row.
        cell->setHighlightsSelection(false);
      }
      cell->setText(aboutText());
      return cell;
    }
  }
}

void PlanetAboutViewController::willDisplayCell(TableViewCell& cell, IndexPath) {
  cell.setBackgroundColor(Qt::black);
}

// The version row and the about text only show something, so they cannot be selected.
bool PlanetAboutViewController::willSelectRowAtIndexPath(IndexPath path) {
  return path.section == LinksSection || path.section == OptionsSection;
}

// The row does what its accessory button does, then loses its highlight so that it can be tapped
// again.
void PlanetAboutViewController::didSelectRowAtIndexPath(IndexPath path) {
  accessoryButtonTappedForRow(path);
  tableView()->deselectRowAtIndexPath(path, true);
}

void PlanetAboutViewController::accessoryButtonTappedForRow(IndexPath path) {
  if (path.section == OptionsSection) {
    // options_ is indexed without a check below, so the row is tested here.
    if (path.row < 0 || path.row >= static_cast<int>(options_.size())) return;
    // Switch options fail this cast, so a tap on their row does nothing here.
    if (auto* actionCell = dynamic_cast<TableViewCellActionOption*>(options_[path.row].get())) {
      actionCell->triggeraction();
    }
    return;
  }
  if (path.section != LinksSection) return;
  switch (path.row) {
    case ReviewRow:
      // Calling an empty std::function would throw, hence the test.
      if (services_.openExternal) services_.openExternal(services_.product.reviewPage);
      break;
    case RecommendRow:
      sendMail(recommendationMail());
      break;
    case ContactRow:
      sendMail(contactMail());
      break;
    case ShortMessageRow:
      if (services_.openExternal) services_.openExternal(services_.product.shortMessagePage);
      break;
    default:
      break;
  }
}

// Has no recipients: the user chooses them in the mail program. The store address replaces the
// placeholder after translation.
MailMessage PlanetAboutViewController::recommendationMail() const {
  MailMessage message;
  message.subject = QStringLiteral("Halvorn App");
  message.body = aboutString(
                     "Hi,\n\nI am exploring the planets outside the Solar System with the Halvorn "
                     "App. Have a look at it: %@\n")
                     .replace(QStringLiteral("%@"), services_.product.storeAddress);
  return message;
}

MailMessage PlanetAboutViewController::contactMail() const {
  MailMessage message;
  message.subject = QStringLiteral("Halvorn App");
  message.recipients << services_.product.feedbackAddress;
  // The values follow the field order of ContactMailFacts. The first three and the last two
  // include neighbours of the same type, so swapping them would still compile. The hash goes in as
  // stored; contactMailBody() decides whether it may appear.
  message.body = contactMailBody({services_.product.version, services_.product.build,
                                  services_.settings.stringForKey("hash_systems"),
                                  QSysInfo::productType(), QSysInfo::productVersion()});
  return message;
}

// Two outcomes bring up an alert: a message saved to a file, with its path, and any failure. A
// message handed to the mail client needs none. mailFinished_ is told of every outcome, after the
// alert has been requested.
void PlanetAboutViewController::sendMail(const MailMessage& message) {
  services_.mail.send(message, this, [this](const MailResult& result) {
    if (result.outcome == MailResult::Outcome::SavedToFile) {
      // Nothing is lost: the user is told where the message is, not warned of an error.
      services_.alerts.present(
          {QStringLiteral("E-mail not sent"),
           QStringLiteral("Cannot send e-mail.\nThe message is saved as %1.").arg(result.savedPath),
           QStringLiteral("OK"),
           {},
           false},
          {});
    } else if (result.outcome != MailResult::Outcome::HandedToMailClient) {
      services_.alerts.present({QStringLiteral("Error"),
                                QStringLiteral("Cannot send e-mail."),
                                QStringLiteral("Cancel"),
                                {},
                                false},
                               {});
    }
    if (mailFinished_) mailFinished_(result);
  });
}

void PlanetAboutViewController::queueLoadPlanets() {
  if (!services_.loadPlanets) return;
  // Queued, so that loading starts from the event loop after the current tap has been handled. The
  // call is bound to the application object and holds its own copy of the function, so it still
  // runs if this screen is closed first.
  QMetaObject::invokeMethod(QCoreApplication::instance(), services_.loadPlanets,
                            Qt::QueuedConnection);
}

// Receives the keys given to the option cells in the constructor; an unknown key is ignored.
// Without a number format of its own the screen changes the shared one.
void PlanetAboutViewController::action(const QString& key) {
  NumberFormat& format = services_.numberFormat != nullptr ? *services_.numberFormat
                                                           : NumberFormat::sharedNumberFormat();
  if (key == QLatin1String("hideerrorbars")) {
    // Reads the stored setting and not the switch, so the new value has to be in the settings
    // before this is called.
    format.setHideErrorBars(services_.settings.boolForKey("hideerrorbars"));
  } else if (key == QLatin1String("philipshue")) {
    if (services_.openHueSetup) {
      services_.openHueSetup();
    } else {
      services_.logger.log("Philips Hue set-up is not available.");
    }
  } else if (key == QLatin1String("resetall")) {
    // The order matters: the application gets its notice while settings and files still exist,
    // then both are removed, and the queued load finds them gone.
    if (services_.beforeReset) services_.beforeReset();
    resetDatabasesAndSettings(services_.settings, services_.store, services_.logger);
    // The removed setting reads NO: values shown from now on follow it without a restart.
    format.setHideErrorBars(false);
    queueLoadPlanets();
  } else if (key == QLatin1String("reloaddatabase")) {
    services_.logger.log("Reload database.");
    // Unlike a reset, this leaves the settings and the stored files alone before loading.
    queueLoadPlanets();
  } else if (key == QLatin1String("pushnotifications")) {
    services_.alerts.present(
        {aboutString("Help"),
         aboutString("Push notifications are not available for the Halvorn App on Linux, so "
                     "there is nothing to enable or disable."),
         QStringLiteral("Ok"),
         {},
         false},
        {});
  }
}

bool PlanetAboutViewController::eventFilter(QObject* watched, QEvent* event) {
  // The about row's height follows the table's width.
  if (watched == tableView()->viewport() && event->type() == QEvent::Resize) {
    const int width = tableView()->viewport()->width();
    // Changes of height alone need no new layout. The width is stored before reloadData(), so a
    // resize event of the same width sent during the reload does not start another one.
    if (width != laidOutWidth_) {
      laidOutWidth_ = width;
      tableView()->reloadData();
    }
  }
  // The event is only observed here; the base class decides whether it goes on.
  return BlackTableViewController::eventFilter(watched, event);
}

// `services` is kept by the registered function and called at each opening of the screen, so every
// screen gets a fresh set. If it answers nothing, the result is a null widget in place of a
// screen. The controller is made without a parent, so whoever requests it has to take ownership.
void registerAboutScreen(ScreenRegistry& screens,
                         std::function<std::optional<AboutServices>()> services) {
  screens.registerScreen(Screen::About,
                         [services = std::move(services)](const ScreenRequest&) -> QWidget* {
                           auto given = services();
                           if (!given) return nullptr;
                           return new PlanetAboutViewController(std::move(*given));
                         });
}

}  // namespace halvorn
