// The figure point table.
#include "app/training/figure_table.h"

#include <cassert>
#include <utility>

namespace {

bool is_cell_size(int32_t k) {
    return k >= FIGURE_SMALLEST_CELL && k <= FIGURE_LARGEST_CELL;
}

} // namespace

// Size k is stored at index k - 1; any k outside 1..9 gets an empty span instead of an index out
// of the array.
std::span<const FigurePoint> FigurePointTable::points(int32_t k) const {
    if (!is_cell_size(k))
        return {};
    return m_points[static_cast<size_t>(k - 1)];
}

void FigurePointTable::set_points(int32_t k, std::vector<FigurePoint> points) {
    // Debug builds stop on a bad call; other builds silently ignore an out-of-range k.
    assert(is_cell_size(k) && points.size() <= FIGURE_MAX_POINTS);
    if (is_cell_size(k))
        m_points[static_cast<size_t>(k - 1)] = std::move(points);
}
