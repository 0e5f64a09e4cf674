// Qt for WebAssembly takes typing through one hidden input element of its own, which it focuses for
// whichever control has the focus, telling it nothing of that control: a touch screen would raise
// its full keyboard for the button and for a locked cell, and the page would hold an input without
// a name. Qt also refuses the browser's paste anywhere in the page while the focus takes no typing,
// and pastes for it instead; in this window nothing but a cell takes a paste, which reaches it
// through the input element.
#include "InputElementWeb.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// Qt's element is the one in the page's body that carries its input context.
val QtInputElement()
{
    const val inputs = val::global("document").call<val>("querySelectorAll", std::string("body > input"));
    for (int i = 0; i < inputs["length"].as<int>(); ++i) {
        if (!inputs[i]["data-qinputcontext"].isUndefined())
            return inputs[i];
    }
    return val::undefined();
}

void FollowFocus(QObject* focus)
{
    // Qt adds its handler again with each window it makes, which then takes the focus.
    val::global("document")
        .call<void>("removeEventListener", std::string("paste"), val::module_property("qtClipboardPasteTo"), true);
    const val input = QtInputElement();
    if (input.isUndefined())
        return;
    input.call<void>("setAttribute", std::string("inputmode"), InputModeOf(focus));
    const QAccessibleInterface* accessible = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (accessible)
        input.call<void>("setAttribute", std::string("aria-label"), accessible->text(QAccessible::Name).toStdString());
    else
        input.call<void>("removeAttribute", std::string("aria-label"));
}

} // namespace

std::string InputModeOf(QObject* control)
{
    if (!control)
        return "none";
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(control, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return "none";
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    return hints.testFlag(Qt::ImhDigitsOnly) ? "numeric" : "text";
}

void StartInputElement(QWidget& window)
{
    for (auto* cell : window.findChildren<QLineEdit*>())
        cell->setInputMethodHints(Qt::ImhDigitsOnly);
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, &window, &FollowFocus);
}
