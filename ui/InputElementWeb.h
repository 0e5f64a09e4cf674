#pragma once

#include <string>

class QObject;
class QWidget;

// Asks for digits in the window's cells, and keeps Qt's input element told of the focus: the
// keyboard that a touch screen raises for it, as HTML's inputmode names it, and the control's name.
void StartInputElement(QWidget& window);

// The keyboard that a touch screen raises for `control`, as HTML's inputmode names it: "numeric"
// for digits, "text", or "none" where nothing can be typed.
std::string InputModeOf(QObject* control);
