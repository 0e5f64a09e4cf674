// The banner: a two-colour picture of the instruction, stored for the designed density and drawn
// for any other.
#include "Banner.h"
#include "ChosenDraw.h"
#include "TForm1.h"

#include <QLabel>
#include <QSet>
#include <QtTest>

#include <memory>

class BannerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void banner();
    void bannerOnADenseScreen();

private:
    std::unique_ptr<TForm1> FForm;
};

void BannerTest::init()
{
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

void BannerTest::cleanup()
{
    FForm.reset();
}

void BannerTest::banner()
{
    auto* image = FForm->findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(32, 16, 633, 49));
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(632, 45));

    QSet<QRgb> colours;
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xffffff;
            colours.insert(pixel);
            if (pixel == 0x000000)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(colours, (QSet<QRgb>{0xffffff, 0x000000}));
    QVERIFY2(qAbs(ink.left() - 13) <= 2 && qAbs(ink.right() - 615) <= 3, qPrintable(QString::number(ink.right())));
    QVERIFY2(qAbs(ink.top() - 14) <= 1 && qAbs(ink.bottom() - 30) <= 2, qPrintable(QString::number(ink.bottom())));

    // The column and rows the picture does not cover show the window's background.
    const QImage shown = image->grab().toImage();
    const QRgb background = FForm->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < 49; ++y)
        QCOMPARE(shown.pixel(632, y), background);
    for (int y = 45; y < 49; ++y)
        for (int x = 0; x < 633; x += 37)
            QCOMPARE(shown.pixel(x, y), background);
}

void BannerTest::bannerOnADenseScreen()
{
    // Drawn at twice the density: twice the pixels, still only black and white.
    const QPixmap banner = BannerPicture(2.0);
    QCOMPARE(banner.deviceIndependentSize(), QSizeF(632, 45));
    const QImage picture = banner.toImage();
    QCOMPARE(picture.size(), QSize(1264, 90));
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xffffff;
            QVERIFY(pixel == 0xffffff || pixel == 0x000000);
            black += pixel == 0x000000;
        }
    }
    QVERIFY(black > 4000); // the sentence is there, not an empty picture
}

QTEST_MAIN(BannerTest)
#include "BannerTest.moc"
