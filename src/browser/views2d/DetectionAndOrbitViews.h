#pragma once

// What the other rooms of the browser and the other modules may use of the 2-D views: the
// detection curve and the orbit diagram as detail rows, the curve's full screen and the base
// of its curves. The rest of this folder is the views' own.

#include "browser/views2d/DetectionView.h"
#include "browser/views2d/DetectionViewBase.h"
#include "browser/views2d/OrbitView.h"
#include "browser/views2d/PlanetDetectionViewController.h"
