// Preloaded (LD_PRELOAD) into a program whose start-up is measured: ends the process once its
// first window has been painted, so that a whole run, as any tool times or counts it, is the
// start-up to the first paint.
#include <QCoreApplication>
#include <QEvent>

#include <unistd.h>

namespace {

// At once, without the exit's clean-up, which is no part of the start-up.
void EndProcess()
{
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
            QMetaObject::invokeMethod(this, &EndProcess, Qt::QueuedConnection);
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
