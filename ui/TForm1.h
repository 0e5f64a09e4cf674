#pragma once

#include "EntryGrid.h"
#include "TExercise.h"

#include <QWidget>

#include <array>
#include <vector>

class QPushButton;
struct TPanelLine;
class TAnnouncer;
class TEdit;
class TMemo;

// The only window: the banner, the message panel, the grid of seven division rows and the
// Check button, owning the one exercise of the run.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The exercise drawn at random, the layout scaled for this screen.
    explicit TForm1(QWidget* parent = nullptr);
    // The exercise drawn from `draw`.
    explicit TForm1(TDraw draw, QWidget* parent = nullptr);
    // For a layout scaled as on a screen whose window font renders `scale` times larger.
    TForm1(TDraw draw, double scale, QWidget* parent = nullptr);

    const TExercise& Exercise() const { return FExercise; }

public slots:
    void Button2Click();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls(double scale);
    void FormCreate();
    void ShowExercise();
    TEdit* Cell(int row, int column) const;
    std::vector<TEdit*> LearnerCells(int row) const;
    void SetRowEditable(int row, bool editable);
    void WritePanel(const std::vector<TPanelLine>& lines);
    void HideCheckButton();
    void FitOuterSize();

    TExercise FExercise;
    TDraw FDraw;
    QWidget* FCanvas = nullptr;
    TMemo* FMemo1 = nullptr;
    TAnnouncer* FAnnouncer = nullptr;
    QPushButton* FButton2 = nullptr;
    std::array<TEdit*, CellCount> FEdits{};
    bool FOuterSizeFitted = false;
};
