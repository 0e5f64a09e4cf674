#pragma once

#include <QtGlobal>

// Held while the application object looks for a display. Without one Qt gives up in qFatal,
// after warnings of its own, with a core dump and advice to reinstall; the learner gets one line
// saying what is missing instead, and exit status 1.
class TNoDisplayGuard {
public:
    TNoDisplayGuard();
    ~TNoDisplayGuard();
    TNoDisplayGuard(const TNoDisplayGuard&) = delete;
    TNoDisplayGuard& operator=(const TNoDisplayGuard&) = delete;

private:
    QtMessageHandler FPrevious;
};
