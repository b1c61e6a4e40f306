/*
 * One switch maps each service to its variable name and its built-in address, and both public
 * functions read from it. The environment is consulted first, at each call, and the compiled-in
 * address is the fallback.
 */
#include "catalogue/ServiceAddresses.h"

#include <cstdlib>

#ifndef HALVORN_DATA_SERVER
#define HALVORN_DATA_SERVER ""
#endif
#ifndef HALVORN_SKY_CUTOUT_SERVER
#define HALVORN_SKY_CUTOUT_SERVER ""
#endif
#ifndef HALVORN_CATALOGUE_MAINTAINERS
#define HALVORN_CATALOGUE_MAINTAINERS ""
#endif

namespace halvorn {
namespace {
struct Entry {
  const char* variable;
  const char* built;
};

Entry entryFor(ServiceAddress service) {
  switch (service) {
    case ServiceAddress::DataServer:
      return {"HALVORN_DATA_SERVER", HALVORN_DATA_SERVER};
    case ServiceAddress::SkyCutoutServer:
      return {"HALVORN_SKY_CUTOUT_SERVER", HALVORN_SKY_CUTOUT_SERVER};
    case ServiceAddress::CatalogueMaintainers:
      return {"HALVORN_CATALOGUE_MAINTAINERS", HALVORN_CATALOGUE_MAINTAINERS};
  }
  // Reached only for a value that matches no enumerator.
  return {"", ""};
}
}  // namespace

const char* serviceVariable(ServiceAddress service) { return entryFor(service).variable; }

std::string configuredServiceAddress(ServiceAddress service) {
  const Entry entry = entryFor(service);
  // getenv returns null for an unset variable, so testing the pointer tells unset from empty.
  if (const char* fromEnvironment = std::getenv(entry.variable)) return fromEnvironment;
  return entry.built;
}

}  // namespace halvorn
