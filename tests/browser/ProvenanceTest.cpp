#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

#include "DownloadFixture.h"
#include "browser/pictures/MetaDataCell.h"
#include "browser/pictures/MetaDataTableViewController.h"
#include "browser/pictures/RawDataController.h"
#include "browser/pictures/XmlTagHighlighter.h"

namespace halvorn::test {
namespace {

// Paths in the encoded form in which the requests arrive: the plus sign and the ampersand of
// "Alpha+Beta & Co" are escaped too, as %2B and %26.
constexpr const char* kMetaPath = "/tsy_meta/systems/Alpha%2BBeta%20%26%20Co.xml";
constexpr const char* kRawPath = "/tessary_catalogue/systems/Alpha%2BBeta%20%26%20Co.xml";

// Contributors and links at any depth, one contributor with a mail address that a mail client
// would read as an option, one with a line break in it, and one link that is no web address.
constexpr const char* kMetaData = R"(<?xml version="1.0"?>
<system>
  <contributors>
    <contributor email="ada@example.org" commits="12">Ada Observer</contributor>
    <contributor email="-oProxyCommand=x@example.org" commits="1">Dash Person</contributor>
    <group><contributor email="cr@example.org&#13;&#10;Bcc: all@example.org" commits="3">Line Break</contributor></group>
  </contributors>
  <links>
    <link>https://preprints.example/abs/1234.5678</link>
    <link>javascript:alert(1)</link>
    <link>file:///etc/passwd</link>
  </links>
</system>
)";

// Writes the arguments it gets, one per line, and exits 0: a mail client that takes everything.
QString recordingMailProgram(const std::filesystem::path& folder) {
  // The folder may be missing, so it is made below before the script is opened for writing.
  const QString path = QString::fromStdString((folder / "fake-xdg-email").string());
  std::filesystem::create_directories(folder);
  QFile script(path);
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  // Ends each argument with a NUL byte, which cannot occur inside an argument, so a mail body with
  // line breaks stays one entry. The script appends to a file named after itself plus ".args", so
  // several runs pile up until recordedArguments removes it.
  script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$0.args\"; done\n");
  script.close();
  // Without the owner's execute bit the script could not be started as a program.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Reads and deletes the record, so the next call sees just the mails sent since. An absent file,
// meaning that the script has not run, gives an empty list.
QStringList recordedArguments(const QString& program) {
  QFile file(program + ".args");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
  // The closing NUL leaves an empty piece at the end: "a\0b\0" splits into "a", "b" and "". One
  // piece is dropped, so an argument that is itself empty stays in the list.
  if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
  file.remove();
  return args;
}

class ProvenanceTest : public DownloadTest {
 protected:
  // Members are initialised before this body runs, so the script behind mail_ already exists here.
  // Tests that want another mail program overwrite the setting before they build a screen.
  ProvenanceTest() { context_.services.mailProgram = mail_; }

  // setSystem comes last: after it the screen is in Loading, so the alert presenter and the size
  // have to be in place by then.
  std::unique_ptr<MetaDataTableViewController> metadata() {
    auto screen = std::make_unique<MetaDataTableViewController>(context_);
    screen->setAlertPresenter(&alerts_);
    screen->resize(520, 600);
    screen->setSystem(system());
    return screen;
  }
  // Same order as in metadata(): presenter and size first, then the system whose file is to be
  // fetched.
  std::unique_ptr<RawDataController> rawData() {
    auto screen = std::make_unique<RawDataController>(context_);
    screen->setAlertPresenter(&alerts_);
    screen->resize(768, 900);
    screen->setSystem(system());
    return screen;
  }
  System& system() { return *planet("Alpha+Beta & Co b").system(); }
  // The server's faults for a text file: a picture is not XML, an HTML page holds no entry.
  static std::vector<Fault> textFaults() {
    std::vector<Fault> cases;
    for (const Fault& fault : faults()) {
      // Compared as std::string, by content; comparing the bare pointer with the literal would
      // compare addresses.
      if (std::string(fault.name) != "not an image") cases.push_back(fault);
    }
    // Both added cases answer with status 200, so the transfer succeeds and the fault lies in the
    // body alone. Tests pick them out by these names or by that status, because they raise no
    // alert.
    cases.push_back({"not XML", {Behaviour::answer, 200, pngBytes(starField(8, 8))}});
    cases.push_back({"an HTML page", {Behaviour::answer, 200, "<html><p>Sign in</html>"}});
    return cases;
  }

