#pragma once

// How long a window test waits for the window system: on a private desktop (scripts/with-desktop),
// its wait, which a loaded machine needs for the AT-SPI bus or Wine to answer; offscreen, where Qt
// answers itself, Qt Test's own.

#include <QtGlobal>

[[nodiscard]] inline int DesktopWaitMs()
{
    constexpr int QtTestDefaultMs = 5000;
    bool isSet = false;
    const int seconds = qEnvironmentVariableIntValue("EUKLID_WAIT_SECONDS", &isSet);
    return isSet && seconds > 0 ? seconds * 1000 : QtTestDefaultMs;
}
