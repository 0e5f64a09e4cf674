/*
 * Turns lists of lines or cells into a single text for Announce, which each platform defines in
 * its own source. The opening lines wait in FOnFirstActivation until the event filter sees the
 * window activate.
 */
#include "TAnnouncer.h"

#include "TEdit.h"

#include <QEvent>
#include <QWidget>

TAnnouncer::TAnnouncer(QWidget* window)
    : QObject(window)
    , FWindow(window)
{
}

void TAnnouncer::AnnounceLines(const QStringList& lines)
{
    QStringList shown = lines;
    // Empty lines would otherwise leave doubled spaces in the joined text.
    shown.removeAll(QString());
    Announce(shown.join(QLatin1Char(' ')));
}

void TAnnouncer::AnnounceErased(std::span<TEdit* const> cells)
{
    QStringList erased;
    for (const TEdit* cell : cells) {
        if (cell->text().isEmpty())
            erased << cell->accessibleName();
    }
    if (!erased.isEmpty())
        Announce(QStringLiteral("Zmazané: %1.").arg(erased.join(QStringLiteral("; "))));
}

void TAnnouncer::AnnounceLinesOnFirstActivation(const QStringList& lines)
{
    FOnFirstActivation = lines;
    FWindow->installEventFilter(this);
}

bool TAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FWindow && event->type() == QEvent::WindowActivate) {
        // Removed at the first activation, so that coming back to the window repeats nothing.
        FWindow->removeEventFilter(this);
        // Queued, so that the window's activation and its focus are told first.
        const auto announce = [this] { AnnounceLines(FOnFirstActivation); };
        QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
