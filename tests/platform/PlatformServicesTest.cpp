/*
 * Exercises the Qt services for folders, translated text, main-thread tasks, notifications and
 * device motion. Where a worker thread takes part, the test's own thread is the main thread and
 * has to run its event loop, through eventsUntil, for the posted work to happen. The motion tests
 * follow one order: a reader starts the updates, a step or sample takes in the next reading, and
 * only then are the values read. What counts as a reader, and when the last one has left, is
 * checked separately for the gyro and for device motion.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <thread>

#include "platform/MouseMotionSource.h"
#include "platform/NotificationHub.h"
#include "platform/QtFolders.h"
#include "platform/QtMainThread.h"
#include "platform/QtStringTable.h"
#include "support/EventsUntil.h"
#include "support/TestHome.h"

namespace halvorn::test {
namespace {

// Makes the parent folders first, because QFile::open does not create them. A failed ASSERT leaves
// only this helper and not the calling test, and it needs the void return type.
void writeFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

TEST(QtFoldersTest, DocumentsFromTheEnvironmentAndResourcesFromTheBundle) {
  EXPECT_EQ(QtFolders::defaultDocumentsDirectory(), qEnvironmentVariable("HALVORN_DOCUMENTS_DIR"));
  const QString bundle = QString::fromStdString((temporaryHome() / "bundle").string());
  writeFile(bundle + "/systems.xml");
  writeFile(bundle + "/shaders/galaxy.vsh");
  const QString documents = QString::fromStdString((temporaryHome() / "docs-new").string());
  QtFolders folders(documents, bundle);
  EXPECT_TRUE(QDir(documents).exists());  // made when missing
  EXPECT_EQ(folders.pathForResource("systems", "xml"), (bundle + "/systems.xml").toStdString());
  // The caller gives only name and extension; the file is found in the shaders subfolder as well
  // as at the top of the bundle.
  EXPECT_EQ(folders.pathForResource("galaxy", "vsh"),
            (bundle + "/shaders/galaxy.vsh").toStdString());
  EXPECT_EQ(folders.pathForResource("missing", "png"), std::nullopt);
  writeFile(QString::fromStdString((temporaryHome() / "secret.txt").string()));
  // The file was written just above next to the bundle folder, so an empty result means the path
  // was refused, not that the file is missing.
  EXPECT_EQ(folders.pathForResource("../secret", "txt"), std::nullopt);
  EXPECT_EQ(folders.pathForResource("..", ""), std::nullopt);
}

TEST(QtStringTableTest, UntranslatedKeysComeBackAsTheyAre) {
  QtStringTable strings;
  // The "%d" comes back untouched: looking a text up does not fill in its numbers.
  EXPECT_EQ(strings.translate("MainMenu", "Confirmed halvorns: %d"), "Confirmed halvorns: %d");
  EXPECT_EQ(localized("data", "Name"), "Name");
}

TEST(QtMainThreadTest, PostAndWaitFromAWorkerRunsOnTheMainThreadBeforeReturning) {
  QtMainThread mainThread;
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> returned{false};
  // A plain vector is enough, since the tasks that fill it and the condition that reads its size
  // all run on the main thread. The two flags are atomic because they are shared with the worker.
  std::vector<int> order;
  std::thread worker([&] {
    mainThread.post([&] { order.push_back(1); });
    mainThread.postAndWait([&] {
      ranOnMain = QtMainThread::isMainThread();
      order.push_back(2);
    });
    returned = true;  // only after the task ran
    mainThread.post([&] { order.push_back(3); });
  });
  // The events must run before the join: the worker is blocked in postAndWait until this thread
  // has run its task, so joining first would leave both waiting for each other.
  ASSERT_TRUE(eventsUntil([&] { return order.size() == 3; }));
  worker.join();
  EXPECT_TRUE(ranOnMain);
  EXPECT_TRUE(returned);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  bool ranAtOnce = false;
  mainThread.postAndWait([&] { ranAtOnce = true; });  // on the main thread: no deadlock
  EXPECT_TRUE(ranAtOnce);
}

TEST(NotificationHubTest, DeliversByNameOnTheMainThreadUntilTheObserverGoes) {
  NotificationHub hub;
  std::vector<QString> seen;
  auto owner = std::make_unique<QObject>();
  // The owner ties the observer's life to an object. With nullptr there is no such object, and the
  // observer goes only through the number that addObserver returned.
  hub.addObserver("shake", owner.get(),
                  [&](const Notification& n) { seen.push_back("a:" + n.name); });
  const int other =
      hub.addObserver("shake", nullptr, [&](const Notification&) { seen.push_back("b"); });
  hub.addObserver("memory", nullptr, [&](const Notification&) { seen.push_back("memory"); });
  // Posted from the main thread, the notification is delivered before post returns, in the order
  // the observers were added; no event loop runs before the check.
  hub.post("shake");
  EXPECT_EQ(seen, (std::vector<QString>{"a:shake", "b"}));

  owner.reset();
  hub.removeObserver(other);
  hub.post("shake");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(hub.observerCount("shake"), 0);

  std::atomic<bool> onMain{false};
  hub.addObserver("fromWorker", nullptr,
                  [&](const Notification&) { onMain = QtMainThread::isMainThread(); });
  // Posting from a worker does not wait for the delivery, so the join can come first here. The
  // observer runs later, inside eventsUntil, and the flag turns true only if that happens on the
  // main thread.
  std::thread worker([&] { hub.post("fromWorker"); });
  worker.join();
  ASSERT_TRUE(eventsUntil([&] { return onMain.load(); }));
}

TEST(NotificationHubTest, AnObserverMayRemoveAnotherDuringDelivery) {
  NotificationHub hub;
  // Captured by reference, because the second observer's number is known only after the first one
  // has been registered.
  int second = 0;
  int calls = 0;
  hub.addObserver("shake", nullptr, [&](const Notification&) {
    ++calls;
    hub.removeObserver(second);
  });
  second = hub.addObserver("shake", nullptr, [&](const Notification&) { ++calls; });
  hub.post("shake");
  // Only the first observer counts. A delivery that went through a list taken beforehand, without
  // looking again, would still call the second and give 2.
  EXPECT_EQ(calls, 1);
}

TEST(MotionSourceTest, ScriptedSamplesArriveOnlyWhileSomebodyReads) {
  DeviceMotion tilted;
  tilted.attitude.pitch = 0.25;
  tilted.rotationRate.x = 1.5;
  ScriptedMotionSource motion({tilted});
  EXPECT_FALSE(motion.step());
  motion.startGyroUpdates();
  ASSERT_TRUE(motion.step());
  EXPECT_DOUBLE_EQ(motion.gyroRate().x, 1.5);
  // Only the gyro was started, yet the step takes over the whole sample, so the attitude can be
  // read as well.
  EXPECT_DOUBLE_EQ(motion.deviceMotion().attitude.pitch, 0.25);
  motion.stopGyroUpdates();
  EXPECT_FALSE(motion.step());

  motion.setAvailable(false);
  motion.startDeviceMotionUpdates();
  EXPECT_FALSE(motion.isDeviceMotionActive());  // nothing to start without the hardware
}

TEST(MotionSourceTest, UpdatesRunWhileAnyReaderHasStartedThem) {
  ScriptedMotionSource motion({DeviceMotion{}});
  // Only the addresses of these variables matter, as the identity of each reader; their values are
  // not used.
  int menu = 0, universe = 0, sky = 0;
  motion.startGyroUpdates(&menu);
  motion.startGyroUpdates(&universe);
  motion.startGyroUpdates(&universe);  // the same screen again is still one reader
  // One stop undoes both starts of this reader, as a named reader is held once however often it
  // starts.
  motion.stopGyroUpdates(&universe);
  EXPECT_TRUE(motion.isGyroActive()) << "leaving one screen keeps the other's updates";
  motion.startDeviceMotionUpdates(&sky);
  // The last gyro reader leaves while sky still follows device motion: the two kinds of updates
  // keep separate readers.
  motion.stopGyroUpdates(&menu);
  EXPECT_FALSE(motion.isGyroActive());
  EXPECT_TRUE(motion.step()) << "device motion still runs";
  motion.stopDeviceMotionUpdates(&universe);  // never started by this reader
  EXPECT_TRUE(motion.isDeviceMotionActive());
  motion.stopDeviceMotionUpdates(&sky);
  EXPECT_FALSE(motion.step());
}

// Two screens follow the device: the first to leave must not stop the other's samples, and a
// stop without a start (or a start that found no hardware) counts for nothing.
TEST(MotionSourceTest, DeviceMotionRunsWhileAnyReaderHasItStarted) {
  ScriptedMotionSource motion({DeviceMotion{}});
  motion.stopDeviceMotionUpdates();
  // Without a reader argument the starts are counted, unlike those of a named reader: two starts
  // need two stops.
  motion.startDeviceMotionUpdates();
  motion.startDeviceMotionUpdates();
  motion.stopDeviceMotionUpdates();
  EXPECT_TRUE(motion.isDeviceMotionActive());
  EXPECT_TRUE(motion.step());
  motion.stopDeviceMotionUpdates();
  EXPECT_FALSE(motion.isDeviceMotionActive());
  EXPECT_FALSE(motion.step());
  // A surplus stop must not push the count below zero, or the single start that follows would only
  // bring it back to zero and nothing would run.
  motion.stopDeviceMotionUpdates();
  motion.startDeviceMotionUpdates();
  EXPECT_TRUE(motion.isDeviceMotionActive());
}

TEST(MotionSourceTest, TheMouseTiltsTheDesktop) {
  MouseMotionSource motion;
  motion.startDeviceMotionUpdates();
  // The pointer is given as a fraction of the window, so (0.5, 0.5) is the centre and means no
  // tilt. This sample also gives the next one a position to turn from.
  motion.setPointer({0.5, 0.5});
  motion.sample();
  EXPECT_DOUBLE_EQ(motion.deviceMotion().attitude.roll, 0);
  // x is cut from 1.5 to 1, the right edge, which gives the full positive roll; y at 0 is the top
  // edge and gives the full negative pitch.
  motion.setPointer({1.5, 0.0});  // clamped to the window
  motion.sample();
  EXPECT_DOUBLE_EQ(motion.deviceMotion().attitude.roll, MouseMotionSource::kMaxTilt);
  EXPECT_DOUBLE_EQ(motion.deviceMotion().attitude.pitch, -MouseMotionSource::kMaxTilt);
  EXPECT_GT(motion.deviceMotion().rotationRate.y, 0);  // it turned towards positive roll
  motion.stopDeviceMotionUpdates();
}

// Hovering is enough, and over any window of the application: a move over a native child (a GL
// view's own window, a button above it) counts at its place in the top-level window.
TEST(MotionSourceTest, HoverOverAChildWindowTiltsByItsPlaceInTheTopLevel) {
  QWidget top;
  top.resize(400, 200);
  auto* child = new QWidget(&top);
  // An ordinary child widget has no window handle of its own. This attribute gives it one, which
  // the test needs as the target of the event.
  child->setAttribute(Qt::WA_NativeWindow);
  child->setGeometry(300, 100, 100, 100);
  top.show();
  ASSERT_NE(child->windowHandle(), nullptr);
  MouseMotionSource motion;
  motion.startDeviceMotionUpdates();
  // The child's right bottom corner is the top-level's.
  const QPointF local(100, 100);
  // The corner (100, 100) of the child lies at (300 + 100, 100 + 100) = (400, 200) in the
  // top-level window, its far corner, so both tilts reach their maximum. Measured in the child's
  // window handle alone it would look the same, but the global position leads to the place in the
  // top level.
  QMouseEvent move(QEvent::MouseMove, local, child->windowHandle()->mapToGlobal(local.toPoint()),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The motion source was never told of this window, so it has to notice moves sent to other
  // objects of the application.
  QCoreApplication::sendEvent(child->windowHandle(), &move);
  motion.sample();
  EXPECT_NEAR(motion.deviceMotion().attitude.roll, MouseMotionSource::kMaxTilt, 1e-6);
  EXPECT_NEAR(motion.deviceMotion().attitude.pitch, MouseMotionSource::kMaxTilt, 1e-6);
  motion.stopDeviceMotionUpdates();
}

}  // namespace
}  // namespace halvorn::test
