#pragma once

// What a screen reader speaks unasked, as Qt hands it to the accessibility bridge: an
// announcement event where Qt has one, else a notification that shows.

#include <QAccessible>
#include <QString>

#include <optional>

inline std::optional<QString> Announcement(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    QAccessibleInterface* source = event->type() == QAccessible::ObjectShow ? event->accessibleInterface() : nullptr;
    // Its text is in its label, for braille.
    if (source && source->role() == QAccessible::Notification && source->childCount() == 1)
        return source->child(0)->text(QAccessible::Name);
#endif
    return std::nullopt;
}
