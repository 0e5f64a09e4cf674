#pragma once

class QMessageBox;
class QString;
class QWidget;

// The error box over `window`, laid out for the message and its full stop, not yet shown. How it
// is shown, and the window given back the keyboard, is the platform's (ErrorHandler*.cpp).
QMessageBox* NewErrorBox(QWidget* window, const QString& message);
