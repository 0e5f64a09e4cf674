// Plays the real window as a learner does, with keys, pastes, clicks and resizes made from the
// fuzzer's input, and holds the window after every action to the rules a row check keeps.
//
// The input is read with FuzzedDataProvider: numbers from its end, texts from its front; past the
// end every number reads as its smallest value. In order: the draws (0-8999) of a new window, then
// actions until the input is used up, each an operation (0-4, see Act) and its numbers or text.
// An error box, once open, takes 0-3 actions, then the key that confirms it (0-3, see ConfirmKeys);
// a menu that runs its own event loop takes 0-2 keys (see Keys), then Escape.

#include "ApplicationSetup.h"
#include "EuclidOracle.h"
#include "FormAccess.h"
#include "LearnerText.h"
#include "Require.h"
#include "RowCheckRules.h"
#include "TForm1.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// The keys a learner presses besides typing: moving the focus, pressing the focused control,
// selecting, pasting and editing, undoing, and the rest of a keyboard's editing keys.
const std::array Keys = {
    TKey{Qt::Key_Tab, Qt::NoModifier},
    TKey{Qt::Key_Backtab, Qt::ShiftModifier},
    TKey{Qt::Key_Space, Qt::NoModifier},
    TKey{Qt::Key_Return, Qt::NoModifier},
    TKey{Qt::Key_Enter, Qt::KeypadModifier},
    TKey{Qt::Key_A, Qt::ControlModifier},
    TKey{Qt::Key_V, Qt::ControlModifier},
    TKey{Qt::Key_Insert, Qt::ShiftModifier},
    TKey{Qt::Key_C, Qt::ControlModifier},
    TKey{Qt::Key_X, Qt::ControlModifier},
    TKey{Qt::Key_Delete, Qt::ShiftModifier},
    TKey{Qt::Key_Z, Qt::ControlModifier},
    TKey{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    TKey{Qt::Key_Backspace, Qt::NoModifier},
    TKey{Qt::Key_Delete, Qt::NoModifier},
    TKey{Qt::Key_Backspace, Qt::ControlModifier},
    TKey{Qt::Key_Home, Qt::NoModifier},
    TKey{Qt::Key_End, Qt::NoModifier},
    TKey{Qt::Key_Left, Qt::NoModifier},
    TKey{Qt::Key_Right, Qt::NoModifier},
    TKey{Qt::Key_Home, Qt::ShiftModifier},
    TKey{Qt::Key_End, Qt::ShiftModifier},
    TKey{Qt::Key_Left, Qt::ShiftModifier},
    TKey{Qt::Key_Right, Qt::ShiftModifier},
    TKey{Qt::Key_Up, Qt::NoModifier},
    TKey{Qt::Key_Down, Qt::NoModifier},
    TKey{Qt::Key_PageDown, Qt::NoModifier},
    TKey{Qt::Key_Escape, Qt::NoModifier},
    TKey{Qt::Key_Menu, Qt::NoModifier},
};

// A learner confirms the box by one of these; Escape closes it whatever button has the focus.
const std::array ConfirmKeys = {
    TKey{Qt::Key_Return, Qt::NoModifier},
    TKey{Qt::Key_Enter, Qt::KeypadModifier},
    TKey{Qt::Key_Space, Qt::NoModifier},
    TKey{Qt::Key_Escape, Qt::NoModifier},
};

// The key that types a character: Qt numbers the keys of printable characters by the characters,
// in upper case; a control character comes from an editing key, or from none.
Qt::Key KeyOf(char32_t c)
{
    switch (c) {
    case '\b':
        return Qt::Key_Backspace;
    case '\t':
        return Qt::Key_Tab;
    case '\n':
    case '\r':
        return Qt::Key_Return;
    case 0x1b:
        return Qt::Key_Escape;
    case 0x7f:
        return Qt::Key_Delete;
    default:
        return c < 0x20 ? Qt::Key_unknown : Qt::Key(QChar::toUpper(c));
    }
}

// Keystrokes are slow beside a paste: a typed text is cut to this many characters.
constexpr qsizetype TypedLength = 16;

class TLearner {
public:
    explicit TLearner(FuzzedDataProvider& input);
    void Play();

private:
    void ActivateAfterAMenu();
    bool HasTheKeyboard();
    void Act();
    void Type();
    void Paste();
    void Press(const TKey& key);
    void Click();
    void Resize();
    void RequireTaken(QLineEdit* cell, const QString& text);

    void Pressed();
    void Clicked();
    void WatchNestedLoops();
    void ConfirmTheBox(QMessageBox& box);
    void CloseTheMenu(QMenu& menu);
    void FreezeTheOpenRow();
    void RequireTheWindowAsExpected();

    bool Finished() const { return FRow > static_cast<int>(FSteps.size()); }
    bool IsOpen(std::size_t cell) const;
    QLineEdit* FocusedOpenCell() const;
    std::int32_t RightValueOfTheFocus() const;
    // Once the box or the menu closes, the rest of what the learner does waits for the window.
    bool ModalGone() const { return FModal && !FModal->isVisible(); }

    FuzzedDataProvider& FInput;
    std::vector<std::int32_t> FDraws;
    TForm1 FForm;
    std::array<QLineEdit*, CellCount> FCells{};
    QPushButton* FButton = nullptr;
    QList<QWidget*> FTargets;
    std::vector<TDivision> FSteps;
    std::int32_t FFirst = 0;
    std::int32_t FSecond = 0;
    int FRow = 1; // the open row as the rules count it; past the last, finished

    // What the window must show: every cell that is not open, and the panel.
    std::array<QString, CellCount> FExpected;
    QStringList FPanel;

    // The check under way, from the button's press to its click.
    std::vector<std::string> FTexts;
    TExpectedJudgement FJudgement;
    bool FChecking = false;
    int FBoxes = 0;
    // A box or a menu in its own event loop, while the learner deals with it there.
    QPointer<QWidget> FModal;
    QTimer FWatch;
};

TLearner::TLearner(FuzzedDataProvider& input)
    : FInput(input)
    , FForm([this](std::int32_t bound) {
        FDraws.push_back(FInput.ConsumeIntegralInRange(0, bound - 1));
        return FDraws.back();
    })
{
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column)
            FCells.at(static_cast<std::size_t>(CellNumber(row, column) - 1)) = FormCell(FForm, row, column);
    }
    FButton = FormCheckButton(FForm);
    FTargets = FForm.findChildren<QWidget*>();
    FTargets.push_back(&FForm);

    // The pair drawn last, larger first, as NewExercise keeps it.
    Require(FDraws.size() >= 2, "a window draws its pair");
    const std::int32_t a = FDraws[FDraws.size() - 2] + 1000;
    const std::int32_t b = FDraws.back() + 1000;
    FFirst = std::max(a, b);
    FSecond = std::min(a, b);
    FSteps = EuclidDivisions(FFirst, FSecond);
    Require(FSteps.size() <= static_cast<std::size_t>(RowCount), "the pair drawn takes at most seven divisions");
    FExpected[0] = QString::number(FFirst);
    FExpected[1] = QString::number(FSecond);
    FPanel = FormPanelLines(FForm);
    Require(FPanel.size() == 6, "the panel has six lines");

    QObject::connect(FButton, &QPushButton::pressed, FButton, [this] { Pressed(); });
    // Connected after the window's own handler: it runs once the check is done.
    QObject::connect(FButton, &QPushButton::clicked, FButton, [this] { Clicked(); });
    QObject::connect(&FWatch, &QTimer::timeout, [this] { WatchNestedLoops(); });
}

