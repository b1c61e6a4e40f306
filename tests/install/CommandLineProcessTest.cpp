#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include "ProgramRun.h"
#include "platform/SingleInstance.h"
#include "support/TestHome.h"

namespace halvorn::test {
namespace {

struct CommandLineCase {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char* out;  // a line the standard output holds, or none
  const char* err;  // a line the standard error holds, or none
};

// Help, version and usage errors are answered with no display at all (a window would need one)
// and without a word to the instance that is running.
TEST(CommandLineProcess, AnswersHelpVersionAndUsageErrorsWithoutAWindowOrTheRunningInstance) {
  const QString folder = QString::fromStdString(freshTestFolder("command-line").string());
  QProcessEnvironment environment = cleanEnvironment(folder);
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");

  SingleInstance running(environment.value("XDG_RUNTIME_DIR") + "/halvorn-instance");
  ASSERT_TRUE(running.listen());
  QStringList received;
  QObject::connect(&running, &SingleInstance::messageReceived,
                   [&received](const QString& message) { received.append(message); });

  const CommandLineCase cases[] = {
      {"help", {"--help"}, 0, "halvorn [options] [address]", nullptr},
      {"short help", {"-h"}, 0, "--version", nullptr},
      {"version", {"--version"}, 0, "halvorn " HALVORN_PROJECT_VERSION, nullptr},
      {"version with an address",
       {"halvorn://Earth", "-v"},
       0,
       "halvorn " HALVORN_PROJECT_VERSION,
       nullptr},
      {"unknown option", {"--frobnicate"}, 2, nullptr, "Unknown option 'frobnicate'"},
      {"two addresses", {"halvorn://Earth", "halvorn://Mars"}, 2, nullptr, "one address at most"},
      {"not an address", {"Earth"}, 2, nullptr, "'Earth' is not a halvorn: address"},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        runProgram(QStringLiteral(HALVORN_BUILT_PROGRAM), c.arguments, environment);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    if (c.out != nullptr) {
      EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
    }
    if (c.err != nullptr) {
      EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
      EXPECT_TRUE(run.err.contains("halvorn --help")) << run.err.toStdString();
      EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
  }
  // A start that had handed anything over would have connected before it ended.
  for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  EXPECT_TRUE(received.isEmpty()) << received.join(", ").toStdString();
}

// The toolkit's own options are not usage errors: the application object takes them.
TEST(CommandLineProcess, LeavesTheToolkitsOptionsToTheToolkit) {
  const QString folder = QString::fromStdString(freshTestFolder("command-line").string());
  const ProgramRun run =
      runProgram(QStringLiteral(HALVORN_BUILT_PROGRAM), {"-platform", "offscreen", "--version"},
                 cleanEnvironment(folder));
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("halvorn " HALVORN_PROJECT_VERSION)) << run.out.toStdString();
}

}  // namespace
}  // namespace halvorn::test
