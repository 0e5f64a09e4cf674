#include "Banner.h"

#include "FormLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QSize BannerSize{632, 45};
constexpr QPoint TextTopLeft{13, 14};
constexpr int TextPixelSize = 18;
// Widened a little so that the sentence spans the picture as designed.
constexpr int TextStretch = 104;

} // namespace

QPixmap DrawBanner(qreal devicePixelRatio)
{
    QPixmap banner(BannerSize * devicePixelRatio);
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
    painter.drawText(TextTopLeft - ink.topLeft(), text);
    return banner;
}
