// What the window shares with the desktop around it: the program's set-up, Qt's own texts,
// selections, the error box.
#include "ApplicationSetup.h"
#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "FormAccess.h"
#include "FormLayout.h"
#include "LayoutFaces.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "TForm1.h"
#include "TNoDisplayGuard.h"

#include <QApplication>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// 1234 = 1 * 1000 + 234: row 1 is right with 1 and 234.
constexpr int First = 1234;
constexpr int Second = 1000;

// A selection over panel lines 1 to 3, as the mouse leaves it: the panel does not scroll.
void SelectInPanel(QPlainTextEdit* panel)
{
    QTest::mouseClick(panel->viewport(), Qt::LeftButton);
    QTextCursor cursor(panel->document()->findBlockByNumber(1));
    cursor.setPosition(panel->document()->findBlockByNumber(3).position(), QTextCursor::KeepAnchor);
    panel->setTextCursor(cursor);
}

// How the focus leaves the panel.
enum class TLeaving { ClickIntoACell, Tab, MenuOpens, AnotherWindowActivates };

QStringList MenuTexts(std::unique_ptr<QMenu> menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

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

Q_DECLARE_METATYPE(TLeaving)

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void applicationSetUp();
    void noDisplayGuardHandsMessagesBack();
    void sansFaceTheLayoutIsMeasuredIn();
    void contextMenusAreSlovak_data();
    void contextMenusAreSlovak();
    void panelSelectionShowsOnlyWithFocus_data();
    void panelSelectionShowsOnlyWithFocus();
    void checkDoesNotWriteIntoALeftSelection();
    void errorBoxFitsAnyEntry_data();
    void errorBoxFitsAnyEntry();
    void errorBoxShortensOnlyWhatWouldNotFit();
    void windowIsActivatedOnlyOnceTheBoxIsGone();
};

void DesktopTest::initTestCase()
{
    // As the program does before it creates its window.
    SetUpApplication(*qApp);
}

void DesktopTest::applicationSetUp()
{
    // The title made from this test's file name, as from the program's.
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Desktoptest"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("sk.euklid.euklid"));
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
    // What a taskbar labels the window with.
    const TForm1 form(ChosenDraw(First, Second));
    QCOMPARE(form.windowIconText(), QStringLiteral("Desktoptest"));
}

void DesktopTest::noDisplayGuardHandsMessagesBack()
{
    // Once the display is found, Qt's messages, of its platform too, go where they went before.
    {
        const TNoDisplayGuard guard;
    }
    QTest::ignoreMessage(QtWarningMsg, "after the start");
    const QLoggingCategory platform("qt.qpa.xcb");
    qCWarning(platform) << "after the start";
}

void DesktopTest::sansFaceTheLayoutIsMeasuredIn()
{
    // Where the window font's face is missing, fontconfig may hand out any face, even a
    // monospaced one: the labels and Qt's own texts would then change width.
    QCOMPARE(QFontInfo(WindowFont()).family(), WindowFace);
#ifdef Q_OS_WIN
    // Qt's own texts are in the system's message font, whichever it is.
    QVERIFY(!QFontInfo(QApplication::font()).fixedPitch());
#else
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
#endif
}

void DesktopTest::contextMenusAreSlovak_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    const QStringList readOnly{QStringLiteral("&Kopírovať\tCtrl+C"), QStringLiteral("Vybrať všetko\tCtrl+A")};
    QTest::newRow("open cell") << "Edit3"
                               << QStringList{
                                      QStringLiteral("&Späť\tCtrl+Z"),        QStringLiteral("Zn&ovu\tCtrl+Y"),
                                      QStringLiteral("Vys&trihnúť\tCtrl+X"),  QStringLiteral("&Kopírovať\tCtrl+C"),
                                      QStringLiteral("V&ložiť\tCtrl+V"),      QStringLiteral("Odstrániť"),
                                      QStringLiteral("Vybrať všetko\tCtrl+A")};
    QTest::newRow("locked cell") << "Edit1" << readOnly;
    QTest::newRow("panel") << "Memo1" << readOnly;
}

void DesktopTest::contextMenusAreSlovak()
{
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    const TForm1 form(ChosenDraw(First, Second));
    QWidget* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    std::unique_ptr<QMenu> menu;
    if (auto* cell = qobject_cast<QLineEdit*>(widget))
        menu.reset(cell->createStandardContextMenu());
    else
        menu.reset(qobject_cast<QPlainTextEdit*>(widget)->createStandardContextMenu());
    QCOMPARE(MenuTexts(std::move(menu)), texts);
}

