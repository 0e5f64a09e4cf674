#pragma once

#include <QPixmap>

// The instruction sentence as a two-colour picture of 632 x 45 logical pixels, drawn at the
// screen's density so that it stays sharp.
QPixmap DrawBanner(qreal devicePixelRatio);
