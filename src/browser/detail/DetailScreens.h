#pragma once

// What the other rooms of the browser and the other modules may use of the detail tables: the
// planet's and the moon's table, the row base class that other rooms' rows derive from, the data
// row, and the shared visual rows. The rest of this folder is the tables' own.

#include "browser/detail/PlanetDetailCell.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/detail/SatelliteDetailController.h"
#include "browser/detail/VisualRows.h"
