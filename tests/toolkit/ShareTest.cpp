/*
 * Checks what a ShareDialog hands to each service, from wording to clipboard, image files and
 * mail. Wording is asked of the dialog's provider directly. Mail runs a MailComposer with a shell
 * script as its client, which writes its arguments to a file beside itself, so tests can compare
 * what arrived with what was sent. Mail results come through a callback or the mailFinished
 * signal, and tests handle events until one is there.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPushButton>

#include "ShellTestSupport.h"
#include "toolkit/ShareController.h"

namespace halvorn {
namespace {

// Runs through a to z again and again, so a shorter result is the start of a longer one:
// letters(113) is what cutting letters(200) after 113 characters must leave.
QString letters(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar('a' + i % 26);
  return text;
}

struct ShareCase {
  const char* name;
  int length;
  bool withImage;
  ShareService service;
  QString expected;  // with "<text>" for the whole text
};

TEST(ShareTexts, EachServiceGetsItsOwnWording) {
  const ProductConfiguration product;
  const QString via = " (via " + product.shortMessageHandle + ")";
  // The longest text that still fits with its suffix. Were the suffix 20 characters long, this
  // would be 120: 120 + 20 makes 140 and fits, while 121 would make 141, so that text goes out
  // whole but without the suffix.
  const int roomForSuffix = 140 - static_cast<int>(via.length());
  // The dots count towards the limit: 137 + 3 makes 140 without an image, 113 + 3 makes 116 with
  // one. A text of 117 with an image is one over and so loses four letters to make room for them.
  // Text of exactly 140 is not cut, but leaves no room for a suffix. The limit belongs to short
  // messages: the other services keep all 200 letters.
  const ShareCase cases[] = {
      {"long text with image is cut to 113 plus dots", 200, true, ShareService::ShortMessage,
       letters(113) + "..."},
      {"long text without image is cut to 137 plus dots", 200, false, ShareService::ShortMessage,
       letters(137) + "..."},
      {"exactly 140 stays whole without suffix", 140, false, ShareService::ShortMessage,
       letters(140)},
      {"a text that fits with its suffix gets it", roomForSuffix, false, ShareService::ShortMessage,
       letters(roomForSuffix) + via},
      {"one more character and the suffix no longer fits", roomForSuffix + 1, false,
       ShareService::ShortMessage, letters(roomForSuffix + 1)},
      {"with an image the limit is 116", 117, true, ShareService::ShortMessage,
       letters(113) + "..."},
      {"social network keeps everything and adds its page", 200, true, ShareService::SocialNetwork,
       letters(200) + " (via " + product.socialNetworkPage + ")"},
      {"mail keeps everything and adds the web site", 200, false, ShareService::Mail,
       letters(200) + " (via Halvorn App for Linux: " + product.webSite + ")"},
      {"copying gives the bare text", 200, false, ShareService::CopyText, letters(200)},
      {"other services give the bare text", 10, true, ShareService::Other, letters(10)},
  };
  for (const ShareCase& c : cases) {
    // A default-made QImage is null, which stands for sharing without an image.
    ShareDialog dialog(letters(c.length),
                       c.withImage ? QImage(8, 8, QImage::Format_RGB32) : QImage(), QString());
    EXPECT_EQ(dialog.provider().itemForService(c.service), c.expected) << c.name;
    EXPECT_EQ(dialog.provider().placeholderItem(), "") << c.name;
  }
}

// The cut falls after 137 UTF-16 units, and each text is longer than 140 so that it is cut. After
// 136 letters the star takes units 137 and 138, so it would be split and is dropped whole, leaving
// 136 + 3 = 139. After 135 letters it ends exactly at unit 137 and stays.
TEST(ShareTexts, TheShortMessageCutKeepsCharactersWhole) {
  const QString star = QString::fromUtf8("\xF0\x9F\x8C\x9F");  // one character, two UTF-16 units
  // Two code points that show as one character. Looking for surrogate pairs alone would not keep
  // them together: a cut after unit 137 would leave a bare e.
  const QString accented = QString::fromUtf8("e\xCC\x81");     // e and a combining acute accent
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {"a pair across the cut is left out", letters(136) + star + letters(10),
       letters(136) + "..."},
      {"a pair ending at the cut stays", letters(135) + star + letters(10),
       letters(135) + star + "..."},
      {"an accent is not parted from its letter", letters(136) + accented + letters(10),
       letters(136) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShareDialog dialog(c.text, QImage(), QString());
    EXPECT_EQ(dialog.provider().itemForService(ShareService::ShortMessage), c.expected);
  }
}

TEST(ShareTexts, CopyingPutsTextAndImageOnTheClipboard) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  {
    ShareDialog dialog("Kepler-22b", image, QString());
    dialog.copyText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Kepler-22b");
  }
  ShareDialog dialog("Kepler-22b", image, QString());
  // The dialog is not shown in this test, so isVisible() would be false for any button.
  // isVisibleTo asks whether the button would appear once the dialog does.
  EXPECT_TRUE(dialog.copyImageButton()->isVisibleTo(&dialog));
  dialog.copyImage();
  // The image is one colour throughout, so a single pixel is enough to recognise it.
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(1, 1), QColor(Qt::green));
  ShareDialog textOnly("text", QImage(), QString());
  EXPECT_FALSE(textOnly.copyImageButton()->isVisibleTo(&textOnly));
  EXPECT_FALSE(textOnly.saveImageButton()->isVisibleTo(&textOnly));
}

TEST(ShareTexts, SavesTheImageAndReportsAFolderItCannotWrite) {
  const QString folder = QString::fromStdString((test::temporaryHome() / "saved").string());
  QDir().mkpath(folder);
  // The sides differ, so a reader that reports 6 by 3 has found this picture the right way round.
  QImage image(6, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ShareDialog dialog("text", image, folder);
  EXPECT_TRUE(dialog.saveImageTo(folder + "/orbit.png"));
  EXPECT_EQ(QImageReader(folder + "/orbit.png").size(), QSize(6, 3));
  // No known suffix: written as PNG all the same.
  EXPECT_TRUE(dialog.saveImageTo(folder + "/orbit"));
  // The file name gives no hint here, so the reader has to tell the format from the content.
  EXPECT_EQ(QImageReader(folder + "/orbit").format(), "png");
  // Saving does not create the folders on the way, so a missing one makes it fail.
  EXPECT_FALSE(dialog.saveImageTo(folder + "/missing/folder/orbit.png"));
  EXPECT_FALSE(dialog.statusText().isEmpty());
}

// A stand-in mail client: records its arguments, NUL-separated, and exits with `code`.
QString fakeMailProgram(const QString& folder, int code) {
  // The exit code is part of the name, so programs with different codes can share a folder.
  const QString path = folder + QStringLiteral("/mail-%1.sh").arg(code);
  // The script appends to its record, so one left by an earlier run would be read as part of this
  // one.
  QFile::remove(path + ".args");
  QFile script(path);
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  // Arguments may contain line breaks, but not NUL, which makes NUL the one separator that keeps
  // their borders clear. "$@" in quotes passes them on unsplit, and $0 puts the record next to the
  // script.
  script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$0.args\"; done\nexit " +
               QByteArray::number(code) + "\n");
  // Closed before anyone runs it, as Linux will not execute a file still open for writing.
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Reads back what the script wrote, or an empty list if it left no record. Every argument ends
// with a NUL, so splitting "a", NUL, "b", NUL gives a third, empty piece, which is taken off
// again.
QStringList recordedArguments(const QString& program) {
  QFile file(program + ".args");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
  args.removeLast();
  return args;
}

TEST(ShareMail, ArgumentsReachTheMailClientUntouchedByAnyShell) {
  const QString folder = QString::fromStdString((test::temporaryHome() / "mail-ok").string());
  QDir().mkpath(folder);
  const QString program = fakeMailProgram(folder, 0);
  MailMessage message;
  // Subject and body are full of characters a shell would act on, and the body also holds an
  // option of the mail client. All of it must arrive as plain text inside its own argument.
  message.subject = "Halvorn App; rm -rf ~ $(reboot)";
  message.body = "Line one\n`id` \"quoted\" 'single' --attach /etc/passwd";
  message.recipients = {"someone@example.org"};
  message.attachments = {folder + "/diagram file.pdf"};
  QObject context;
  std::optional<MailResult> result;
  // The composer is a temporary and gone after this statement, while the answer may come later.
  // The callback writes through a reference, so result has to outlive the wait.
  MailComposer(folder, program).send(message, &context, [&result](MailResult r) { result = r; });
  ASSERT_TRUE(test::eventsUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->outcome, MailResult::Outcome::HandedToMailClient);
  // The order is fixed as well as the content: options with their values first, the recipient
  // last.
  EXPECT_EQ(recordedArguments(program),
            QStringList({"--utf8", "--subject", message.subject, "--body", message.body, "--attach",
                         message.attachments[0], "someone@example.org"}));
}

TEST(ShareMail, WithoutAMailClientTheMessageIsSavedAsAFile) {
  const QString folder = QString::fromStdString((test::temporaryHome() / "mail-none").string());
  QDir().mkpath(folder);
  MailMessage message{"Halvorn App", {}, "Look at HD 209458 b", {}};
  // A client that cannot be started and one that exits with 3 are treated alike: the message ends
  // up in a file.
  for (const QString& program : {folder + "/no-such-mail-client", fakeMailProgram(folder, 3)}) {
    QObject context;
    std::optional<MailResult> result;
    MailComposer(folder, program).send(message, &context, [&result](MailResult r) { result = r; });
    ASSERT_TRUE(test::eventsUntil([&] { return result.has_value(); })) << program.toStdString();
    ASSERT_EQ(result->outcome, MailResult::Outcome::SavedToFile) << program.toStdString();
    QFile saved(result->savedPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains("Subject: Halvorn App"));
    EXPECT_TRUE(text.contains("Look at HD 209458 b"));
  }
  // The share sheet's mail goes the same way and tells the user where the message went.
  ShareDialog dialog("Look at HD 209458 b", QImage(), folder);
  dialog.setMailComposer(MailComposer(folder, folder + "/no-such-mail-client"));
  std::optional<MailResult> shared;
  // Connected before mail() is called, so that a result reported at once is not missed.
  QObject::connect(&dialog, &ShareDialog::mailFinished,
                   [&shared](const MailResult& r) { shared = r; });
  dialog.mail();
  ASSERT_TRUE(test::eventsUntil([&] { return shared.has_value(); }));
  EXPECT_TRUE(dialog.statusText().contains(shared->savedPath));
}

TEST(ShareMail, TheShareSheetMailsItsTextAndAttachesTheImage) {
  const QString folder = QString::fromStdString((test::temporaryHome() / "mail-image").string());
  QDir().mkpath(folder);
  const QString program = fakeMailProgram(folder, 0);
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::white);
  ShareDialog dialog("Orbit of 55 Cancri e", image, folder);
  dialog.setMailComposer(MailComposer(folder, program));
  std::optional<MailResult> result;
  QObject::connect(&dialog, &ShareDialog::mailFinished,
                   [&result](const MailResult& r) { result = r; });
  dialog.mail();
  ASSERT_TRUE(test::eventsUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->outcome, MailResult::Outcome::HandedToMailClient);
  const QStringList args = recordedArguments(program);
  // Looked up by option name, so the test does not depend on where the option stands. The value is
  // the argument after it.
  const qsizetype body = args.indexOf("--body");
  ASSERT_GE(body, 0);
  // The body is the mail wording with its web site suffix, not the bare text given to the dialog.
  EXPECT_EQ(args[body + 1], dialog.provider().itemForService(ShareService::Mail));
  const qsizetype attach = args.indexOf("--attach");
  ASSERT_GE(attach, 0);
  // The attachment is read after the client has finished, so the image file must still be there by
  // then.
  EXPECT_EQ(QImageReader(args[attach + 1]).size(), QSize(7, 5));
}

TEST(ShareMail, RecipientsThatCouldPassForOptionsAreRefused) {
  // In turn: two that begin with a dash, one that carries a further field after a question mark,
  // one with a space and one without an @. A single such recipient makes arguments() return
  // nothing for the whole message.
  for (const char* address :
       {"--attach=/etc/passwd", "-x@example.org", "a@example.org?attach=/etc/passwd",
        "two words@example.org", "nobody"}) {
    EXPECT_FALSE(MailComposer::isPlainAddress(address)) << address;
    EXPECT_FALSE(MailComposer::arguments({"s", {address}, "b", {}}).has_value());
  }
  // Dots and a plus sign are ordinary in addresses, so the check must let them through.
  EXPECT_TRUE(MailComposer::isPlainAddress("first.last+tag@example.org"));
}

}  // namespace
}  // namespace halvorn
