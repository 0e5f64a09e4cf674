// euklid's window as standard controls only: the controls of its layout table at their places
// and in their fonts, inside a scroll area, and nothing else: no exercise, no banner picture, no
// icon, no translation. What no program made of these controls can do without.
#include "FormLayout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* NewControl(const TControlEntry& entry, QWidget* parent)
{
    switch (entry.Kind) {
    case TControlKind::Edit:
        return new QLineEdit(parent);
    case TControlKind::Memo:
        return new QPlainTextEdit(parent);
    case TControlKind::Button:
        return new QPushButton(entry.Text, parent);
    case TControlKind::Image:
    case TControlKind::Label:
        return new QLabel(entry.Text, parent);
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFont(WindowFont());
    const double scale = LayoutScale(WindowFont());
    auto* scrollArea = new QScrollArea(&window);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins({});
    layout->addWidget(scrollArea);

    auto* canvas = new QWidget;
    canvas->setFixedSize(Scaled(QRect({}, DesignedClientSize), scale).size());
    for (const TControlEntry& entry : FormControls())
        PlaceControl(NewControl(entry, canvas), entry, scale);
    scrollArea->setWidget(canvas);
    window.move(WindowPosition);
    window.resize(OuterWindowSize);
    window.show();
    return QApplication::exec();
}
