// Qt for WebAssembly activates a window as its platform window is made, before its controls show:
// Qt then passes the focus over the first control, not shown yet, to the next. The window is
// activated once it shows instead. The page's mirror is there before it, for screen readers to
// meet the window from the start.
//
// Qt also takes every touch on its screen for itself (touch-action: none, in the style of the
// shadow root it draws in), so that a finger on the window could not scroll a page smaller than
// it, on a phone. The browser pans and zooms instead, and a tap still reaches the control under it.
#include "ShowWindow.h"

#include "InputElementWeb.h"
#include "PageMirrorWeb.h"

#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace {

void LetTouchMoveThePage()
{
    const emscripten::val document = emscripten::val::global("document");
    emscripten::val style = document.call<emscripten::val>("createElement", std::string("style"));
    style.set("textContent", std::string(".qt-screen div { touch-action: manipulation; }"));
    document.call<emscripten::val>("getElementById", std::string("qt-shadow-container"))["shadowRoot"].call<void>(
        "appendChild", style);
}

} // namespace

void ShowWindow(QWidget& window)
{
    LetTouchMoveThePage();
    StartPageMirror();
    StartInputElement(window);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.activateWindow();
}
