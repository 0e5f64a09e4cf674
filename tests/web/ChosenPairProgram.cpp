// The page's program on the pair that the test chose, named in the page's address as
// ?pair=FIRST,SECOND and drawn as the window tests draw it (ChosenDraw.h), so that a failure replays.
// It tells the page what its window shows, read as the window tests read it (FormAccess.h).
#include "ApplicationSetup.h"
#include "ChosenDraw.h"
#include "FormAccess.h"
#include "ShowWindow.h"
#include "TForm1.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QUrlQuery>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>

namespace {

TForm1* Form = nullptr;

std::array<int, 2> ChosenPair()
{
    const QString search = QString::fromStdString(emscripten::val::global("location")["search"].as<std::string>());
    const QStringList pair = QUrlQuery(search.mid(1)).queryItemValue(QStringLiteral("pair")).split(QLatin1Char(','));
    return {pair.value(0).toInt(), pair.value(1).toInt()};
}

// A control by its name; one without, such as the error box's button, by its class.
QString NameOf(const QWidget* widget)
{
    if (!widget)
        return {};
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Where a control is on Qt's screen, the page's box, in CSS pixels: where a finger taps it.
QJsonArray Place(const QWidget* widget)
{
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), widget->width(), widget->height()};
}

QJsonObject Cell(const QLineEdit* cell)
{
    return {{"text", cell->text()},
            {"readOnly", cell->isReadOnly()},
            {"selected", cell->selectedText()},
            {"place", Place(cell)}};
}

QJsonValue ErrorBox()
{
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return QJsonValue::Null;
    const QWidget* focus = QApplication::focusWidget();
    return QJsonObject{{"title", box->windowTitle()},
                       {"text", box->text()},
                       {"okPlace", Place(box->buttons().value(0))},
                       {"hasFocus", focus && (focus == box || box->isAncestorOf(focus))}};
}

std::string WindowState()
{
    QJsonObject cells;
    for (int number = 1; number <= CellCount; ++number) {
        const QString name = QStringLiteral("Edit%1").arg(number);
        cells[name] = Cell(qobject_cast<QLineEdit*>(FormControl(*Form, name)));
    }
    const QRect geometry = Form->geometry();
    const QJsonObject state{
        {"title", Form->windowTitle()},
        {"geometry", QJsonArray{geometry.x(), geometry.y(), geometry.width(), geometry.height()}},
        {"devicePixelRatio", Form->devicePixelRatioF()},
        {"bannerRatio",
         qobject_cast<QLabel*>(FormControl(*Form, QStringLiteral("Image1")))->pixmap().devicePixelRatio()},
        {"cells", cells},
        {"panel", QJsonArray::fromStringList(FormPanelLines(*Form))},
        {"buttonVisible", FormCheckButton(*Form)->isVisible()},
        {"buttonPlace", Place(FormCheckButton(*Form))},
        {"focus", NameOf(QApplication::focusWidget())},
        {"errorBox", ErrorBox()},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

EMSCRIPTEN_BINDINGS(euklid_chosen_pair)
{
    emscripten::function("euklidWindowState", &WindowState);
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    const auto [first, second] = ChosenPair();
    // Kept past main, which the browser's event loop leaves at once.
    static TForm1 form(ChosenDraw(first, second));
    Form = &form;
    ShowWindow(form);
    emscripten::val::global("window").set("euklidWindowState", emscripten::val::module_property("euklidWindowState"));
    return QApplication::exec();
}