  RecordingAlerts alerts_;
  // Built from root_, which belongs to the base class and so is ready before this initialiser
  // runs.
  QString mail_ = recordingMailProgram(root_ / "mail");
};

TEST_F(ProvenanceTest, SystemFileAddressesEscapeTheIdentifierWhole) {
  struct Case {
    const char* identifier;
    const char* escaped;
  };
  // The slash in "KOI-1/2" must become %2F, or the identifier would split into two path segments.
  // The curly quote U+2019 turns into its three UTF-8 bytes, %E2%80%99, while the plain apostrophe
  // stays as it is.
  const Case cases[] = {
      {"Alpha+Beta & Co", "Alpha%2BBeta%20%26%20Co"},
      {"KOI-1/2", "KOI-1%2F2"},
      {"a:b?c#d[e]@f!$g(h)*i,j;k=l", "a%3Ab%3Fc%23d%5Be%5D%40f%21%24g%28h%29%2Ai%2Cj%3Bk%3Dl"},
      {"Barnard's \u2019star", "Barnard's%20%E2%80%99star"},
  };
  for (const Case& c : cases) {
    // The base address ends in a slash here and has none in the raw data check below; both must
    // lead to one slash before the path.
    EXPECT_EQ(MetaDataTableViewController::metadataUrl("http://data.example/", c.identifier)
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://data.example/tsy_meta/systems/%1.xml").arg(c.escaped));
    EXPECT_EQ(
        RawDataController::rawDataUrl("http://data.example", c.identifier)
            .toString(QUrl::FullyEncoded),
        QStringLiteral("http://data.example/tessary_catalogue/systems/%1.xml").arg(c.escaped));
  }
  // An empty server address has to give an invalid URL, not a relative one that might still be
  // requested.
  EXPECT_FALSE(MetaDataTableViewController::metadataUrl("", "x").isValid());
}

TEST_F(ProvenanceTest, ContributorsAndBibliographyFromTheServer) {
  server_.serveFile(kMetaPath, kMetaData);
  auto screen = metadata();
  // Checked before any events run, so the screen is still in its first state: one section with one
  // loading row, hence the height of 50.
  EXPECT_EQ(screen->status(), MetaDataTableViewController::Loading);
  EXPECT_EQ(screen->numberOfSections(), 1);
  EXPECT_EQ(screen->preferredContentSize(), QSize(520, 50));
  ASSERT_TRUE(
      eventsUntil([&] { return screen->status() != MetaDataTableViewController::Loading; }));
  ASSERT_EQ(screen->status(), MetaDataTableViewController::Loaded);
  EXPECT_EQ(screen->numberOfSections(), 2);
  EXPECT_EQ(screen->titleForHeaderInSection(0), "Contributors");
  EXPECT_EQ(screen->titleForHeaderInSection(1), "Bibliography");
  EXPECT_EQ(screen->numberOfRowsInSection(0), 3);
  EXPECT_EQ(screen->numberOfRowsInSection(1), 3);
  // Six rows of 50 and two section headers of 24 make 348.
  EXPECT_EQ(screen->preferredContentSize(), QSize(520, 6 * 50 + 2 * 24));

  auto first = std::dynamic_pointer_cast<MetaDataCell>(
      screen->cellForRowAtIndexPath(*screen->tableView(), {0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->titleLabel()->text(), "Ada Observer");
  EXPECT_EQ(first->detail1Label()->text(), "E-mail: ada@example.org");
  EXPECT_EQ(first->detail2Label()->text(), "Number of commits: 12");
  auto link = std::dynamic_pointer_cast<MetaDataCell>(
      screen->cellForRowAtIndexPath(*screen->tableView(), {1, 0}));
  ASSERT_TRUE(link);
  // The title of a link row is the host part of the address; the whole address stands in the
  // detail line.
  EXPECT_EQ(link->titleLabel()->text(), "preprints.example");
  EXPECT_EQ(link->detail1Label()->text(), "https://preprints.example/abs/1234.5678");

  // Only the web link opens, in the desktop's browser.
  for (int row = 0; row < 3; ++row) screen->didSelectRowAtIndexPath({1, row});
  // Rows 1 and 2 hold a javascript: and a file: address. Selecting them must neither open anything
  // nor raise an alert.
  ASSERT_EQ(links_.external.size(), 1u);
  EXPECT_EQ(links_.external[0], QUrl("https://preprints.example/abs/1234.5678"));
  EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(ProvenanceTest, ContributorMailGoesOnlyToPlainAddresses) {
  server_.serveFile(kMetaPath, kMetaData);
  auto screen = metadata();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == MetaDataTableViewController::Loaded; }));
  // Row 0 has a plain address. Row 1 has one that starts with a dash and row 2 one with a line
  // break, so for these the mail must go out without a recipient.
  const struct {
    int row;
    bool recipient;
  } cases[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    screen->didSelectRowAtIndexPath({0, c.row});
    ASSERT_TRUE(eventsUntil([&] { return screen->lastMailResult().has_value(); })) << c.row;
    // Taking the record also clears it, so each round judges its own mail and not that of the row
    // before.
    const QStringList args = recordedArguments(mail_);
    ASSERT_FALSE(args.isEmpty()) << c.row;
    // The subject takes the arguments up to index 2, and the message text is found at index 4. The
    // recipient, if there is one, comes last.
    EXPECT_EQ(args.mid(0, 3), (QStringList{"--utf8", "--subject", "Tessary Catalogue"}));
    EXPECT_TRUE(args.at(4).startsWith("Hi! \n\nI saw your contribution")) << c.row;
    // Checks both directions at once: the address is the last argument for row 0 and must not be
    // there for the other two.
    EXPECT_EQ(args.last() == "ada@example.org", c.recipient) << c.row;
    for (const QString& arg : args) {
      // Looks at each argument, not just the last, since part of a rejected address could end up
      // in the subject or body as well.
      EXPECT_FALSE(arg.startsWith("-o") || arg.contains('\r') || arg.contains("Bcc")) << c.row;
    }
    EXPECT_TRUE(alerts_.shown.empty()) << "the mail client took it";
  }
}

TEST_F(ProvenanceTest, WithoutAMailClientTheMessageIsSavedAndTheUserTold) {
  server_.serveFile(kMetaPath, kMetaData);
  // Nothing is created at this path, so starting the mail program fails and the message has to be
  // written to a file instead.
  context_.services.mailProgram = QString::fromStdString((root_ / "no-mail-client").string());
  auto screen = metadata();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == MetaDataTableViewController::Loaded; }));
  screen->didSelectRowAtIndexPath({0, 0});
  ASSERT_TRUE(eventsUntil([&] { return screen->lastMailResult().has_value(); }));
  ASSERT_EQ(screen->lastMailResult()->outcome, MailResult::Outcome::SavedToFile);
  ASSERT_EQ(alerts_.shown.size(), 1u);
  EXPECT_EQ(alerts_.shown[0].title, "Cannot send e-mail.");
  // The alert has to name the path, as the user has no other hint here of where the message went.
  EXPECT_TRUE(alerts_.shown[0].message.contains(screen->lastMailResult()->savedPath));
  QFile saved(screen->lastMailResult()->savedPath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("To: ada@example.org"));
}

