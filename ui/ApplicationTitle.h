#pragma once

#include <QString>

// The program file's name without its folder, cut at its first full stop, every letter after
// the first in lower case: what the taskbar and the error box call the program.
QString ApplicationTitle(const QString& programPath);
