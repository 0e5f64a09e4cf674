// The error box: what it shows of any entry, and the window given back to the learner after it.
#include "ApplicationSetup.h"
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <optional>

namespace {

// As a window system reports a window active; Qt's newer versions name it the focus window's change.
template <typename TWindowSystem = QWindowSystemInterface>
void ReportActive(QWindow* window)
{
    if constexpr (requires { TWindowSystem::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason); })
        TWindowSystem::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
    else
        TWindowSystem::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
}

// Counts the focus leaving a window that has no platform window any more.
class TFocusLeavingWatch : public QObject {
public:
    int WithoutPlatformWindow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::FocusAboutToChange && window && !window->handle())
            ++WithoutPlatformWindow;
        return false;
    }
};

} // namespace

class ErrorHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void errorBoxFitsAnyEntry_data();
    void errorBoxFitsAnyEntry();
    void errorBoxShortensOnlyWhatWouldNotFit();
    void windowIsActivatedOnlyOnceTheBoxIsGone();
};

void ErrorHandlerTest::initTestCase()
{
    // As the program does before it creates its window: the box's caption and its Slovak buttons.
    SetUpApplication(*qApp);
}

void ErrorHandlerTest::errorBoxFitsAnyEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("eleven digits") << QStringLiteral("99999999999") << false;
    QTest::newRow("5000 digits") << QString(5000, QLatin1Char('7')) << true;
    QTest::newRow("5000 digits after zeros")
        << QString(3000, QLatin1Char('0')) + QString(2000, QLatin1Char('8')) << true;
}

void ErrorHandlerTest::errorBoxFitsAnyEntry()
{
    QFETCH(QString, entry);
    QFETCH(bool, shortened);
    const auto form = OpenForm(1234, 1000);
    QVERIFY(form);
    FormCell(*form, 1, 4)->setText(entry);
    const QString message = QStringLiteral("'%1' is not a valid integer value.").arg(entry);

    const std::optional<TErrorBoxSeen> box = ClickCheckConfirming(*form);

    QVERIFY(box);
    const QRect& frame = box->Frame;
    QVERIFY2(
        box->Screen.contains(frame),
        qPrintable(
            QStringLiteral("box at %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    QVERIFY2(box->WidestWord <= box->TextWidth,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(box->WidestWord).arg(box->TextWidth)));
    if (!shortened) {
        QVERIFY(box->DetailedText.isEmpty());
        QVERIFY(box->OtherButtonTexts.isEmpty());
    } else {
        // Both ends of the entry show, and the message's end with its full stop; all of it is in
        // the details, which the box offers in Slovak.
        const QString& text = box->Text;
        QVERIFY2(text.startsWith(QLatin1Char('\'') + entry.left(10)) && text.contains(QChar(0x2026)), qPrintable(text));
        QVERIFY2(text.endsWith(entry.right(10) + QStringLiteral("' is not a valid integer value.")), qPrintable(text));
        QCOMPARE(box->DetailedText, message);
        QCOMPARE(box->OtherButtonTexts, QStringList{QStringLiteral("Zobraziť detaily…")});
    }
    // Orca's braille shows an alert's name; Windows' screen readers read a dialog's text after it.
#ifdef Q_OS_WIN
    QCOMPARE(box->AccessibleName, box->Caption);
#else
    QCOMPARE(box->AccessibleName, box->Text);
#endif
}

void ErrorHandlerTest::errorBoxShortensOnlyWhatWouldNotFit()
{
    // Around the width where an entry stops fitting beside whatever the box puts before its text,
    // a digit at a time: the text's width taken a digit too wide or too narrow shows in one of them.
    const auto form = OpenForm(1234, 1000);
    QVERIFY(form);
    for (int digits = 30; digits <= 50; ++digits) {
        const QString entry(digits, QLatin1Char('9'));
        FormCell(*form, 1, 4)->setText(entry);
        const std::optional<TErrorBoxSeen> box = ClickCheckConfirming(*form);
        QVERIFY(box);
        const bool shortened = !box->DetailedText.isEmpty();
        QVERIFY2(
            box->WidestWord <= box->TextWidth,
            qPrintable(
                QStringLiteral("%1 digits: %2 of %3 pixels").arg(digits).arg(box->WidestWord).arg(box->TextWidth)));
        QVERIFY2(shortened == (box->WidestWholeWord > box->TextWidth),
                 qPrintable(QStringLiteral("%1 digits, %2 pixels wide, shortened: %3, in %4 pixels")
                                .arg(digits)
                                .arg(box->WidestWholeWord)
                                .arg(shortened)
                                .arg(box->TextWidth)));
    }
}

void ErrorHandlerTest::windowIsActivatedOnlyOnceTheBoxIsGone()
{
    // A compositor may tell of the box's activation only after the box has closed. Qt's Wayland
    // activation of the window then reads the focus window's platform window, which a closed
    // box has no more, and crashes. The activations are delivered at once here, so that the
    // focus window the window's activation meets is the one seen.
    const auto form = OpenForm(1234, 1000);
    QVERIFY(form);
    FormCell(*form, 1, 4)->setText(QStringLiteral("99999999999"));
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    const auto asynchronousAgain = qScopeGuard([] { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); });
    TFocusLeavingWatch watch;
    qApp->installEventFilter(&watch);

    ConfirmErrorBoxes([&form] { ClickCheck(*form); }, [](QMessageBox& box) { ReportActive(box.windowHandle()); });

    QCOMPARE(watch.WithoutPlatformWindow, 0);
}

QTEST_MAIN(ErrorHandlerTest)
#include "ErrorHandlerTest.moc"
