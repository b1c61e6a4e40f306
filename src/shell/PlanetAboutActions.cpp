/*
 * Carries out the reset of the About screen and writes the body of its contact mail. The reset
 * clears the settings before it turns to the files, and a file that cannot be deleted does not
 * stop the others.
 */
#include "shell/PlanetAboutActions.h"

#include <filesystem>
#include <system_error>

#include "catalogue/Environment.h"
#include "catalogue/PlanetManager.h"

namespace halvorn {

std::vector<std::string> resetDatabasesAndSettings(Settings& settings, const PlanetManager& store,
                                                   Logger& logger) {
  logger.log("Resetting database/settings.");
  for (const std::string& key : settings.allKeys()) settings.remove(key);
  settings.synchronize();
  std::vector<std::string> notDeleted;
  for (const std::string& name : kResetFiles) {
    const std::filesystem::path path = store.getPathForFile(name);
    // With an error code the filesystem calls report failure instead of throwing, which keeps the
    // loop going.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) continue;
    if (!std::filesystem::remove(path, error) || error) {
      logger.log("Cannot delete " + path.string() + ": " + error.message());
      notDeleted.push_back(path.string());
    }
  }
  return notDeleted;
}

bool isPlainCatalogueHash(const std::string& hash) {
  // The empty string needs its own test, since the loop below would let it pass.
  if (hash.empty() || hash.size() > 128) return false;
  for (const char c : hash) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) return false;
  }
  return true;
}

QString contactMailBody(const ContactMailFacts& facts) {
  const QString hash = isPlainCatalogueHash(facts.catalogueHash)
                           ? QString::fromStdString(facts.catalogueHash)
                           : QStringLiteral("unknown");
  // Passing the values in one arg() call fills the places in a single pass, so a "%1" inside a
  // value stays as it is.
  return QStringLiteral(
             "Hi Jorvin!\n\n\n\n--\nApp version: %1 (%2)\nCatalogue version: %3\nOperating "
             "system: %4 %5\n")
      .arg(facts.version, facts.build, hash, facts.systemName, facts.systemVersion);
}

}  // namespace halvorn