TEST_F(ProvenanceTest, MetaDataWithoutEntriesOrWithoutLinks) {
  struct Case {
    const char* name;
    QByteArray body;
    int status;
    int links;
  };
  // One readable entry is enough for Loaded, even if the other kind is missing or the XML breaks
  // off later. With no entry at all the status is Failed, also for well-formed XML.
  const Case cases[] = {
      {"contributors only", "<s><contributor email='a@b.c' commits='1'>A</contributor></s>",
       MetaDataTableViewController::Loaded, 0},
      {"no element of either kind", "<s><paper>x</paper></s>", MetaDataTableViewController::Failed,
       0},
      {"empty file", "", MetaDataTableViewController::Failed, 0},
      // What came before the fault stays.
      {"broken after a link", "<s><link>https://a.example/1</link><link>",
       MetaDataTableViewController::Loaded, 1},
  };
  for (const Case& c : cases) {
    // Replaces the body at the same path, so each round needs a new screen to fetch it.
    server_.serveFile(kMetaPath, c.body);
    auto screen = metadata();
    ASSERT_TRUE(
        eventsUntil([&] { return screen->status() != MetaDataTableViewController::Loading; }));
    EXPECT_EQ(screen->status(), c.status) << c.name;
    if (c.status == MetaDataTableViewController::Loaded) {
      // Both sections are there even if one has no rows: "contributors only" gives two sections
      // with 0 links in the second.
      EXPECT_EQ(screen->numberOfSections(), 2) << c.name;
      EXPECT_EQ(screen->numberOfRowsInSection(1), c.links) << c.name;
    }
  }
  EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(ProvenanceTest, AFailedMetaDataDownloadRedrawsWithTheFailure) {
  for (const Fault& fault : textFaults()) {
    server_.serve(kMetaPath, fault.route);
    // Called before the screen is built, so that the timeout is set when the request starts.
    useTimeoutFor(fault.route.behaviour);
    // The recorder is shared by all rounds; without this the count below would include alerts of
    // earlier faults.
    alerts_.shown.clear();
    auto screen = metadata();
    // The checks below ask the table itself for its row, not the controller that supplies it, so
    // the screen is shown first.
    screen->show();
    ASSERT_TRUE(eventsUntil([&] {
      return screen->status() != MetaDataTableViewController::Loading;
    })) << fault.name;
    EXPECT_EQ(screen->status(), MetaDataTableViewController::Failed) << fault.name;
    // The table shows the failure row now, not the loading row.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1) << fault.name;
    TableViewCell* row = screen->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(row, nullptr) << fault.name;
    EXPECT_EQ(row->reuseIdentifier(), "Cell2") << fault.name;
    // When the file arrives but cannot be used, the failure row is the whole message. An alert
    // appears just for faults of the transfer or the server's answer.
    const bool serverFault =
        std::string(fault.name) != "not XML" && std::string(fault.name) != "an HTML page";
    ASSERT_EQ(alerts_.shown.size(), serverFault ? 1u : 0u) << fault.name;
    if (serverFault) {
      EXPECT_TRUE(alerts_.shown[0].actionSheet);
      EXPECT_EQ(alerts_.shown[0].cancelButton, "Try again later");
      EXPECT_TRUE(alerts_.shown[0].title.startsWith("Cannot download publication database."));
    }
  }
}

TEST_F(ProvenanceTest, RawFileShownHighlightedAndUnchanged) {
  const QString xml = realSystemFile();
  server_.serveFile(kRawPath, xml.toUtf8());
  auto screen = rawData();
  // The placeholder stands in the same text field that takes the file later, which is why
  // submitting stays disabled until the file is there.
  EXPECT_EQ(screen->rawText()->toPlainText(),
            "Loading latest raw data for system 'Alpha+Beta & Co'...");
  EXPECT_FALSE(screen->submitPushButton()->isEnabled());
  ASSERT_TRUE(eventsUntil([&] { return screen->status() != RawDataController::Loading; }));
  ASSERT_EQ(screen->status(), RawDataController::Loaded);
  // Highlighting may add colours but must not touch the characters, because this text is what gets
  // submitted.
  EXPECT_EQ(screen->rawText()->toPlainText(), xml);
  // Lets highlighting that is still queued in the event loop finish before the formats are read.
  eventsFor(50);

  // Every character of a tag bold and dark grey, every other one plain.
  const QTextDocument& document = *screen->rawText()->document();
  int tagCharacters = 0;
  int plainCharacters = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    // One flag for each character of the line, filled from the formats of the layout. A
    // highlighter lays these over the text without changing the document's own character formats.
    std::vector<bool> bold(static_cast<std::size_t>(text.size()), false);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (!range.format.font().bold()) continue;
      EXPECT_EQ(range.format.foreground().color(), XmlTagHighlighter::kTagColor);
      for (int i = range.start; i < range.start + range.length; ++i) bold[i] = true;
    }
    // Starts anew for each line, so this check expects that no tag in the served file runs across
    // a line end; the next test covers tags that do.
    bool inTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
      // Set before the comparison and cleared after it, so both brackets count as part of the tag:
      // in "<a>x" characters 0 to 2 are bold and 3 is plain.
      if (text[i] == '<') inTag = true;
      EXPECT_EQ(bold[i], inTag) << text.toStdString() << " at " << i;
      (inTag ? tagCharacters : plainCharacters) += 1;
      if (text[i] == '>') inTag = false;
    }
  }
  // Without these minimums the loop would also pass on an empty document.
  EXPECT_GT(tagCharacters, 500);
  EXPECT_GT(plainCharacters, 100);
}

