// Preloaded (LD_PRELOAD) into a program whose start-up is measured: ends the process once its
// first window has been painted, so that a whole run, as any tool times or counts it, is the
// start-up to the first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <unistd.h>

namespace {

class TFirstPaintFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A window is painted in one pass that starts with a paint event and ends with the flush
        // to the screen; a zero timer fires once that pass has returned. The exit skips the
        // clean-up, which is no part of the start-up.
        if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }
};

void InstallProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TFirstPaintFilter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
