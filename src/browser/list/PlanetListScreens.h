#pragma once

// What the other rooms of the browser and the other modules may use of the planet list: the list
// screen with its model, rows and sort screen, and the row painter that other lists (the
// universe's search) draw their rows with. The rest of this folder is the list's own.

#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetCellDelegate.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetListViewController.h"
#include "browser/list/PlanetSortController.h"
