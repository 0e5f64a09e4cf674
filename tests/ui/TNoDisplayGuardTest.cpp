// The guard held while the program looks for a display.
#include "TNoDisplayGuard.h"

#include <QLoggingCategory>
#include <QtTest>

class TNoDisplayGuardTest : public QObject {
    Q_OBJECT

private slots:
    void noDisplayGuardHandsMessagesBack();
};

void TNoDisplayGuardTest::noDisplayGuardHandsMessagesBack()
{
    // Once the display is found, Qt's messages, of its platform too, go where they went before.
    {
        const TNoDisplayGuard guard;
    }
    QTest::ignoreMessage(QtWarningMsg, "after the start");
    const QLoggingCategory platform("qt.qpa.xcb");
    qCWarning(platform) << "after the start";
}

QTEST_MAIN(TNoDisplayGuardTest)
#include "TNoDisplayGuardTest.moc"
