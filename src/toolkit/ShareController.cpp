/*
 * Builds the share dialog and carries out what its buttons ask: mail, copy text, copy image or
 * save image. The constructor sets the provider's text and limit and connects the buttons; mail()
 * and copyText() then ask the provider for their wording. Mail is answered later through a
 * callback, while the other ways finish within the click. A finished way calls accept(); a failed
 * one writes to the status label and leaves the dialog open.
 */
#include "toolkit/ShareController.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UserFolders.h"

namespace halvorn {
namespace {
QString localized(const char* text) { return QCoreApplication::translate("Localizable", text); }
constexpr int kPreviewWidth = 280;
}  // namespace

ShareDialog::ShareDialog(const QString& text, const QImage& image,
                         const QString& documentsDirectory, QWidget* parent,
                         ProductConfiguration product)
    : QDialog(parent),
      provider_(std::move(product)),
      image_(image),
      documents_(documentsDirectory),
      mail_(documentsDirectory),
      status_(new QLabel(this)),
      mailButton_(new QPushButton(localized("Mail"), this)),
      copyTextButton_(new QPushButton(localized("Copy text"), this)),
      copyImageButton_(new QPushButton(localized("Copy image"), this)),
      saveImageButton_(new QPushButton(localized("Save image…"), this)) {
  provider_.setText(text);
  // The limit is 140 without a picture and 116 with one.
  provider_.setMaxTextLengthTwitter(
      image.isNull() ? ShareControllerActivityProvider::kShortMessageLimit
                     : ShareControllerActivityProvider::kShortMessageLimitWithImage);
  setWindowTitle(localized("Share"));
  setStyleSheet(
      "QDialog { background: rgb(30,30,30); } QLabel { color: white; }"
      "QPushButton { color: white; background: rgb(60,60,60); border: 1px solid rgb(100,100,100);"
      " border-radius: 5px; padding: 6px 12px; } QPushButton:pressed { background: rgb(90,90,90); "
      "}");

  auto* layout = new QVBoxLayout(this);
  auto* preview = new QLabel(text, this);
  preview->setWordWrap(true);
  // Plain text keeps tags inside the shared text from being rendered as markup.
  preview->setTextFormat(Qt::PlainText);
  preview->setMaximumWidth(kPreviewWidth + 120);
  layout->addWidget(preview);
  if (!image.isNull()) {
    auto* thumbnail = new QLabel(this);
    // The picture is fitted into a 280 by 280 square: 560 by 280 becomes 280 by 140, and a smaller
    // picture is enlarged.
    thumbnail->setPixmap(QPixmap::fromImage(
        image.scaled(kPreviewWidth, kPreviewWidth, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    layout->addWidget(thumbnail, 0, Qt::AlignHCenter);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(mailButton_);
  buttons->addWidget(copyTextButton_);
  buttons->addWidget(copyImageButton_);
  buttons->addWidget(saveImageButton_);
  auto* cancel = new QPushButton(localized("Cancel"), this);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  status_->hide();
  layout->addWidget(status_);

  // The image buttons are created even without an image and only hidden, so their accessors do not
  // return null.
  copyImageButton_->setVisible(!image.isNull());
  saveImageButton_->setVisible(!image.isNull());
  connect(mailButton_, &QPushButton::clicked, this, &ShareDialog::mail);
  connect(copyTextButton_, &QPushButton::clicked, this, &ShareDialog::copyText);
  connect(copyImageButton_, &QPushButton::clicked, this, &ShareDialog::copyImage);
  connect(saveImageButton_, &QPushButton::clicked, this, &ShareDialog::chooseImageFile);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString ShareDialog::statusText() const {
  // isHidden() asks about the label itself. isVisible() would also be false while the dialog is
  // not on screen, and the text would seem to be missing.
  return status_->isHidden() ? QString() : status_->text();
}

void ShareDialog::showStatus(const QString& text) {
  status_->setText(text);
  status_->show();
}

void ShareDialog::mail() {
  MailMessage message;
  message.subject = QStringLiteral("Halvorn App");
  message.body = provider_.itemForService(ShareService::Mail);
  if (!image_.isNull()) {
    const QString pictures = userPicturesFolder();
    const QString path =
        freeFilePath(pictures, QStringLiteral("Halvorn image"), QStringLiteral("png"));
    // The picture has to exist as a file, since mail attachments are passed by path. When it
    // cannot be written, the message still goes on without it.
    if (QDir().mkpath(pictures) && image_.save(path, "PNG")) {
      message.attachments << path;
    } else {
      showStatus(localized("The image could not be attached."));
    }
  }
  // Disabled until the answer comes, so that a second click cannot send the message twice.
  mailButton_->setEnabled(false);
  // Passing the dialog as context makes the composer drop the answer once the dialog is gone,
  // which is what allows the callback to capture `this`.
  mail_.send(message, this, [this](const MailResult& result) {
    mailButton_->setEnabled(true);
    switch (result.outcome) {
      case MailResult::Outcome::HandedToMailClient:
        emit mailFinished(result);
        accept();
        // Returning here keeps mailFinished from being emitted a second time after the switch.
        return;
      case MailResult::Outcome::SavedToFile:
        // The error field holds the reason no client took the mail, so this reads "No mail client
        // could be started. The message was saved as" and the path.
        showStatus(
            localized("%1 The message was saved as %2.").arg(result.error, result.savedPath));
        break;
      case MailResult::Outcome::Failed:
        showStatus(localized("Cannot send e-mail.") + ' ' + result.error);
        break;
    }
    emit mailFinished(result);
  });
}

void ShareDialog::copyText() {
  QGuiApplication::clipboard()->setText(provider_.itemForService(ShareService::CopyText));
  accept();
}

void ShareDialog::copyImage() {
  if (image_.isNull()) return;
  QGuiApplication::clipboard()->setImage(image_);
  accept();
}

bool ShareDialog::saveImageTo(const QString& path) {
  if (image_.isNull() || path.isEmpty()) return false;
  QImageWriter writer(path);
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  // The writer picks the format from the suffix when it knows it: "a.JPG" becomes JPEG. For "a" or
  // "a.xyz" it has none to go by, so PNG is written under the name as given.
  if (!QImageWriter::supportedImageFormats().contains(suffix)) writer.setFormat("png");
  if (!writer.write(image_)) {
    showStatus(localized("The image could not be saved: %1").arg(writer.errorString()));
    return false;
  }
  return true;
}

void ShareDialog::chooseImageFile() {
  const QString path = QFileDialog::getSaveFileName(
      this, localized("Save image"),
      freeFilePath(userPicturesFolder(), QStringLiteral("Halvorn"), QStringLiteral("png")),
      localized("Images (*.png *.jpg)"));
  // An empty path means the file dialog was cancelled; then, as after a failed write, the share
  // dialog stays open.
  if (!path.isEmpty() && saveImageTo(path)) accept();
}

ShareDialog* ShareController::shareText(const QString& text, const QImage& image,
                                        QWidget* presenter) {
  // Mail drafts that no mail client took are the user's to keep: they go to the documents folder.
  auto* dialog = new ShareDialog(text, image, userDocumentsFolder(), presenter);
  // The returned pointer is good only until the dialog closes.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
  return dialog;
}

ShareDialog* ShareController::shareText(const QString& text, QWidget* presenter) {
  return shareText(text, QImage(), presenter);
}

}  // namespace halvorn
