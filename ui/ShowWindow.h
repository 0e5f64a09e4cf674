#pragma once

class QWidget;

// Shows the program's window, its focus on the first control of the focus order.
void ShowWindow(QWidget& window);
