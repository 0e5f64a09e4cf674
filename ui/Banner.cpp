/*
 * Supplies the window's banner, read from the stored picture at ratio 1 and drawn afresh at any
 * other ratio or when that picture cannot be read.
 */
#include "Banner.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

namespace {

constexpr QSize BannerSize{632, 45};
constexpr QPoint TextTopLeft{13, 14};
constexpr int TextPixelSize = 18;
// Widened a little so that the sentence spans the picture as designed.
constexpr int TextStretch = 104;

} // namespace

QString BannerText()
{
    return QStringLiteral("Pomocou Euklidovho algoritmu nájdite najväčší spoločný deliteľ zadaných čísel.");
}

QImage DrawBanner(qreal devicePixelRatio)
{
    // Sized in device pixels, 1264 x 90 at ratio 2; once the ratio is set, painting still uses 632
    // x 45 coordinates.
    QImage banner(BannerSize * devicePixelRatio, QImage::Format_RGB32);
    banner.setDevicePixelRatio(devicePixelRatio);
    banner.fill(Qt::white);

    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif, QFont::NoAntialias);
    font.setPixelSize(TextPixelSize);
    font.setStretch(TextStretch);
    const QString text = BannerText();
    const QRect ink = QFontMetrics(font).tightBoundingRect(text);

    QPainter painter(&banner);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Text is drawn from its baseline, so the ink's offset is taken off: with an ink top of -12
    // the baseline falls at 14 + 12 = 26, and the ink starts at 14.
    painter.drawText(TextTopLeft - ink.topLeft(), text);
    return banner;
}

QPixmap BannerPicture(qreal devicePixelRatio)
{
    if (devicePixelRatio == 1.0) {
        QImageReader stored(QStringLiteral(":/banner/banner.png"), "png");
        stored.setAutoDetectImageFormat(false);
        const QImage picture = stored.read();
        if (!picture.isNull())
            return QPixmap::fromImage(picture);
    }
    return QPixmap::fromImage(DrawBanner(devicePixelRatio));
}
