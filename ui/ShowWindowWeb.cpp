// Qt for WebAssembly activates a window as its platform window is made, before its controls show:
// Qt then passes the focus over the first control, not shown yet, to the next. The window is
// activated once it shows instead. The page's mirror is there before it, for screen readers to
// meet the window from the start.
#include "ShowWindow.h"

#include "PageMirrorWeb.h"

#include <QWidget>

void ShowWindow(QWidget& window)
{
    StartPageMirror();
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.activateWindow();
}
