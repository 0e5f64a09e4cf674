#pragma once

// The error box as the learner meets it: what it shows, and its OK button pressed.

#include "LearnerActions.h"
#include "TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <utility>

struct TErrorBoxSeen {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    bool Modal = false;
};

// Runs `press` and clicks OK in every message box it opens; tells what the first one showed, or
// nothing when none opened.
template <typename Press>
std::optional<TErrorBoxSeen> ConfirmErrorBoxes(Press&& press)
{
    std::optional<TErrorBoxSeen> seen;
    // Owned here, so that it cannot fire after this call, when no box can still be open.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!seen)
            seen = TErrorBoxSeen{box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->isModal()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    watch.start(0);
    std::forward<Press>(press)();
    return seen;
}

inline std::optional<TErrorBoxSeen> ClickCheckConfirming(const TForm1& form)
{
    return ConfirmErrorBoxes([&form] { ClickCheck(form); });
}
