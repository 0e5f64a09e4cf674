/*
 * Shows the window and leaves its activation to the platform.
 */
#include "ShowWindow.h"

#include <QWidget>

void ShowWindow(QWidget& window)
{
    window.show();
}