void DesktopTest::panelSelectionShowsOnlyWithFocus_data()
{
    QTest::addColumn<TLeaving>("leaving");
    QTest::addColumn<bool>("kept");
    QTest::newRow("clicked away") << TLeaving::ClickIntoACell << false;
    QTest::newRow("tabbed away") << TLeaving::Tab << false;
    // Its own context menu copies the selection; another window leaves it as a cell's.
    QTest::newRow("a menu opens") << TLeaving::MenuOpens << true;
    QTest::newRow("another window activates") << TLeaving::AnotherWindowActivates << true;
}

void DesktopTest::panelSelectionShowsOnlyWithFocus()
{
    QFETCH(TLeaving, leaving);
    QFETCH(bool, kept);
    const auto form = OpenForm(First, Second);
    QVERIFY(form);
    QPlainTextEdit* panel = FormPanel(*form);
    QLineEdit* quotient = FormCell(*form, 1, 3);
    QTest::mouseClick(quotient, Qt::LeftButton);
    const QImage unselected = panel->grab().toImage();

    SelectInPanel(panel);
    QVERIFY(panel->hasFocus() && panel->textCursor().hasSelection());
    QVERIFY(panel->grab().toImage() != unselected); // shown while the panel has the focus

    QMenu menu;
    menu.addAction(QStringLiteral("…"));
    QWidget other;
    switch (leaving) {
    case TLeaving::ClickIntoACell:
        QTest::mouseClick(quotient, Qt::LeftButton);
        break;
    case TLeaving::Tab:
        QTest::keyClick(panel, Qt::Key_Tab);
        break;
    case TLeaving::MenuOpens:
        menu.popup(panel->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, DesktopWaitMs()));
        break;
    case TLeaving::AnotherWindowActivates:
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, DesktopWaitMs()));
        break;
    }
    QCOMPARE(panel->textCursor().hasSelection(), kept);
    if (!kept)
        QCOMPARE(panel->grab().toImage(), unselected);
}

void DesktopTest::checkDoesNotWriteIntoALeftSelection()
{
    // Selected in the panel, then another window, then Check: the panel keeps its selection
    // until its lines are written.
    const auto form = OpenForm(First, Second);
    QVERIFY(form);
    TypeRow(*form, 1, {"1", "234"});
    QPlainTextEdit* panel = FormPanel(*form);
    SelectInPanel(panel);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, DesktopWaitMs()));
    QVERIFY(panel->textCursor().hasSelection());

    QTest::mouseClick(FormCheckButton(*form), Qt::LeftButton);

    QCOMPARE(form->Exercise().ActiveRow, 2);
    QCOMPARE(FormPanelLines(*form).mid(1, 2),
             (QStringList{QString::fromUtf8(OpenRowInstruction(2)), QStringLiteral("Potom stlačte Skontroluj")}));
    QVERIFY(!panel->textCursor().hasSelection());
}

void DesktopTest::errorBoxFitsAnyEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("eleven digits") << QStringLiteral("99999999999") << false;
    QTest::newRow("5000 digits") << QString(5000, QLatin1Char('7')) << true;
    QTest::newRow("5000 digits after zeros")
        << QString(3000, QLatin1Char('0')) + QString(2000, QLatin1Char('8')) << true;
}

void DesktopTest::errorBoxFitsAnyEntry()
{
    QFETCH(QString, entry);
    QFETCH(bool, shortened);
    const auto form = OpenForm(First, Second);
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
}

void DesktopTest::errorBoxShortensOnlyWhatWouldNotFit()
{
    // Around the width where an entry stops fitting beside whatever the box puts before its text,
    // a digit at a time: the text's width taken a digit too wide or too narrow shows in one of them.
    const auto form = OpenForm(First, Second);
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

void DesktopTest::windowIsActivatedOnlyOnceTheBoxIsGone()
{
    // A compositor may tell of the box's activation only after the box has closed. Qt's Wayland
    // activation of the window then reads the focus window's platform window, which a closed
    // box has no more, and crashes. The activations are delivered at once here, so that the
    // focus window the window's activation meets is the one seen.
    const auto form = OpenForm(First, Second);
    QVERIFY(form);
    FormCell(*form, 1, 4)->setText(QStringLiteral("99999999999"));
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    const auto asynchronousAgain = qScopeGuard([] { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); });
    TFocusLeavingWatch watch;
    qApp->installEventFilter(&watch);

    ConfirmErrorBoxes([&form] { ClickCheck(*form); }, [](QMessageBox& box) { ReportActive(box.windowHandle()); });

    QCOMPARE(watch.WithoutPlatformWindow, 0);
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
