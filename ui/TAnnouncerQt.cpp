// How a text reaches assistive technology: Qt's own way, on each platform whose Qt backend
// passes it on.
#include "TAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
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
        auto* notification = new QWidget;
        // Its interface before Qt makes the one of a plain widget for it.
        QAccessible::registerAccessibleInterface(new QAccessibleWidget(notification, QAccessible::Notification));
        notification->setAttribute(Qt::WA_TransparentForMouseEvents);
        notification->setParent(FWindow);
        notification->resize(0, 0);
        // Braille flashes a notification's labels, not its name; with a name as well, speech
        // would say the text twice.
        FNotification = new QLabel(text, notification);
        notification->show();
        return;
    }
    FNotification->setText(text);
    // Told as shown once more: hidden and shown again, it and its label would tell four changes.
    QAccessibleEvent shown(FNotification->parentWidget(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
