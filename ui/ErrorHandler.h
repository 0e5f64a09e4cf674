#pragma once

class QString;
class QWidget;

// The one place where an error is reported to the learner: a modal box over `window` with the
// message and a full stop, captioned with the application's title.
void ReportError(QWidget* window, const QString& message);
