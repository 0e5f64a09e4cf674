#pragma once

class QApplication;

// Makes the running program what the desktop expects, before its window is created: its title,
// the desktop entry it belongs to, Qt's own texts in Slovak and its window icon.
void SetUpApplication(QApplication& application);
