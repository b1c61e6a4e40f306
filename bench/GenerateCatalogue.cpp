// Writes a synthetic catalogue shaped like the real one, for trying the application on a large one.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "SyntheticCatalogue.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <systems> <planets> <file>\n", argv[0]);
    return 2;
  }
  const int systems = std::atoi(argv[1]);
  const int planets = std::atoi(argv[2]);
  if (systems <= 0 || planets < 0) {
    std::fprintf(stderr, "systems must be positive and planets not negative\n");
    return 2;
  }
  std::ofstream file(argv[3], std::ios::binary);
  file << halvorn::bench::makeSyntheticCatalogue(systems, planets);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