void TLearner::Play()
{
    FWatch.start(0);
    // Not drawn: the window paints nothing of its own, and under the sanitizers Qt's painting of a
    // fresh window and of each change takes more than half an input's time.
    FForm.setUpdatesEnabled(false);
    FForm.show();
    Require(HasTheKeyboard(), "the window is active once shown");
    RequireTheWindowAsExpected();
    while (FInput.remaining_bytes() > 0) {
        Act();
        QCoreApplication::processEvents();
        ActivateAfterAMenu();
        RequireTheWindowAsExpected();
    }
}

// A desktop leaves the window active under a menu; the offscreen platform hands the activation to
// the menu, and gives it back to no one when the menu closes.
void TLearner::ActivateAfterAMenu()
{
    if (QGuiApplication::focusWindow() || QApplication::activePopupWidget())
        return;
    FForm.activateWindow();
    Require(HasTheKeyboard(), "the window is active again once a menu is gone");
}

// Whether the window is active and takes the keys, once the window system has told it.
bool TLearner::HasTheKeyboard()
{
    for (int i = 0; i < 100 && QGuiApplication::focusWindow() != FForm.windowHandle(); ++i)
        QCoreApplication::processEvents();
    return QGuiApplication::focusWindow() == FForm.windowHandle() && QApplication::activeWindow() == &FForm;
}

