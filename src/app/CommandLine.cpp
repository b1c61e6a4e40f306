/*
 * Turns the argument list into a CommandLine value and leaves printing and exiting to the caller.
 * parseCommandLine fills a local parser, then tests for a parse error, help, version, too many
 * addresses and a wrong scheme, in that order. The first that applies returns, so an unknown
 * option beside --help is still an error. Refusals go through failure, which sets the usage status
 * and the error text.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "catalogue/LoggableText.h"

namespace halvorn {
namespace {

constexpr int kUsageError = 2;

QString tr(const char* text) { return QCoreApplication::translate("CommandLine", text); }

// The options the toolkit takes itself when the application object is made: known to the
// parser so that they are not errors, but not offered in the help.
void addToolkitOptions(QCommandLineParser& parser) {
  static const char* const kWithValue[] = {
      "platform",        "platformpluginpath", "platformtheme", "plugin",
      "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display",
      "style",           "stylesheet",         "session",       "graphicssystem"};
  static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  for (const char* name : kWithValue) {
    QCommandLineOption option(QString::fromLatin1(name));
    // A value name makes the parser take the next argument as the option's value. Without it,
    // '-platform offscreen' would leave 'offscreen' as a positional, to be refused as no halvorn:
    // address.
    option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// Both places are filled by one arg call, so a '%2' inside a quoted argument is not taken for the
// place of the hint.
CommandLine failure(const QString& message) {
  CommandLine line;
  line.action = CommandLine::Action::PrintAndExit;
  line.exitStatus = kUsageError;
  // The message quotes the arguments, which must not forge a line nor turn the terminal's around.
  line.error = QStringLiteral("halvorn: %1\n%2\n")
                   .arg(QString::fromStdString(loggableText(message.toUtf8().toStdString())),
                        tr("Try 'halvorn --help' for more information."));
  return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& version) {
  QCommandLineParser parser;
  // By default Qt reads '-style' as the short options s, t, y, l and e; the toolkit's options need
  // the whole word as one name.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      tr("A catalogue of extrasolar planets. A second start hands its address to the running "
         "one."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  addToolkitOptions(parser);
  parser.addPositionalArgument(
      QStringLiteral("address"),
      tr("A halvorn: address to open, such as halvorn://Gliese%20581/all (an object's list) or "
         "halvorn://Earth (its detail table)."),
      QStringLiteral("[address]"));

  if (!parser.parse(arguments)) return failure(parser.errorText());
  CommandLine line;
  // addHelpOption also registers help-all, which the option it returns does not cover, so that one
  // is asked for by name.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    line.action = CommandLine::Action::PrintAndExit;
    // Read before the application object exists, the parser cannot know the program's name.
    line.output = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                            QFileInfo(arguments.value(0)).fileName());
    return line;
  }
  if (parser.isSet(versionOption)) {
    line.action = CommandLine::Action::PrintAndExit;
    line.output = QStringLiteral("halvorn %1\n").arg(version);
    return line;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    return failure(tr("one address at most, not %1.").arg(positional.size()));
  }
  if (positional.size() == 1) {
    const QString& address = positional.front();
    if (!address.startsWith(QStringLiteral("halvorn:"), Qt::CaseInsensitive)) {
      return failure(tr("'%1' is not a halvorn: address.").arg(address));
    }
    line.url = address;
  }
  return line;
}

}  // namespace halvorn
