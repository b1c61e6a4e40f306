#include <QMessageLogContext>
#include <algorithm>
#include <mutex>

#include "AppDriver.h"
#include "catalogue/PlanetManager.h"

namespace halvorn::test {
namespace {

// The catalogue load that the program begins before its application object, handed to the
// application it then makes (as main does).
class EarlyLoadTest : public AppTest {
 protected:
  EarlyLoadTest() {
    app_.reset();  // the fixture's own, which began no load
    logged_.clear();
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
          const std::lock_guard lock(mutex_);
          logged_ << text;
        });
  }
  ~EarlyLoadTest() override { qInstallMessageHandler(previous_); }

  static bool logContains(const QString& start) {
    const std::lock_guard lock(mutex_);
    for (const QString& line : logged_) {
      if (line.startsWith(start)) return true;
    }
    return false;
  }
  // Begins the load, lets it read the whole catalogue, then makes the application.
  void startEarlyAndMakeTheApplication() {
    auto services = std::make_unique<ApplicationServices>();
    services_ = services.get();
    services->startCatalogueLoad();
    ASSERT_NE(planetManager, nullptr) << "the process-wide store exists from then on";
    // Read, but not handed over: nobody has asked for it yet. The load waits for its hand-over,
    // which it would have made by now had it not been held.
    ASSERT_TRUE(eventsUntil([this] { return services_->earlyLoadWaitsForHandOver(); }));
    EXPECT_TRUE(logContains("Loaded ")) << "the catalogue was read";
    QCoreApplication::processEvents();
    EXPECT_FALSE(planetManager->isReady());
    app_ = std::make_unique<Application>(std::move(services));
    QObject::connect(&delegate(), &HalvornAppDelegate::catalogueLoaded, [this] { ++loaded_; });
  }
  static int logCount(const QString& start) {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(logged_.begin(), logged_.end(), [&](const QString& line) {
      return line.startsWith(start);
    }));
  }
  void writeCatalogue(const std::string& text) {
    std::ofstream(qEnvironmentVariable("HALVORN_DOCUMENTS_DIR").toStdString() + "/systems.xml")
        << text;
  }

  int loaded_ = 0;
  // Kept by the application once made; asked only before the launch takes its load.
  ApplicationServices* services_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  static inline std::mutex mutex_;
  static inline QStringList logged_;
};

TEST_F(EarlyLoadTest, ReachesTheMenuOnceAtLaunchAndLaterLoadsAreTheUsualOnes) {
  startEarlyAndMakeTheApplication();
  QCoreApplication::processEvents();
  EXPECT_TRUE(services_->earlyLoadWaitsForHandOver())
      << "no delivery before the delegate starts its load";
  EXPECT_EQ(loaded_, 0);
  EXPECT_FALSE(planetManager->isReady());

  launchAndWaitForCatalogue();
  // The launch's load is the early one, read once and delivered once.
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(logCount("Loaded "), 1);
  ASSERT_NE(planetManager, nullptr);
  EXPECT_TRUE(planetManager->isReady());
  EXPECT_FALSE(planetManager->planetAll().empty());
  const QString confirmed = menu().confirmedLabel()->text();
  EXPECT_NE(confirmed, "Confirmed halvorns: 0") << confirmed.toStdString();
  EXPECT_TRUE(confirmed.startsWith("Confirmed halvorns: ")) << confirmed.toStdString();

  // A reload (the About screen's, or after a download) reads the files again.
  const PlanetManager* store = planetManager;
  delegate().loadPlanets();
  ASSERT_TRUE(eventsUntil([this] { return loaded_ >= 2 && !delegate().isLoadingPlanets(); }));
  EXPECT_EQ(planetManager, store) << "still the one store";
  EXPECT_EQ(loaded_, 2);
  EXPECT_EQ(logCount("Loaded "), 2);
}

TEST_F(EarlyLoadTest, ABrokenCatalogueIsReportedAndTheLoadStillEnds) {
  writeCatalogue("<systems><system><name>Broken");
  startEarlyAndMakeTheApplication();
  EXPECT_TRUE(logContains("XML Parse error: "));
  launchAndWaitForCatalogue();
  EXPECT_EQ(loaded_, 1);
  EXPECT_FALSE(delegate().isLoadingPlanets());
  EXPECT_EQ(menu().confirmedLabel()->text(), "Confirmed halvorns: 0");
}

// A start that hands over to a running instance after all never takes its load: the load ends
// with the services, without the main thread it waited for.
TEST_F(EarlyLoadTest, ALoadNobodyTakesEndsWithItsServices) {
  auto services = std::make_unique<ApplicationServices>();
  services->startCatalogueLoad();
  services.reset();
  EXPECT_EQ(planetManager, nullptr);
}

}  // namespace
}  // namespace halvorn::test
