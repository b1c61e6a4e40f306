/*
 * Shows one system's catalogue file as editable text and mails the edited text to the maintainers.
 * setSystem starts the download, its answer arrives in finish, and finish either loads the text
 * and enables Submit or ends in the Failed state. status_ ties these steps together: submitButton
 * does nothing unless it is Loaded, because in the other states the text view holds a message
 * rather than a file. A submission is first written to a folder on disk and then attached to the
 * mail by its path.
 */
#include "browser/pictures/RawDataController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

#include "browser/BrowserContext.h"
#include "browser/pictures/MailReport.h"
#include "browser/pictures/XmlTagHighlighter.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "catalogue/SystemMetaData.h"
#include "platform/QtStringTable.h"
#include "platform/UserFolders.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/MessageBoxAlerts.h"
#include "toolkit/NavigationStackPopover.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "rawdata";
constexpr int kButtonBarHeight = 44;
constexpr int kTextSize = 14;

// submitButton puts the attachment's file name in place of %@ and reads this text as Latin-1, so a
// character outside Latin-1 would reach the mail garbled.
const char* kSubmissionBody =
    " \tHi Jorvin, \n\tI've attached a modified file for the Tessary Catalogue. Below is a summary "
    "and some meta data of my submission.\n\t\n\tFilename: %@\n\tOne line summary of "
    "modifications: \n\tLink to data source (paper or press release): \n\tMy name: \n\tMy "
    "e-mail: \n\tOther comments: \n\t\n\tCheers!\n\t";
}  // namespace

RawDataController::RawDataController(BrowserContext& context, QWidget* parent)
    : ViewController(parent),
      context_(context),
      rawText_(new QPlainTextEdit(this)),
      infoButton_(new QPushButton(localized(kTable, "Info"), this)),
      submitButton_(new QPushButton(localized(kTable, "Submit"), this)),
      highlighter_(new XmlTagHighlighter(rawText_->document())) {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(kTextSize);
  // XmlTagHighlighter makes its bold tag font from the document's default font, so setting it here
  // keeps tags in the same fixed-width face and size as the rest.
  rawText_->document()->setDefaultFont(mono);
  rawText_->setFont(mono);
  rawText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The distance is in pixels, so four columns are measured as four widths of a space in this
  // font.
  rawText_->setTabStopDistance(4 * QFontMetricsF(mono).horizontalAdvance(QLatin1Char(' ')));
  rawText_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; }"));
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  // Stays disabled until finish has accepted a file; setSystem disables it again for the next
  // system.
  submitButton_->setEnabled(false);
  connect(infoButton_, &QPushButton::clicked, this, &RawDataController::infoButton);
  connect(submitButton_, &QPushButton::clicked, this, &RawDataController::submitButton);
}

// Defaulted here because the header merely forward declares AlertPresenter, and the unique_ptr
// needs the complete type to delete it.
RawDataController::~RawDataController() = default;

void RawDataController::resizeEvent(QResizeEvent* event) {
  ViewController::resizeEvent(event);
  rawText_->setGeometry(0, 0, width(), std::max(0, height() - kButtonBarHeight));
  // Leaves 6 pixels above and below the buttons: at a height of 400 the bar starts at 356 and the
  // buttons run from 362 to 394.
  const int top = height() - kButtonBarHeight + 6;
  infoButton_->setGeometry(10, top, 100, kButtonBarHeight - 12);
  submitButton_->setGeometry(width() - 130, top, 120, kButtonBarHeight - 12);
}

QUrl RawDataController::rawDataUrl(const QString& dataServer, const std::string& identifier) {
  return OutsideServices::systemFileUrl(dataServer, QStringLiteral("tessary_catalogue/systems"),
                                        identifier);
}

QString RawDataController::attachmentFileName(const std::string& identifier) {
  QString name = QString::fromStdString(identifier);
  // Separators and null characters go before the dots, since taking them out can bring dots
  // together: "./." becomes "..", then nothing, and ends as "system.xml".
  name.remove('/');
  name.remove('\\');
  name.remove(QChar(0));
  while (name.contains(QStringLiteral(".."))) name.remove(QStringLiteral(".."));
  // Trimmed before the test below, so that a name made of blanks also falls back to "system".
  name = name.trimmed();
  if (name.isEmpty() || name == QStringLiteral(".")) name = QStringLiteral("system");
  return name + QStringLiteral(".xml");
}

// A presenter set from outside wins and is not owned here. Without one, the message box version is
// created at the first alert and kept for later ones.
AlertPresenter& RawDataController::alerts() {
  if (alerts_ != nullptr) return *alerts_;
  if (!ownAlerts_) ownAlerts_ = std::make_unique<MessageBoxAlerts>(this);
  return *ownAlerts_;
}

// Keeps a pointer to the system, which must stay alive while it is shown, since submitButton reads
// its identifier again. The status leaves Loaded before the placeholder text goes in, so that
// placeholder cannot be mailed.
void RawDataController::setSystem(System& system) {
  system_ = &system;
  status_ = Loading;
  submitButton_->setEnabled(false);
  download_.drop();
  rawText_->setPlainText(
      localized(kTable, "Loading latest raw data for system '%@'...")
          .replace(QStringLiteral("%@"), QString::fromStdString(system.identifier())));
  const OutsideServices& services = context_.services;
  const QUrl url = rawDataUrl(services.dataServer, system.identifier());
  download_.startDataFile(services, url,
                          [this](const HttpResponse& response) { finish(response); });
}

