#include "catalogue/CatalogueReader.h"

namespace halvorn {

CatalogueReader::CatalogueReader(Catalogue& catalogue, const StringTable& strings, Logger& logger)
    : catalogue_(catalogue), strings_(strings), logger_(logger) {}

bool CatalogueReader::readFile(const std::string&) { return false; }
bool CatalogueReader::readBuffer(std::string_view) { return false; }

}  // namespace halvorn
