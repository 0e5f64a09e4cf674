// The running program as the desktop expects it: its title, its desktop entry and its icon.
#include "ApplicationSetup.h"
#include "ChosenDraw.h"
#include "TForm1.h"

#include <QApplication>
#include <QIcon>
#include <QtTest>

class ApplicationSetupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void applicationSetUp();
};

void ApplicationSetupTest::initTestCase()
{
    // As the program does before it creates its window.
    SetUpApplication(*qApp);
}

void ApplicationSetupTest::applicationSetUp()
{
    // The title made from this test's file name, as from the program's.
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Applicationsetuptest"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("sk.euklid.euklid"));
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
    // What a taskbar labels the window with.
    const TForm1 form(ChosenDraw(1234, 1000));
    QCOMPARE(form.windowIconText(), QStringLiteral("Applicationsetuptest"));
}

QTEST_MAIN(ApplicationSetupTest)
#include "ApplicationSetupTest.moc"
