// How a text reaches assistive technology: Qt's own way, on each platform whose Qt backend
// passes it on.
#include "TAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

void TAnnouncer::Announce(const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(FWindow, text);
    QAccessible::updateAccessibility(&event);
#else
    if (!FNotification) {
        FNotification = new QWidget;
        // Its interface before Qt makes the one of a plain widget for it.
        QAccessible::registerAccessibleInterface(new QAccessibleWidget(FNotification, QAccessible::Notification));
        FNotification->setAttribute(Qt::WA_TransparentForMouseEvents);
        FNotification->setParent(FWindow);
        FNotification->resize(0, 0);
    }
    FNotification->hide();
    FNotification->setAccessibleName(text);
    FNotification->show();
#endif
}
