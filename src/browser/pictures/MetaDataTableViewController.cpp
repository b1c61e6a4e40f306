/*
 * Downloads a system's metadata file and shows it as a table of two sections, contributors first
 * and links second. The status drives the whole table: while loading or after a failure there is
 * one section with a single status row, and the two lists are read only once it is Loaded. Setting
 * a system starts the cycle, the download's answer ends it in finish or fail, and each change of
 * status is followed by a reload. Tapping a row then either composes a mail or opens a web
 * address.
 */
#include "browser/pictures/MetaDataTableViewController.h"

#include <QLabel>

#include "browser/BrowserContext.h"
#include "browser/LinkOpener.h"
#include "browser/pictures/ActivityIndicator.h"
#include "browser/pictures/MailReport.h"
#include "browser/pictures/MetaDataCell.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "platform/QtStringTable.h"
#include "toolkit/MessageBoxAlerts.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "metadata";

// The loading and "nothing found" rows.
class StatusCell : public TableViewCell {
 public:
  StatusCell(const QString& identifier, const QString& text, bool spinning)
      : TableViewCell(Style::Default, identifier) {
    setBackgroundColor(Qt::black);
    setHighlightsSelection(false);
    auto* label = new QLabel(text, this);
    label->setGeometry(50, 0, 200, 50);
    label->setStyleSheet(spinning ? QStringLiteral("color: white; background: transparent;")
                                  : QStringLiteral("color: lightgrey; background: black;"));
    if (spinning) {
      auto* indicator = new ActivityIndicator(Qt::gray, this);
      indicator->setGeometry(12, 12, 25, 25);
      indicator->startAnimating();
    }
  }
};

bool isWebLink(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}  // namespace

MetaDataTableViewController::MetaDataTableViewController(BrowserContext& context, QWidget* parent)
    : BlackTableViewController(parent), context_(context) {
  tableView()->setBackgroundColor(kDarkGray);
  tableView()->setSeparatorColor(kDarkGray);
}

MetaDataTableViewController::~MetaDataTableViewController() = default;

QUrl MetaDataTableViewController::metadataUrl(const QString& dataServer,
                                              const std::string& identifier) {
  return OutsideServices::systemFileUrl(dataServer, QStringLiteral("tsy_meta/systems"), identifier);
}

// An alert presenter set from outside wins; otherwise one for message boxes is made at the first
// alert and kept for the later ones.
AlertPresenter& MetaDataTableViewController::alerts() {
  if (alerts_ != nullptr) return *alerts_;
  if (!ownAlerts_) ownAlerts_ = std::make_unique<MessageBoxAlerts>(this);
  return *ownAlerts_;
}

// The old lists are emptied and the status set to Loading before the reload, so the table shows
// the spinning row and not the previous system's entries while the new file is on its way.
void MetaDataTableViewController::setSystem(System& system) {
  contributors_.clear();
  links_.clear();
  system_ = &system;
  status_ = Loading;
  download_.drop();
  const OutsideServices& services = context_.services;
  const QUrl url = metadataUrl(services.dataServer, system.identifier());
  reload();
  // Capturing this is enough because the download is a member: once the controller is destroyed,
  // its answer is no longer delivered.
  download_.startDataFile(services, url,
                          [this](const HttpResponse& response) { finish(response); });
}

void MetaDataTableViewController::finish(const HttpResponse& response) {
  if (!response.ok()) {
    fail(QString::fromStdString(response.error));
    return;
  }
  SystemMetaData meta = parseSystemMetaData(response.body);
  if (!meta.parseError.empty()) {
    // A parse error is only logged. Entries that were read in spite of it are still shown, and no
    // alert appears.
    context_.services.log(
        QStringLiteral("XML Parse error: %1").arg(QString::fromStdString(meta.parseError)));
  }
  contributors_ = std::move(meta.contributors);
  links_ = std::move(meta.links);
  // A file that arrives but yields no entries counts as Failed, which gives the "No meta data
  // found." row without the alert that fail raises.
  status_ = contributors_.empty() && links_.empty() ? Failed : Loaded;
  reload();
}

void MetaDataTableViewController::fail(const QString& reason) {
  context_.services.log(QStringLiteral("metadata download failed: %1").arg(reason));
  status_ = Failed;
  // The failure shows at once, not the spinning row of a download that has ended.
  reload();
  alerts().present({localized(kTable,
                              "Cannot download publication database. Check network connection and "
                              "contact the developer if the problem persists."),
                    {},
                    localized(kTable, "Try again later"),
                    {},
                    true},
                   {});
}

