/*
 * Builds the exercise window and runs its one exercise. The constructors delegate to the last,
 * which creates the controls from the FormControls table and only then calls FormCreate, since
 * that fills them. A press of the button passes the active row's texts to CheckRow and writes back
 * the entries it returns; an accepted row is locked, the next one opened and the panel rewritten.
 * FExercise carries the progress from one press to the next.
 */
#include "TForm1.h"

#include "Banner.h"
#include "ErrorHandler.h"
#include "FormLayout.h"
#include "PanelLines.h"
#include "RowCheck.h"
#include "TAnnouncer.h"
#include "TEdit.h"
#include "TMemo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>
#include <utility>

TForm1::TForm1(QWidget* parent)
    : TForm1(RandomDraw(), parent)
{
}

TForm1::TForm1(TDraw draw, QWidget* parent)
    : TForm1(std::move(draw), LayoutScale(WindowFont()), parent)
{
}

TForm1::TForm1(TDraw draw, double scale, QWidget* parent)
    : QWidget(parent)
    , FDraw(std::move(draw))
    , FAnnouncer(new TAnnouncer(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa"));
    // What a taskbar shows for the running program is its title, not the caption.
    setWindowIconText(QCoreApplication::applicationName());
    setFont(WindowFont());
    // Child widgets inherit this palette, so the canvas, which fills its own background, takes the
    // button colour too.
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    CreateControls(scale);
    // Provisional: the frame is not known yet, so FitOuterSize later takes its margins off this
    // size.
    move(WindowPosition);
    resize(OuterWindowSize);
    FormCreate();
}

void TForm1::CreateControls(double scale)
{
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scrollArea);

    FCanvas = new QWidget;
    FCanvas->setFixedSize(Scaled(QRect({}, DesignedClientSize), scale).size());
    FCanvas->setAutoFillBackground(true);

    // The table's order need not be the focus order, so controls are gathered with their TabOrder
    // and linked once all exist; a negative TabOrder keeps one out.
    std::vector<std::pair<int, QWidget*>> tabChain;
    for (const TControlEntry& entry : FormControls()) {
        QWidget* control = nullptr;
        switch (entry.Kind) {
        case TControlKind::Image: {
            auto* image = new QLabel(FCanvas);
            image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            image->setPixmap(BannerPicture(devicePixelRatio()));
            control = image;
            break;
        }
        case TControlKind::Memo:
            control = FMemo1 = new TMemo(FCanvas);
            break;
        case TControlKind::Edit: {
            auto* edit = new TEdit(FCanvas);
            // Locked from the start; SetRowEditable opens the learner's cells row by row.
            edit->setReadOnly(true);
            // Cells count from 1 and the array from 0, so cell 1 lands in FEdits[0]; at() throws
            // for a number outside the grid.
            FEdits.at(static_cast<std::size_t>(entry.Cell - 1)) = edit;
            control = edit;
            break;
        }
        case TControlKind::Button:
            FButton2 = new QPushButton(entry.Text, FCanvas);
            // Outside a dialog this only lets Enter press the focused button; it stays no default.
            FButton2->setAutoDefault(true);
            connect(FButton2, &QPushButton::clicked, this, &TForm1::Button2Click);
            control = FButton2;
            break;
        case TControlKind::Label:
            control = new QLabel(entry.Text, FCanvas);
            break;
        }
        control->setObjectName(entry.Name);
        control->setAccessibleName(entry.AccessibleName);
        control->setAccessibleDescription(entry.AccessibleDescription);
        PlaceControl(control, entry, scale);
        if (entry.TabOrder >= 0)
            tabChain.emplace_back(entry.TabOrder, control);
    }
    scrollArea->setWidget(FCanvas);

    // Each control is linked to the one before it: orders 2, 0, 1 sort to 0, 1, 2 and give the
    // links 0-1 and 1-2. At least one control must have an order, as front() is taken below.
    std::ranges::sort(tabChain);
    for (std::size_t i = 1; i < tabChain.size(); ++i)
        setTabOrder(tabChain[i - 1].second, tabChain[i].second);
    // The first control in the focus order takes the focus when the window first activates.
    tabChain.front().second->setFocus();
}

