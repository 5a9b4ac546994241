// The campaign map's picture: a town seen from above.
#pragma once

#include <utility>
#include <vector>

#include "mkdata/canvas.h"

namespace mkdata {

// The town: streets and blocks of houses, a river with a harbour basin, a park, a market square and a
// boulevard with its plaza, and over them the road the player follows through the given points, the start
// first, with a bridge where it crosses the river.
void PaintStreetPlan(Canvas& c, const std::vector<std::pair<int, int>>& points);

}  // namespace mkdata