void TLearner::Act()
{
    switch (FInput.ConsumeIntegralInRange(0, 4)) {
    case 0:
        Type();
        break;
    case 1:
        Paste();
        break;
    case 2:
        Press(Keys.at(FInput.ConsumeIntegralInRange<std::size_t>(0, Keys.size() - 1)));
        break;
    case 3:
        Click();
        break;
    default:
        Resize();
        break;
    }
}

// Into whatever has the keyboard, one key per character.
void TLearner::Type()
{
    const QString text = QString::fromStdString(LearnerText(FInput, RightValueOfTheFocus())).left(TypedLength);
    QLineEdit* cell = FocusedOpenCell();
    bool printable = true;
    for (const char32_t c : text.toUcs4()) {
        if (ModalGone())
            return;
        printable = printable && QChar::isPrint(c);
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), KeyOf(c), QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    }
    if (printable)
        RequireTaken(cell, text);
}

void TLearner::Paste()
{
    const QString text = QString::fromStdString(LearnerText(FInput, RightValueOfTheFocus()));
    const bool shiftInsert = FInput.ConsumeBool();
    if (ModalGone())
        return;
    QApplication::clipboard()->setText(text);
    QLineEdit* cell = FocusedOpenCell();
    Press(shiftInsert ? TKey{Qt::Key_Insert, Qt::ShiftModifier} : TKey{Qt::Key_V, Qt::ControlModifier});
    RequireTaken(cell, text);
}

// Where the learner's keys go: a popup, the box, or the window's focus.
void TLearner::Press(const TKey& key)
{
    if (ModalGone())
        return;
    Require(QGuiApplication::focusWindow() || QApplication::activePopupWidget(), "a window has the keyboard");
    QTest::keyClick(static_cast<QWidget*>(nullptr), key.Key, key.Modifiers);
}

// On a control of the window, or on its frame, at a point of it that is in sight or not; the box,
// while it is open, keeps the window from taking it.
void TLearner::Click()
{
    QWidget* target = FTargets.at(FInput.ConsumeIntegralInRange<qsizetype>(0, FTargets.size() - 1));
    const int x = target->width() * FInput.ConsumeIntegral<std::uint8_t>() / 256;
    const int y = target->height() * FInput.ConsumeIntegral<std::uint8_t>() / 256;
    const int kind = FInput.ConsumeIntegralInRange(0, 3);
    if (ModalGone())
        return;
    // Qt Test reads the point 0, 0 as the middle of the window.
    const QPoint at = target->mapTo(&FForm, QPoint(x, y));
    const QPoint inWindow(std::clamp(at.x(), 1, FForm.width() - 1), std::clamp(at.y(), 1, FForm.height() - 1));
    QWindow* window = FForm.windowHandle();
    switch (kind) {
    case 0:
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        break;
    case 1:
        QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, inWindow);
        break;
    case 2:
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        break;
    default:
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, inWindow);
        break;
    }
}

// Also well below the designed size, where the scroll bars come up.
void TLearner::Resize()
{
    const int width = FInput.ConsumeIntegralInRange(150, 1000);
    const int height = FInput.ConsumeIntegralInRange(120, 900);
    if (!ModalGone())
        FForm.resize(width, height);
}

// Text typed or pasted into a cell of the open row is there, whole, before the caret.
void TLearner::RequireTaken(QLineEdit* cell, const QString& text)
{
    if (!cell || QApplication::focusWidget() != cell || QApplication::activePopupWidget())
        return;
    Require(cell->text().mid(cell->cursorPosition() - text.size(), text.size()) == text,
            "a cell of the open row takes what is typed or pasted into it");
}