void TForm1::FormCreate()
{
    ShowExercise();
}

void TForm1::ShowExercise()
{
    // The draw comes first, as the cells show its numbers, and the panel is written before its
    // lines are read back for the announcement.
    NewExercise(FExercise, FDraw);
    Cell(1, 1)->setText(QString::number(FExercise.FirstNumber));
    Cell(1, 2)->setText(QString::number(FExercise.SecondNumber));
    SetRowEditable(1, true);
    WritePanel(StartLines());
    FAnnouncer->AnnounceLinesOnFirstActivation(FMemo1->Lines());
}

void TForm1::Button2Click()
{
    const int row = FExercise.ActiveRow;
    // With no row of the grid active there is nothing to check, and the press is ignored.
    if (row < 1 || row > RowCount)
        return;
    const std::vector<TEdit*> cells = LearnerCells(row);
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (const TEdit* cell : cells)
        texts.push_back(cell->text().toStdString());

    // The texts and result.Entries follow the order of `cells`, and the loop below needs an entry
    // for every cell.
    const TRowCheckResult result = CheckRow(FExercise, texts);

    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QString text = QString::fromStdString(result.Entries[i]);
        // setText would move the caret and drop the selection even for the same text.
        if (cells[i]->text() != text)
            cells[i]->setText(text);
    }
    // The entries are already written back here, and the row stays open for another try.
    if (!result.ErrorMessage.empty()) {
        ReportError(this, QString::fromStdString(result.ErrorMessage));
        return;
    }
    if (!result.Accepted) {
        FAnnouncer->AnnounceErased(cells);
        return;
    }

    // The announcement comes last because it reads the panel's new lines. An OpenRow of 0 opens no
    // further row.
    SetRowEditable(row, false);
    if (result.OpenRow != 0)
        SetRowEditable(result.OpenRow, true);
    WritePanel(result.PanelLines);
    if (result.Finished)
        HideCheckButton();
    FAnnouncer->AnnounceLines(FMemo1->Lines());
}

TEdit* TForm1::Cell(int row, int column) const
{
    return FEdits.at(static_cast<std::size_t>(CellNumber(row, column) - 1));
}

std::vector<TEdit*> TForm1::LearnerCells(int row) const
{
    std::vector<TEdit*> cells;
    // Columns before the learner's first are left out, so they are neither unlocked nor sent to
    // CheckRow.
    for (int column = FirstLearnerColumn(row); column <= ColumnCount; ++column)
        cells.push_back(Cell(row, column));
    return cells;
}

void TForm1::SetRowEditable(int row, bool editable)
{
    for (TEdit* cell : LearnerCells(row))
        cell->setReadOnly(!editable);
}

void TForm1::WritePanel(const std::vector<TPanelLine>& lines)
{
    for (const TPanelLine& line : lines)
        FMemo1->SetLine(line.Line, QString::fromStdString(line.Text));
}

void TForm1::HideCheckButton()
{
    // Qt would hand the focus on to the next control; the window itself takes it instead, so that
    // a screen reader follows it there and does not stay on the hidden button.
    if (FButton2->hasFocus())
        setFocus(Qt::OtherFocusReason);
    FButton2->hide();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitOuterSize();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitOuterSize();
}

// The designed size is the outer one; it can be met only once the window manager has framed
// the window and told its frame.
void TForm1::FitOuterSize()
{
    if (FOuterSizeFitted || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    // No frame has been told yet; a later move or resize event tries again.
    if (frame.isNull())
        return;
    // Set before the calls below, which can come back here through resizeEvent and moveEvent.
    FOuterSizeFitted = true;
    // A frame of 4 at the left, right and bottom and 30 at the top takes 8 off the width and 34
    // off the height.
    resize(OuterWindowSize.shrunkBy(frame));
    move(WindowPosition);
}
