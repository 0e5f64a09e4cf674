#pragma once

#include <exception>
#include <utility>

// The one place where an error raised in an event handler is reported to the learner:
// a modal box with the error's message, captioned with the application's title.
void HandleException(const std::exception& error);

// Runs an event handler so that no exception crosses Qt's event dispatch.
template <typename Handler>
void RunHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        HandleException(error);
    }
}