TEST_F(ProvenanceTest, TagsAcrossLinesAndEditsAreHighlightedLikeThePatternFindsThem) {
  QPlainTextEdit edit;
  new XmlTagHighlighter(edit.document());
  // On the second line "name" starts at 2, the closing '>' is at 10 and x at 11. The empty pair
  // "<>" takes 12 and 13, a space follows, and "<<" stands at 15 and 16.
  edit.setPlainText("a <planet\n  name=\"b\">x<> <</planet>");
  // The highlighter was attached just before the text was set, so its work may still wait in the
  // event loop.
  eventsFor(30);
  // Looks for the format range that covers the position; start is inside and start plus length
  // outside. A position that no range covers counts as plain.
  auto boldAt = [&edit](int block, int position) {
    const QTextBlock b = edit.document()->findBlockByNumber(block);
    for (const QTextLayout::FormatRange& range : b.layout()->formats()) {
      if (position >= range.start && position < range.start + range.length) {
        return range.format.font().bold();
      }
    }
    return false;
  };
  EXPECT_FALSE(boldAt(0, 0));
  EXPECT_TRUE(boldAt(0, 2));    // "<planet" opens a tag that ends on the next line
  EXPECT_TRUE(boldAt(1, 2));    // name="b">
  EXPECT_FALSE(boldAt(1, 11));  // x
  EXPECT_FALSE(boldAt(1, 12));  // "<>" holds nothing: no tag
  EXPECT_TRUE(boldAt(1, 16));   // "<</planet>" from its first '<'
  // Closing the tag on the first line by an edit there lays the second line out anew.
  QTextCursor cursor(edit.document()->findBlockByNumber(0));
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(">");
  eventsFor(30);
  // The first line now reads "a <planet>", so the second no longer begins inside a tag, although
  // its own text has not changed.
  EXPECT_FALSE(boldAt(1, 2));
}

