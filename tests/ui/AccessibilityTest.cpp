// What the window tells a screen reader, as Qt hands it to the platform's accessibility bridge:
// each outcome a seeing learner sees, once; and a cell's number read whole.
#include "Announcement.h"
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "TForm1.h"
#include "WorkedGames.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <memory>
#include <optional>
#include <utility>

namespace {

// What the bridge was handed since the last Take(); Qt's update handler is a plain function.
QStringList Heard;

// The texts an alert shows, as a screen reader reads them on its own.
QString AlertText(QAccessibleInterface* alert)
{
    QStringList texts;
    for (int i = 0; i < alert->childCount(); ++i) {
        if (alert->child(i)->role() == QAccessible::StaticText)
            texts << alert->child(i)->text(QAccessible::Name);
    }
    texts.removeAll(QString());
    return texts.join(QLatin1Char(' '));
}

// An announcement, or an alert that opens.
void Listen(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Alert && event->accessibleInterface())
        Heard << AlertText(event->accessibleInterface());
    if (const std::optional<QString> announced = Announcement(event))
        Heard << *announced;
}

QStringList Take()
{
    return std::exchange(Heard, {});
}

const QString StartInstructions
    = QString::fromUtf8(StartInstruction) + QLatin1Char(' ') + QString::fromUtf8(StartPrompt);

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void instructionsOnceAtFirstActivation();
    void erasedCellsByName_data();
    void erasedCellsByName();
    void nextInstructionAfterARightRow();
    void praiseAndResultAtTheFinish();
    void conversionErrorEveryTime();
    void cellReadWhole();

private:
    // The window on 1234 and 1000, shown, active, its start told and taken.
    void Open();

    std::unique_ptr<TForm1> FForm;
};

void AccessibilityTest::initTestCase()
{
    // On as a screen reader turns it on, through the session's accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), DesktopWaitMs());
    QAccessible::installUpdateHandler(Listen);
}

void AccessibilityTest::init()
{
    Take();
}

void AccessibilityTest::cleanup()
{
    FForm.reset();
}

void AccessibilityTest::Open()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QTRY_VERIFY_WITH_TIMEOUT(!Heard.isEmpty(), DesktopWaitMs());
    QCOMPARE(Take(), QStringList{StartInstructions});
}

void AccessibilityTest::instructionsOnceAtFirstActivation()
{
    auto form = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
    QCoreApplication::processEvents();
    QCOMPARE(Take(), QStringList()); // not before the window is there to be read
    QVERIFY(ShowActive(*form));
    QTRY_VERIFY_WITH_TIMEOUT(!Heard.isEmpty(), DesktopWaitMs());
    QCOMPARE(Take(), QStringList{StartInstructions});

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, DesktopWaitMs()));
    QVERIFY(ShowActive(*form));
    QCoreApplication::processEvents();
    QCOMPARE(Take(), QStringList());
}

void AccessibilityTest::erasedCellsByName_data()
{
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QString>("heard");
    QTest::newRow("wrong quotient") << QStringList{"2", "234"} << QStringLiteral("Zmazané: 1. riadok, podiel.");
    QTest::newRow("wrong remainder") << QStringList{"1", "x"} << QStringLiteral("Zmazané: 1. riadok, zvyšok.");
    QTest::newRow("both empty") << QStringList{"", ""}
                                << QStringLiteral("Zmazané: 1. riadok, podiel; 1. riadok, zvyšok.");
}

void AccessibilityTest::erasedCellsByName()
{
    QFETCH(QStringList, row1);
    QFETCH(QString, heard);
    Open();
    TypeRow(*FForm, 1, row1);
    ClickCheck(*FForm);
    QCOMPARE(Take(), QStringList{heard});

    // In a later row, the row's own cells are named.
    TypeRow(*FForm, 1, LongGameRows[0]);
    ClickCheck(*FForm);
    Take();
    TypeRow(*FForm, 2, {"1000", "235", "4", "64"});
    ClickCheck(*FForm);
    QCOMPARE(Take(), QStringList{QStringLiteral("Zmazané: 2. riadok, deliteľ.")});
}

void AccessibilityTest::nextInstructionAfterARightRow()
{
    Open();
    for (int row = 1; row < LongGameRows.size(); ++row) {
        TypeRow(*FForm, row, LongGameRows[row - 1]);
        ClickCheck(*FForm);
        QCOMPARE(
            Take(),
            QStringList{QString::fromUtf8(OpenRowInstruction(row + 1)) + QStringLiteral(" Potom stlačte Skontroluj")});
    }
}

void AccessibilityTest::praiseAndResultAtTheFinish()
{
    FForm = OpenForm(2000, 1000);
    QVERIFY(FForm);
    QTRY_VERIFY_WITH_TIMEOUT(!Heard.isEmpty(), DesktopWaitMs());
    Take(); // the start
    TypeRow(*FForm, 1, {"2", "0"});
    ClickCheck(*FForm);
    QCOMPARE(Take(),
             QStringList{QStringLiteral("Výborne! ") + QString::fromStdString(FinishSentence(2000, 1000, 1000))});
}

void AccessibilityTest::conversionErrorEveryTime()
{
    Open();
    TypeRow(*FForm, 1, {"1", "99999999999"});
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(ClickCheckConfirming(*FForm));
        QCOMPARE(Take(), QStringList{QStringLiteral("'99999999999' is not a valid integer value.")});
    }
}

// A screen reader speaks a text by its runs of attributes; an empty run cut the last digit off.
void AccessibilityTest::cellReadWhole()
{
    TForm1 form(ChosenDraw(1234, 1000));

    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(FormCell(form, 1, 1));
    QAccessibleTextInterface* text = first->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("1234"));
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && offset < end,
                 qPrintable(QStringLiteral("%1: %2-%3").arg(offset).arg(start).arg(end)));
    }
    QVERIFY(first->state().readOnly);
    QCOMPARE(first->text(QAccessible::Value), QStringLiteral("1234"));

    // Read-only to a screen reader as to the keyboard; an open cell takes its text.
    first->editableTextInterface()->insertText(0, QStringLiteral("9"));
    QCOMPARE(FormCell(form, 1, 1)->text(), QStringLiteral("1234"));
    QAccessibleInterface* quotient = QAccessible::queryAccessibleInterface(FormCell(form, 1, 3));
    QVERIFY(!quotient->state().readOnly && quotient->state().editable);
    quotient->editableTextInterface()->insertText(0, QStringLiteral("1"));
    QCOMPARE(FormCell(form, 1, 3)->text(), QStringLiteral("1"));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
