// Drawing a plain-data figure with Qt's painter. Private to platform/report.
#pragma once

#include "platform/report/figure.h"

#include <QRectF>

class QPainter;

namespace report {

// True when the figure has a paper to draw on (a finite width and height above zero) and
// something on it.
bool figure_has_content(const Figure& figure);

// Draws `figure` into `target`, a rectangle of the figure's proportions in the painter's device
// units: the paper's bottom left at the target's bottom left, y upwards, one paper unit
// target.width() / figure.width device units. Nothing is drawn outside `target`. Leaves the
// painter's state as it found it.
void paint_figure(QPainter& painter, const Figure& figure, const QRectF& target);

} // namespace report
