#pragma once

#include <QString>
#include <string>
#include <vector>

namespace halvorn {

class Logger;
class PlanetManager;
class Settings;

// The files of the documents folder that a reset deletes: the catalogues (also the leftovers of
// older versions) and the favourites.
inline const std::vector<std::string> kResetFiles = {"data.xml", "systems.xml", "systemskepler.xml",
                                                     "datakepler.xml", "favorites.plist"};

// Removes every settings key and deletes the catalogue files and the favourites (missing files are
// skipped). Answers the paths that exist but could not be deleted; each is also logged.
std::vector<std::string> resetDatabasesAndSettings(Settings& settings, const PlanetManager& store,
                                                   Logger& logger);

// Whether a stored catalogue hash is a plain token (letters and digits, at most 128) that may go
// into a mail. The hash comes from the data server, so anything else is not passed on.
bool isPlainCatalogueHash(const std::string& hash);

struct ContactMailFacts {
  QString version;
  QString build;
  std::string catalogueHash;
  QString systemName;
  QString systemVersion;
};

// The body of the mail to the maker; a catalogue hash that is not a plain token reads "unknown".
QString contactMailBody(const ContactMailFacts& facts);

}  // namespace halvorn