// Accepts a body that is non-empty, valid UTF-8 and well-formed XML. A failed transfer goes
// through fail and raises an alert; an unusable body is logged and shown as an error text without
// one.
void RawDataController::finish(const HttpResponse& response) {
  if (!response.ok()) {
    fail(QString::fromStdString(response.error));
    return;
  }
  // Stateless makes a character cut off at the end of the body count as an error instead of being
  // held back for a next chunk.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text =
      utf8(QByteArrayView(response.body.data(), static_cast<qsizetype>(response.body.size())));
  // A server's error page or a cut-off file is no catalogue entry to correct and mail.
  const std::string notXml = text.isEmpty() || utf8.hasError()
                                 ? std::string("empty or not UTF-8")
                                 : xmlWellFormednessError(response.body);
  // An empty string means that no check objected; otherwise it carries the reason for the log.
  if (!notXml.empty()) {
    context_.services.log(
        QStringLiteral("raw data unusable: %1").arg(QString::fromStdString(notXml)));
    status_ = Failed;
    rawText_->setPlainText(
        localized(kTable, "Error loading raw data file. Check internet connection."));
    return;
  }
  status_ = Loaded;
  rawText_->setPlainText(text);
  submitButton_->setEnabled(true);
}

void RawDataController::fail(const QString& reason) {
  context_.services.log(QStringLiteral("raw data download failed: %1").arg(reason));
  status_ = Failed;
  // The view no longer says it is loading once the alert has said it cannot.
  rawText_->setPlainText(
      localized(kTable, "Error loading raw data file. Check internet connection."));
  alerts().present({localized(kTable,
                              "Cannot download database file. Check network connection and "
                              "contact the developer if the problem persists."),
                    {},
                    localized(kTable, "Try again later"),
                    {},
                    true},
                   {});
}

void RawDataController::infoButton() {
  Environment& environment = context_.store.environment();
  auto* page =
      new PopoverInfoViewController(QStringLiteral("RawData"), environment.folders, context_.idiom);
  page->setOpenLinksInSafari(true);
  NavigationController* navigation = navigationController();
  // A phone without a navigation controller has nothing to push onto, so it gets the popover as
  // well.
  if (context_.idiom == DeviceIdiom::Tablet || navigation == nullptr) {
    PopoverFrame::present(page, infoButton_);
    return;
  }
  navigation->pushViewController(page, true);
  navigation->setNavigationBarHidden(false, true);
}

void RawDataController::submitButton() {
  // Before the file has loaded the view holds a status text, never a catalogue file.
  if (status_ != Loaded || system_ == nullptr) return;
  const QString fileName = attachmentFileName(system_->identifier());
  MailMessage message;
  message.subject = QStringLiteral("Tessary Catalogue Update: %1").arg(fileName);
  const QString maintainers = context_.services.maintainersAddress;
  // An address that does not pass leaves the recipients empty; the mail is still composed and sent
  // on its way.
  if (MailComposer::isPlainAddress(maintainers)) message.recipients << maintainers;
  message.body = QString::fromLatin1(kSubmissionBody).replace(QStringLiteral("%@"), fileName);

  // The mail client reads the attachment after this returns, and where no mail client takes the
  // message the saved draft names it: the file stays, in a folder of its own beside the drafts in
  // the documents folder (its name is the attachment's, and must meet none of the store's files).
  const QString documents =
      QString::fromStdString(context_.store.environment().folders.documentsDirectory());
  const QString folder = freeFilePath(
      documents,
      QStringLiteral("Halvorn submission %1")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))),
      QString());
  const bool made = QDir().mkpath(folder);
  // An empty path marks a folder that could not be made; the test below then stops before opening
  // anything, and the message names the folder.
  const QString path = made ? QDir(folder).filePath(fileName) : QString();
  QFile file(path);
  const QByteArray bytes = rawText_->toPlainText().toUtf8();
  // NewOnly refuses a file that already exists, so nothing is overwritten. The flush belongs to
  // the test because write may merely fill a buffer, and a full disk can show up as late as this.
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      file.write(bytes) != bytes.size() || !file.flush()) {
    const QString why = path.isEmpty() ? QStringLiteral("Cannot create the folder %1.").arg(folder)
                                       : file.errorString();
    context_.services.log(QStringLiteral("cannot write the submission: %1").arg(why));
    alerts().present({localized(kTable, "Error"),
                      localized(kTable, "The file could not be written.") + '\n' + why,
                      localized(kTable, "Cancel"),
                      {},
                      false},
                     {});
    return;
  }
  file.close();
  message.attachments << path;
  lastMail_ = message;
  // Cleared before sending, so that lastMailResult stays empty until this mail's own result
  // arrives and does not report the previous one.
  lastMailResult_.reset();
  MailComposer(documents, context_.services.mailProgram)
      .send(message, this, [this](const MailResult& result) {
        lastMailResult_ = result;
        presentMailFailure(alerts(), result);
      });
}

}  // namespace halvorn
