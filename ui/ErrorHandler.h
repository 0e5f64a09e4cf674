#pragma once

#include <exception>
#include <utility>

class QWidget;

// The one place where an error is reported to the learner: a modal box over `window` with the
// error's message and a full stop, captioned with the application's title.
void ReportError(QWidget* window, const std::exception& error);

// Runs an event handler of `window` so that no exception crosses Qt's event dispatch.
template <typename Handler>
void RunHandler(QWidget* window, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportError(window, error);
    }
}
