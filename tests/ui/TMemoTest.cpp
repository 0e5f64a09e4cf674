// The message panel: its lines, what fits on one, and its selection, which shows only with the
// focus and never takes what is written.
#include "TMemo.h"
#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "TForm1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// The texts the window ever writes into its panel; the longest must still fit on one line.
const QStringList PanelSentences = {
    QString::fromUtf8(StartInstruction),
    QString::fromUtf8(OpenRowInstruction(7)),
    QString::fromUtf8(OpenRowInstruction(6)),
    QStringLiteral("Najväčším spoločným deliteľom čísel 9999 a 9999 je číslo 9999."),
};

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

} // namespace

Q_DECLARE_METATYPE(TLeaving)

class TMemoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelLines();
    void panelTextsFitOneLine();
    void panelSelectableByKeyboard();
    void panelTakesNoTypedText();
    void panelSelectionShowsOnlyWithFocus_data();
    void panelSelectionShowsOnlyWithFocus();
    void checkDoesNotWriteIntoALeftSelection();

private:
    std::unique_ptr<TForm1> FForm;
};

void TMemoTest::init()
{
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

void TMemoTest::cleanup()
{
    FForm.reset();
}

void TMemoTest::panelLines()
{
    TMemo* memo = FormPanel(*FForm);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    memo->SetLine(1, QStringLiteral("Výborne!"));
    memo->SetLine(4, QStringLiteral("štvrtý"));
    memo->SetLine(0, QString());
    memo->SetLine(6, QStringLiteral("past the last line"));
    memo->SetLine(-1, QStringLiteral("before the first line"));
    QCOMPARE(FormPanelLines(*FForm),
             (QStringList{QString(), QStringLiteral("Výborne!"), QString::fromUtf8(StartPrompt), QString(),
                          QStringLiteral("štvrtý"), QString()}));
    memo->SetLine(2, QString());
    QCOMPARE(memo->toPlainText(), QStringLiteral("\nVýborne!\n\n\nštvrtý\n"));
}

void TMemoTest::panelTextsFitOneLine()
{
    TMemo* memo = FormPanel(*FForm);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    for (int line = 1; line <= PanelSentences.size(); ++line)
        memo->SetLine(line, PanelSentences[line - 1]);
    memo->document()->documentLayout()->documentSize(); // lays the text out
    for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(b.text()));
}

void TMemoTest::panelSelectableByKeyboard()
{
    // Read-only, the panel still lets a learner without a mouse select a line to copy it.
    QVERIFY(ShowActive(*FForm));
    TMemo* memo = FormPanel(*FForm);
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectedText(), QString::fromUtf8(StartInstruction));
}

void TMemoTest::panelTakesNoTypedText()
{
    // Typed as a browser types: the text comes as an input method's, committed.
    QVERIFY(ShowActive(*FForm));
    TMemo* memo = FormPanel(*FForm);
    memo->setFocus(Qt::TabFocusReason);
    const QString before = memo->toPlainText();
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(memo, &typed);
    QCOMPARE(memo->toPlainText(), before);
}

void TMemoTest::panelSelectionShowsOnlyWithFocus_data()
{
    QTest::addColumn<TLeaving>("leaving");
    QTest::addColumn<bool>("kept");
    QTest::newRow("clicked away") << TLeaving::ClickIntoACell << false;
    QTest::newRow("tabbed away") << TLeaving::Tab << false;
    // Its own context menu copies the selection; another window leaves it as a cell's.
    QTest::newRow("a menu opens") << TLeaving::MenuOpens << true;
    QTest::newRow("another window activates") << TLeaving::AnotherWindowActivates << true;
}

void TMemoTest::panelSelectionShowsOnlyWithFocus()
{
    QFETCH(TLeaving, leaving);
    QFETCH(bool, kept);
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QPlainTextEdit* panel = FormPanel(*FForm);
    QLineEdit* quotient = FormCell(*FForm, 1, 3);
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

void TMemoTest::checkDoesNotWriteIntoALeftSelection()
{
    // Selected in the panel, then another window, then Check: the panel keeps its selection
    // until its lines are written.
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    TypeRow(*FForm, 1, {"1", "234"});
    QPlainTextEdit* panel = FormPanel(*FForm);
    SelectInPanel(panel);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, DesktopWaitMs()));
    QVERIFY(panel->textCursor().hasSelection());

    QTest::mouseClick(FormCheckButton(*FForm), Qt::LeftButton);

    QCOMPARE(FForm->Exercise().ActiveRow, 2);
    QCOMPARE(FormPanelLines(*FForm).mid(1, 2),
             (QStringList{QString::fromUtf8(OpenRowInstruction(2)), QStringLiteral("Potom stlačte Skontroluj")}));
    QVERIFY(!panel->textCursor().hasSelection());
}

QTEST_MAIN(TMemoTest)
#include "TMemoTest.moc"
