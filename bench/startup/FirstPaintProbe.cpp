// Preloaded (LD_PRELOAD) into a program whose start-up is measured: ends the process once its
// first window has been painted, so that every run stops at the same point, and first writes
// the CLOCK_MONOTONIC time of that moment, in nanoseconds, to the file descriptor named in
// EUKLID_PROBE_FD, if any.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

void ReportAndExit()
{
    if (const char* fd = std::getenv("EUKLID_PROBE_FD")) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        dprintf(std::atoi(fd), "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    }
    _exit(0);
}

class TFirstPaintFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A window is painted in one pass that starts with a paint event and ends with the
        // flush to the screen; the queued call runs once that pass has returned.
        if (!FPainted && event->type() == QEvent::Paint && receiver->isWidgetType()) {
            FPainted = true;
            QMetaObject::invokeMethod(this, &ReportAndExit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool FPainted = false;
};

void InstallProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TFirstPaintFilter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
