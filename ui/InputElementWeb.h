#pragma once

class QWidget;

// Asks for digits in the window's cells, and keeps Qt's input element told of the focus: the
// keyboard that a touch screen raises for it, as HTML's inputmode names it, and the control's name.
void StartInputElement(QWidget& window);