void TLearner::Pressed()
{
    Require(!Finished(), "a finished exercise has no button to press");
    Require(!FModal, "nothing is checked while a box or a menu is open");
    Require(QApplication::focusWidget() == FButton, "only the button checks, with the focus: Enter in a cell does not");
    FTexts.clear();
    for (const QLineEdit* cell : FormLearnerCells(FForm, FRow))
        FTexts.push_back(cell->text().toStdString());
    FJudgement = ExpectedJudgement(FTexts, FSteps.at(static_cast<std::size_t>(FRow - 1)));
    FBoxes = 0;
    FChecking = true;
}

void TLearner::Clicked()
{
    FChecking = false;
    const bool tooLarge = FJudgement.ConversionAt != SIZE_MAX;
    Require(FBoxes == (tooLarge ? 1 : 0), "an entry too large for a number gives one error box, any other check none");
    const QList<QLineEdit*> cells = FormLearnerCells(FForm, FRow);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString entry = QString::fromStdString(FJudgement.Entries.at(static_cast<std::size_t>(i)));
        Require(cells[i]->text() == entry, "a check erases exactly the wrong entries, up to one too large");
        FExpected.at(static_cast<std::size_t>(CellNumber(FRow, FirstLearnerColumn(FRow) + static_cast<int>(i)) - 1))
            = entry;
    }
    if (FJudgement.Accepted) {
        ++FRow;
        for (const TPanelLine& line :
             Finished() ? RowCheckRules::LinesAtTheFinish(FFirst, FSecond) : RowCheckRules::LinesOpening(FRow))
            FPanel[line.Line] = QString::fromStdString(line.Text);
    }
    if (tooLarge) {
        Require(HasTheKeyboard(), "the window is active again once the box is gone");
        Require(QApplication::focusWidget() == FButton, "the focus is back on the button once the box is gone");
    } else {
        Require(QApplication::focusWidget() == (Finished() ? static_cast<QWidget*>(&FForm) : FButton),
                "a check leaves the focus on the button, the finish with the window itself");
    }
    RequireTheWindowAsExpected();
}

// Runs on every turn of an event loop. The box and a scroll bar's menu run loops of their own,
// which the learner is in until a key closes them.
void TLearner::WatchNestedLoops()
{
    if (FModal || QThread::currentThread()->loopLevel() == 0)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (box->isVisible() && QApplication::activeWindow() == box)
            ConfirmTheBox(*box);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        if (menu->isVisible())
            CloseTheMenu(*menu);
}

void TLearner::ConfirmTheBox(QMessageBox& box)
{
    ++FBoxes;
    Require(FChecking && FJudgement.ConversionAt != SIZE_MAX,
            "only a check of an entry too large for a number opens a box");
    Require(box.windowTitle() == QApplication::applicationName(), "the box is captioned with the application's title");
    const QString sentence
        = QStringLiteral("'%1' is not a valid integer value.").arg(QString::fromStdString(FJudgement.ConversionError));
    Require((box.detailedText().isEmpty() ? box.text() : box.detailedText()) == sentence,
            "the box names the entry too large for a number");
    // The row as the check left it, the entry in question still there to be corrected.
    const QList<QLineEdit*> cells = FormLearnerCells(FForm, FRow);
    for (qsizetype i = 0; i < cells.size(); ++i)
        Require(cells[i]->text() == QString::fromStdString(FJudgement.Entries.at(static_cast<std::size_t>(i))),
                "the box shows over the row as the check left it");
    FreezeTheOpenRow();

    FModal = &box;
    const int actions = FInput.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < actions && box.isVisible(); ++i) {
        Act();
        RequireTheWindowAsExpected();
    }
    if (box.isVisible())
        Press(ConfirmKeys.at(FInput.ConsumeIntegralInRange<std::size_t>(0, ConfirmKeys.size() - 1)));
    if (box.isVisible())
        Press(ConfirmKeys.back());
    Require(!box.isVisible(), "a key confirms the box");
    FModal = nullptr;
}

