// Qt for WebAssembly activates a window as its platform window is made, before its controls show:
// Qt then passes the focus over the first control, not shown yet, to the next. The window is
// activated once it shows instead.
#include "ShowWindow.h"

#include "InputElementWeb.h"

#include <QWidget>

void ShowWindow(QWidget& window)
{
    StartInputElement(window);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.activateWindow();
}
