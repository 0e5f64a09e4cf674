// The banner the build stores is the one the program draws. Only on Linux: Windows draws it with
// its own fonts, where the stored one is the build machine's drawing.
#include "Banner.h"

#include <QtTest>

class RenderBannerTest : public QObject {
    Q_OBJECT

private slots:
    void storedBannerIsTheDrawnOne();
};

void RenderBannerTest::storedBannerIsTheDrawnOne()
{
    // The picture stored at build time is the one drawing gives now, pixel for pixel.
    const QImage stored = BannerPicture(1.0).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored, DrawBanner(1.0));
}

QTEST_MAIN(RenderBannerTest)
#include "RenderBannerTest.moc"