TEST_F(ProvenanceTest, SubmitMailsTheEditedFileOnlyOnceItHasLoaded) {
  const QString xml = realSystemFile();
  server_.serveFile(kRawPath, xml.toUtf8());
  // Set before the screen is built; it must come back as the recipient and as the last argument of
  // the mail program.
  context_.services.maintainersAddress = "catalogue@example.org";
  auto screen = rawData();
  screen->submitButton();  // still loading: nothing goes out
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == RawDataController::Loaded; }));
  EXPECT_FALSE(screen->lastMail().has_value());

  // Not edited: the file goes out byte for byte as the server sent it.
  screen->submitButton();
  ASSERT_TRUE(eventsUntil([&] { return screen->lastMailResult().has_value(); }));
  ASSERT_EQ(screen->lastMail()->attachments.size(), 1);
  // Compared as bytes, so a change of line ends or encoding on the way through the text field
  // would show.
  QFile unedited(screen->lastMail()->attachments[0]);
  ASSERT_TRUE(unedited.open(QIODevice::ReadOnly));
  EXPECT_EQ(unedited.readAll(), xml.toUtf8());
  // Throws away the record of the first mail. The script appends, so otherwise the arguments read
  // further down would be those of both mails.
  recordedArguments(mail_);
  // The attachment lies in a folder of its own, so removing its parent clears up what this
  // submission left.
  std::filesystem::remove_all(
      std::filesystem::path(unedited.fileName().toStdString()).parent_path());

  // The insertion goes to the very end, so the expected file is simply the original text plus the
  // comment.
  screen->rawText()->moveCursor(QTextCursor::End);
  screen->rawText()->insertPlainText("<!-- corrected -->");
  screen->submitButton();
  ASSERT_TRUE(eventsUntil([&] { return screen->lastMailResult().has_value(); }));
  ASSERT_TRUE(screen->lastMail().has_value());
  const MailMessage& mail = *screen->lastMail();
  EXPECT_EQ(mail.subject, "Tessary Catalogue Update: Alpha+Beta & Co.xml");
  EXPECT_EQ(mail.recipients, QStringList{"catalogue@example.org"});
  EXPECT_TRUE(mail.body.contains("\tFilename: Alpha+Beta & Co.xml\n"));
  ASSERT_EQ(mail.attachments.size(), 1);
  // The name keeps the identifier unescaped, unlike the address the file came from.
  EXPECT_TRUE(mail.attachments[0].endsWith("/Alpha+Beta & Co.xml"));
  QFile attached(mail.attachments[0]);
  ASSERT_TRUE(attached.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(attached.readAll()), xml + "<!-- corrected -->");
  const QStringList args = recordedArguments(mail_);
  EXPECT_TRUE(args.contains("--attach"));
  EXPECT_EQ(args.last(), "catalogue@example.org");
  std::filesystem::remove_all(
      std::filesystem::path(mail.attachments[0].toStdString()).parent_path());
}

