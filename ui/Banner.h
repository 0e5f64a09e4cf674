#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The instruction sentence the banner shows.
QString BannerText();

// The sentence as a two-colour picture of 632 x 45 logical pixels, drawn at the given density.
QImage DrawBanner(qreal devicePixelRatio);

// The banner for the window: at the designed density the picture drawn at build time, which
// spares the start-up a font of its own; at any other density it is drawn then, to stay sharp.
QPixmap BannerPicture(qreal devicePixelRatio);