void TLearner::CloseTheMenu(QMenu& menu)
{
    FreezeTheOpenRow();
    FModal = &menu;
    const int keys = FInput.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < keys && menu.isVisible(); ++i)
        Press(Keys.at(FInput.ConsumeIntegralInRange<std::size_t>(0, Keys.size() - 1)));
    if (menu.isVisible())
        Press({Qt::Key_Escape, Qt::NoModifier});
    Require(!menu.isVisible(), "Escape closes a menu");
    RequireTheWindowAsExpected();
    FModal = nullptr;
}

// While a box or a menu has the keyboard, the open row takes nothing either.
void TLearner::FreezeTheOpenRow()
{
    if (Finished())
        return;
    for (int column = FirstLearnerColumn(FRow); column <= ColumnCount; ++column) {
        const auto cell = static_cast<std::size_t>(CellNumber(FRow, column) - 1);
        FExpected.at(cell) = FCells.at(cell)->text();
    }
}

void TLearner::RequireTheWindowAsExpected()
{
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        if (!IsOpen(i))
            Require(FCells[i]->text() == FExpected[i],
                    "only the open row's cells take typing, and judged rows keep the texts they were judged with");
    }
    Require(FormPanelLines(FForm) == FPanel, "the panel keeps its six lines, and only a check writes them");
    Require(FForm.Exercise().ActiveRow == FRow, "the exercise is on the row the rules have open");
    Require(FButton->isHidden() == Finished(), "the button is there until the finish, and only until then");
}

// A cell of the open row that the learner fills, and no box in the way; after the finish, none.
bool TLearner::IsOpen(std::size_t cell) const
{
    const int row = static_cast<int>(cell) / ColumnCount + 1;
    const int column = static_cast<int>(cell) % ColumnCount + 1;
    return !FModal && !Finished() && row == FRow && column >= FirstLearnerColumn(row);
}

// A context menu open over it has the keys, and takes letters for its items.
QLineEdit* TLearner::FocusedOpenCell() const
{
    if (QApplication::activePopupWidget())
        return nullptr;
    const auto found = std::ranges::find(FCells, QApplication::focusWidget());
    const auto cell = static_cast<std::size_t>(found - FCells.begin());
    return found != FCells.end() && IsOpen(cell) ? *found : nullptr;
}

// What the focused cell should read: the right value of its column in its row, where the row is a
// division of the exercise; 0 elsewhere.
std::int32_t TLearner::RightValueOfTheFocus() const
{
    const auto found = std::ranges::find(FCells, QApplication::focusWidget());
    const auto cell = static_cast<std::size_t>(found - FCells.begin());
    const std::size_t row = cell / ColumnCount;
    if (found == FCells.end() || row >= FSteps.size())
        return 0;
    return FSteps[row].Column(static_cast<int>(cell % ColumnCount) + 1);
}

} // namespace

// Fontconfig's configuration, which Qt reads once, is freed only with the application object; this
// one lives as long as the process, and LeakSanitizer finds no pointer to some of its blocks.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): LeakSanitizer's name
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    // Whatever the environment says: the fuzzer's windows never reach a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program's name, as the program's own entry gives it: the fuzzer's options
    // are not Qt's.
    static int qtArgc = 1;
    static std::array<char*, 2> qtArgv{(*argv)[0], nullptr};
    // Never destroyed: Qt's globals may be gone by the time the process exits.
    auto* application = new QApplication(qtArgc, qtArgv.data());
    SetUpApplication(*application);
    // The offscreen platform says so of every window shown and every menu; anything else Qt says
    // is kept.
    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("This plugin does not support ")))
            qtHandler(type, context, message);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Nothing an input leaves may reach the next: not Qt Test's clock for the mouse, which a long
    // run would also carry past its largest value, and not the clipboard, cleared at the end.
    QTest::lastMouseTimestamp = 0;
    {
        TLearner learner(input);
        learner.Play();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // By the input that pasted it: libFuzzer checks for a leak whenever an input frees less than
    // it took, and a check takes as long as the input again.
    QApplication::clipboard()->clear();
    return 0;
}
