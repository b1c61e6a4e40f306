#pragma once

#include <vector>

namespace halvorn {

// The outlines of the 84 CCD channels of the Kepler mission's field of view: 84 quadrilaterals,
// each as its four edges (8 unit vectors, 3 floats each, 672 vertices), in the night sky's
// direction convention turned by 180 degrees about z (the drawing turns them back). The field
// is laid out as the mission's focal plane: 21 modules (a 5 x 5 grid without its corners) each
// of two CCDs of two channels, turned on the sky by the field's roll, centred on right ascension
// 290.67 and declination +44.5 degrees.
const std::vector<float>& keplerFieldTable();

}  // namespace halvorn
