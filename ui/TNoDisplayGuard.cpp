#include "TNoDisplayGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void ReportFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        // Qt's warnings about the platforms it tries would only bury that line.
        const bool platformWarning = type != QtDebugMsg && context.category
            && QLatin1String(context.category).startsWith(QLatin1String("qt.qpa."));
        if (!platformWarning)
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    const bool named = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    std::fputs(named
                   ? "euklid: cannot open the window: the display set in DISPLAY or WAYLAND_DISPLAY cannot be reached\n"
                   : "euklid: cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    std::fflush(stderr);
    // Qt is half set up: nothing of it may run on the way out.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

TNoDisplayGuard::TNoDisplayGuard()
    : FPrevious(qInstallMessageHandler(ReportFailedStart))
{
}

TNoDisplayGuard::~TNoDisplayGuard()
{
    qInstallMessageHandler(FPrevious);
}
