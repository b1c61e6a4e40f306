/*
 * Gives Qt the application's identity and wires the platform services into the environment the
 * store is built from.
 */
#include "app/ApplicationServices.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace halvorn {

void nameApplication(const QString& version) {
  QCoreApplication::setOrganizationName("Halvorn");
  QCoreApplication::setApplicationName("Halvorn");
  QGuiApplication::setDesktopFileName("org.halvorn.Halvorn");
  QCoreApplication::setApplicationVersion(version);
}

// Members initialise in declaration order: `folders` must precede `strings`, and `store` follows
// `environment`, which its default initialiser takes.
ApplicationServices::ApplicationServices()
    : strings(folders.bundleDirectory()), environment{settings,   folders, strings, logger,
                                                      mainThread, clock,   http} {}

ApplicationServices::~ApplicationServices() = default;

}  // namespace halvorn