// Where no mail client takes the submission, its file stays beside the saved draft that names it,
// in the documents folder, and nothing is left in the temporary folder.
TEST_F(ProvenanceTest, TheSubmittedFileStaysBesideItsDraft) {
  const auto submissionsInTemp = [] {
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("halvorn-submission-*")}, QDir::AllEntries | QDir::Hidden);
  };
  // Counted before the submissions, so folders left by other runs do not disturb the comparison at
  // the end.
  const QStringList before = submissionsInTemp();
  server_.serveFile(kRawPath, realSystemFile().toUtf8());
  context_.services.mailProgram = QString::fromStdString((root_ / "no-mail-client").string());
  auto screen = rawData();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == RawDataController::Loaded; }));
  // Submits twice from one screen: the second submission needs a draft and an attachment just as
  // complete as the first.
  for (int submit = 0; submit < 2; ++submit) {
    SCOPED_TRACE(submit);
    screen->submitButton();
    ASSERT_TRUE(eventsUntil([&] { return screen->lastMailResult().has_value(); }));
    ASSERT_EQ(screen->lastMailResult()->outcome, MailResult::Outcome::SavedToFile);
    const std::filesystem::path draft = screen->lastMailResult()->savedPath.toStdString();
    const std::filesystem::path attached = screen->lastMail()->attachments.at(0).toStdString();
    // The draft lies directly in the documents folder, the attachment one folder deeper, hence
    // parent_path() twice below.
    EXPECT_EQ(draft.parent_path(), documents_);
    EXPECT_EQ(attached.parent_path().parent_path(), documents_);
    EXPECT_EQ(attached.filename(), "Alpha+Beta & Co.xml");
    QFile attachment(QString::fromStdString(attached.string()));
    ASSERT_TRUE(attachment.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(attachment.readAll()), realSystemFile());
    QFile saved(QString::fromStdString(draft.string()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The draft holds the path as bytes, so the name is encoded the way the file system expects
    // before the search.
    EXPECT_TRUE(saved.readAll().contains(QFile::encodeName(attached.c_str())));
  }
  EXPECT_EQ(submissionsInTemp(), before);
}

TEST_F(ProvenanceTest, RawFileFaultsLeaveNothingToSubmit) {
  struct Case {
    const char* name;
    Route route;
    const char* text;
    bool alert;
  };
  std::vector<Case> cases = {
      {"empty",
       {Behaviour::answer, 200, ""},
       "Error loading raw data file. Check internet connection.",
       false},
      {"not UTF-8",
       {Behaviour::answer, 200, QByteArray("<a>\xff\xfe</a>")},
       "Error loading raw data file. Check internet connection.",
       false},
  };
  for (const Fault& fault : textFaults()) {
    // Status 200 means that the body did arrive and its content is at fault, so no alert is
    // expected. An answer with another status, or no proper answer, should raise one.
    const bool answered = fault.route.behaviour == Behaviour::answer && fault.route.status == 200;
    cases.push_back({fault.name, fault.route,
                     "Error loading raw data file. Check internet connection.", !answered});
  }
  for (const Case& c : cases) {
    server_.serve(kRawPath, c.route);
    useTimeoutFor(c.route.behaviour);
    alerts_.shown.clear();
    auto screen = rawData();
    ASSERT_TRUE(eventsUntil([&] { return screen->status() != RawDataController::Loading; }))
        << c.name;
    EXPECT_EQ(screen->status(), RawDataController::Failed) << c.name;
    EXPECT_EQ(screen->rawText()->toPlainText(), c.text) << c.name;
    EXPECT_EQ(alerts_.shown.size(), c.alert ? 1u : 0u) << c.name;
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // when no file was loaded.
    screen->submitButton();
    EXPECT_FALSE(screen->lastMail().has_value()) << c.name;
    EXPECT_FALSE(screen->submitPushButton()->isEnabled()) << c.name;
  }
}

TEST_F(ProvenanceTest, AttachmentNamesStayInTheirFolder) {
  // Slashes, backslashes and ".." drop out, so "a\\b/c" gives abc.xml and the result stays a
  // single file name. An identifier that is empty or leaves nothing but dots falls back to
  // system.xml.
  const struct {
    const char* identifier;
    const char* file;
  } cases[] = {
      {"Kepler-10", "Kepler-10.xml"}, {"../../.config/autostart/x", ".configautostartx.xml"},
      {"a\\b/c", "abc.xml"},          {"....", "system.xml"},
      {".../", "system.xml"},         {"", "system.xml"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RawDataController::attachmentFileName(c.identifier), c.file) << c.identifier;
  }
}

TEST_F(ProvenanceTest, WithoutADataServerBothScreensFailAtOnce) {
  // Cleared before either screen exists, since both take the address from the context when they
  // start loading.
  context_.services.dataServer.clear();
  auto meta = metadata();
  auto raw = rawData();
  ASSERT_TRUE(eventsUntil([&] {
    return meta->status() == MetaDataTableViewController::Failed &&
           raw->status() == RawDataController::Failed;
  }));
  EXPECT_EQ(alerts_.shown.size(), 2u);
  // Failing must not involve the network: each screen raises its alert, yet no request reaches the
  // server.
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
}  // namespace halvorn::test
