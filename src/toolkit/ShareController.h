#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include "catalogue/Environment.h"
#include "toolkit/ShareControllerActivityProvider.h"
#include "toolkit/ShareMail.h"

class QLabel;
class QPushButton;

namespace halvorn {

// The share sheet: a text and an optional image go out by mail, to the clipboard, or (the image)
// into a file. Each way takes the provider's text for its service.
class ShareDialog : public QDialog {
  Q_OBJECT

 public:
  ShareDialog(const QString& text, const QImage& image, const QString& documentsDirectory,
              QWidget* parent = nullptr, ProductConfiguration product = {});

  const ShareControllerActivityProvider& provider() const { return provider_; }
  const QImage& image() const { return image_; }
  QString statusText() const;
  // Tests point mail at a stand-in program.
  void setMailComposer(MailComposer composer) { mail_ = std::move(composer); }

  // The ways out; each closes the dialog once done, except where the user must read a result.
  void mail();
  void copyText();
  void copyImage();
  // Writes the image as PNG (or by the path's suffix); answers whether it was written.
  bool saveImageTo(const QString& path);
  void chooseImageFile();

  QPushButton* mailButton() const { return mailButton_; }
  QPushButton* copyTextButton() const { return copyTextButton_; }
  QPushButton* copyImageButton() const { return copyImageButton_; }
  QPushButton* saveImageButton() const { return saveImageButton_; }

 signals:
  void mailFinished(const MailResult& result);

 private:
  void showStatus(const QString& text);

  ShareControllerActivityProvider provider_;
  QImage image_;
  QString documents_;
  MailComposer mail_;
  QLabel* status_;
  QPushButton* mailButton_;
  QPushButton* copyTextButton_;
  QPushButton* copyImageButton_;
  QPushButton* saveImageButton_;
};

// The sharing entry of every screen.
class ShareController {
 public:
  // Opens the share sheet over `presenter` (it deletes itself when closed) and returns it.
  // Drafts no mail client took go to the user's documents folder, pictures to the pictures one.
  static ShareDialog* shareText(const QString& text, const QImage& image, QWidget* presenter);
  static ShareDialog* shareText(const QString& text, QWidget* presenter);
};

}  // namespace halvorn
