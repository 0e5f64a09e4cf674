#pragma once

#include <exception>
#include <utility>

class QWidget;

// The one place where an error raised in an event handler is reported to the learner: a modal
// box over the handler's window with the error's message, captioned with the application's title.
void HandleException(const std::exception& error, QWidget* window);

// Runs an event handler of `window` so that no exception crosses Qt's event dispatch.
template <typename Handler>
void RunHandler(QWidget* window, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        HandleException(error, window);
    }
}
