#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <span>

class QLabel;
class TEdit;
class QWidget;

// Tells assistive technology what a seeing learner sees change on `window`, without showing
// anything. With no assistive technology running it does nothing and creates nothing.
class TAnnouncer : public QObject {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* window);

    void Announce(const QString& text);
    // The lines that show, the empty ones left out, as one announcement.
    void AnnounceLines(const QStringList& lines);
    // Names the cells left empty, or nothing when none is.
    void AnnounceErased(std::span<TEdit* const> cells);
    // Announces `lines` once, as soon as the window is first active and its focus told.
    void AnnounceLinesOnFirstActivation(const QStringList& lines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    QStringList FOnFirstActivation;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
    // Without an announcement event, a notification that shows is what screen readers speak:
    // this, its one label, holds the text. Windows has a notification event of its own.
    QLabel* FNotification = nullptr;
#endif
};