// The preferred size depends on the status and the number of rows, so whoever shows this screen is
// told whenever the table is reloaded.
void MetaDataTableViewController::reload() {
  tableView()->reloadData();
  emit preferredContentSizeChanged();
}

int MetaDataTableViewController::numberOfSections() const { return status_ == Loaded ? 2 : 1; }

int MetaDataTableViewController::numberOfRowsInSection(int section) const {
  if (status_ != Loaded) return 1;
  return static_cast<int>(section == 0 ? contributors_.size() : links_.size());
}

QString MetaDataTableViewController::titleForHeaderInSection(int section) const {
  if (status_ != Loaded) return {};
  return localized(kTable, section == 0 ? "Contributors" : "Bibliography");
}

CellPtr MetaDataTableViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  if (status_ == Loading) {
    return makeCell<StatusCell>(QStringLiteral("Cell0"), localized(kTable, "Loading ..."), true);
  }
  if (status_ == Failed) {
    return makeCell<StatusCell>(QStringLiteral("Cell2"), localized(kTable, "No meta data found."),
                                false);
  }
  // The cast gives null both when the table has no cell to reuse and when the cell is of another
  // type; a new one is made in either case.
  auto cell = std::dynamic_pointer_cast<MetaDataCell>(
      table.dequeueReusableCell(MetaDataCell::kReuseIdentifier));
  if (!cell) cell = makeCell<MetaDataCell>();
  const auto& list = path.section == 0 ? contributors_ : links_;
  cell->setPub(list.at(static_cast<std::size_t>(path.row)));
  return cell;
}

void MetaDataTableViewController::willDisplayCell(TableViewCell& cell, IndexPath) {
  cell.setBackgroundColor(Qt::black);
}

void MetaDataTableViewController::didSelectRowAtIndexPath(IndexPath path) {
  tableView()->deselectRowAtIndexPath(path);
  // Status rows can be tapped too, but have no entry behind them. The row is checked against its
  // list below for the same reason.
  if (status_ != Loaded || path.row < 0) return;
  const auto row = static_cast<std::size_t>(path.row);
  if (path.section == 0 && row < contributors_.size()) {
    writeTo(contributors_[row]);
  } else if (path.section == 1 && row < links_.size()) {
    // Strict parsing makes a malformed address invalid instead of repairing it, so it fails the
    // web test and is logged, not opened.
    const QUrl link(QString::fromStdString(links_[row].text).trimmed(), QUrl::StrictMode);
    if (isWebLink(link)) {
      context_.links.openExternal(link);
    } else {
      context_.services.log(QStringLiteral("bibliography link not opened, not a web address: %1")
                                .arg(QString::fromStdString(links_[row].text)));
    }
  }
}

void MetaDataTableViewController::writeTo(const MetaData& contributor) {
  MailMessage message;
  message.subject = QStringLiteral("Tessary Catalogue");
  message.body = localized("about",
                           "Hi! \n\nI saw your contribution to the Tessary Catalogue in the "
                           "Halvorn App.");
  const QString address = QString::fromStdString(contributor.attribute("email"));
  // An empty address adds no recipient and is not logged; the message is still handed on, without
  // an addressee. A refused address also leaves the recipients empty.
  if (MailComposer::isPlainAddress(address)) {
    message.recipients << address;
  } else if (!address.isEmpty()) {
    // A line break or a leading dash would reach the mail client as more than an address.
    context_.services.log(QStringLiteral("contributor mail address refused: %1")
                              .arg(QString::fromUtf8(address.toUtf8().toPercentEncoding())));
  }
  lastMail_ = message;
  // Emptied before sending, so that until the new result comes in the previous mail's result is
  // not mistaken for it.
  lastMailResult_.reset();
  const QString documents =
      QString::fromStdString(context_.store.environment().folders.documentsDirectory());
  MailComposer(documents, context_.services.mailProgram)
      .send(message, this, [this](const MailResult& result) {
        lastMailResult_ = result;
        presentMailFailure(alerts(), result);
      });
}

// Three contributors and two links give 5 * 50 = 250 plus the heights of both headers; thirty
// entries would already need 1500 and are held at 1100. In the other states the height is that of
// the one status row.
QSize MetaDataTableViewController::preferredContentSize() const {
  int h = kRowHeight;
  if (status_ == Loaded) {
    h = static_cast<int>(contributors_.size() + links_.size()) * kRowHeight +
        heightForHeaderInSection(0) + heightForHeaderInSection(1);
  }
  return {kPopoverWidth, std::min(h, kPopoverMaximumHeight)};
}

}  // namespace halvorn
