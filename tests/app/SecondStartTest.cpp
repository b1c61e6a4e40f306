#include <QProcess>
#include <QProcessEnvironment>
#include <mutex>

#include "AppDriver.h"
#include "browser/list/PlanetListScreens.h"
#include "platform/SingleInstance.h"
#include "shell/HalvornUrl.h"

namespace halvorn::test {
namespace {

// Every log line of the running application while a test looks.
class LogCapture {
 public:
  LogCapture() {
    capture_ = this;
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
          const std::lock_guard lock(capture_->mutex_);
          capture_->lines_ << text;
        });
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    capture_ = nullptr;
  }
  bool contains(const QString& line) {
    const std::lock_guard lock(mutex_);
    return lines_.contains(line);
  }

 private:
  static inline LogCapture* capture_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::mutex mutex_;
  QStringList lines_;
};

// The real program started a second time beside the application under test, which listens on the
// socket the program finds through its runtime folder.
class SecondStartTest : public AppTest {
 protected:
  void SetUp() override {
    const std::filesystem::path runtime = freshTestFolder("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    runtime_ = QString::fromStdString(runtime.string());
    instance_ = std::make_unique<SingleInstance>(runtime_ + "/halvorn-instance");
    ASSERT_TRUE(instance_->listen());
    app_->listenTo(*instance_);
    launchAndWaitForCatalogue();
  }
  // The exit status of the second start, -1 when it did not end.
  int secondStart(const QString& address) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // A second start shows nothing; it must not reach for the display either.
    environment.remove("DISPLAY");
    environment.remove("HALVORN_EXIT_WHEN_READY");
    process.setProcessEnvironment(environment);
    process.start(HALVORN_APP_BINARY, {address});
    // This process answers the second start on its own event loop.
    if (!eventsUntil([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    settle();
    output_ = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  QString runtime_;
  std::string output_;
  std::unique_ptr<SingleInstance> instance_;
};

TEST_F(SecondStartTest, HandsItsAddressOverOrExitsWithTheRefusal) {
  LogCapture log;
  EXPECT_EQ(secondStart("halvorn://Kepler-16/all"), 0) << output_;
  ASSERT_TRUE(eventsUntil([this] { return topAs<PlanetListViewController>() != nullptr; }));
  const std::string shown = topTitle();

  EXPECT_EQ(secondStart("halvorn://" + QString(kMaxAddressBytes, 'K') + "/all"), 1) << output_;
  EXPECT_TRUE(log.contains(QString::fromStdString(addressTooLongMessage())));
  EXPECT_EQ(topTitle(), shown) << "nothing was opened";
  EXPECT_NE(topAs<PlanetListViewController>(), nullptr);
}

// A start that hands over reads and tidies none of the documents the running instance works on
// (a download's temporary file, the files a load removes).
TEST_F(SecondStartTest, LeavesTheRunningInstancesDocumentsAlone) {
  const std::filesystem::path documents =
      qEnvironmentVariable("HALVORN_DOCUMENTS_DIR").toStdString();
  std::ofstream(documents / "data.xml") << "<systems/>";
  EXPECT_EQ(secondStart("halvorn://Kepler-16/all"), 0) << output_;
  EXPECT_TRUE(std::filesystem::exists(documents / "data.xml"));
}

}  // namespace
}  // namespace halvorn::test
