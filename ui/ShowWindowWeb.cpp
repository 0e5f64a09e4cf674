// Qt for WebAssembly activates a window as its platform window is made, before its controls show:
// Qt then passes the focus over the first control, not shown yet, to the next. The window is
// activated once it shows instead.
//
// A touch screen's keyboard comes up for the hidden input element through which Qt takes typing:
// Qt focuses it for whichever control has the focus and tells it nothing of what the control takes.
// The element is told, as HTML's inputmode: digits for the cells, none for the button, a locked
// cell or the panel, where a keyboard would only hide the window.
#include "ShowWindow.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace {

std::string InputMode(QObject* focus)
{
    if (!focus)
        return "none";
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(focus, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return "none";
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    return hints.testFlag(Qt::ImhDigitsOnly) ? "numeric" : "text";
}

void TellInputMode(QObject* focus)
{
    // Qt's element is the one that carries its input context.
    const emscripten::val inputs =
        emscripten::val::global("document").call<emscripten::val>("querySelectorAll", std::string("body > input"));
    const int count = inputs["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const emscripten::val input = inputs[i];
        if (!input["data-qinputcontext"].isUndefined())
            input.call<void>("setAttribute", std::string("inputmode"), InputMode(focus));
    }
}

} // namespace

void ShowWindow(QWidget& window)
{
    for (auto* cell : window.findChildren<QLineEdit*>())
        cell->setInputMethodHints(Qt::ImhDigitsOnly);
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, &window, &TellInputMode);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.activateWindow();
}
