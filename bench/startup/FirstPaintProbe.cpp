// Preloaded into a program under test (LD_PRELOAD) to tell the start-up harness when the
// program's first window has been painted. The harness passes a file descriptor in
// EUKLID_PROBE_FD; the probe writes two CLOCK_MONOTONIC times in nanoseconds to it, one line
// when the application object is built and one when the first paint is done, and ends the
// process there, so that every run stops at the same point.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

int ReportFd()
{
    const char* fd = std::getenv("EUKLID_PROBE_FD");
    return fd ? std::atoi(fd) : -1;
}

void Report(const char* what)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", what,
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int fd = ReportFd();
    if (fd >= 0 && write(fd, line, static_cast<size_t>(length)) != length)
        _exit(3);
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
            QMetaObject::invokeMethod(this, [] {
                Report("painted");
                _exit(0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool FPainted = false;
};

void InstallProbe()
{
    if (ReportFd() < 0)
        return;
    Report("application");
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TFirstPaintFilter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
