// Build tool: draws the banner at the designed density into a two-colour PNG.
#include "Banner.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <banner.png>\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage mono = DrawBanner(1.0).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return mono.save(QString::fromLocal8Bit(argv[1]), "png") ? 0 : 1;
}
