#pragma once

#include <string>

namespace halvorn {

// The outside services the application talks to. Each address is fixed for a build (a CMake cache
// variable of the same name) and can be overridden by the environment variable of that name; a
// variable that is set wins even when empty, so that a run can switch a service off.
enum class ServiceAddress {
  // The catalogue data server: update index and files, news, images of imaged planets, system
  // metadata and raw catalogue files ("http://host:port", no trailing path needed).
  DataServer,
  // The sky-survey cut-out image service the host-star pictures come from.
  SkyCutoutServer,
  // Where edited catalogue files are mailed: the catalogue maintainers' address.
  CatalogueMaintainers,
};

// The environment variable (and build setting) that names the service.
const char* serviceVariable(ServiceAddress service);

// The address in force for this run; empty when none is configured.
std::string configuredServiceAddress(ServiceAddress service);

}  // namespace halvorn
