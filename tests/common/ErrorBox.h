#pragma once

// The error box as the learner meets it: what it shows, and its OK button pressed.

#include "LearnerActions.h"
#include "TForm1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <utility>

struct TErrorBoxSeen {
    QString Caption;
    QString AccessibleName; // what a screen reader calls the box
    QString Text;
    QString DetailedText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QString OkText;
    QStringList OtherButtonTexts; // of the buttons that are not standard ones, such as for details
    bool Modal = false;
    QRect Frame;
    QRect Screen;            // the part of its screen a box may take
    int WidestWord = 0;      // the box wraps its text at spaces: a word wider than its text is cut off
    int WidestWholeWord = 0; // of the whole message, which the details hold when the text is shortened
    int TextWidth = 0;
};

inline TErrorBoxSeen SeenIn(QMessageBox& box)
{
    TErrorBoxSeen seen;
    seen.Caption = box.windowTitle();
    seen.AccessibleName = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name);
    seen.Text = box.text();
    seen.DetailedText = box.detailedText();
    seen.Icon = box.icon();
    seen.Buttons = box.standardButtons();
    seen.Modal = box.isModal();
    seen.Frame = box.frameGeometry();
    seen.Screen = box.screen()->availableGeometry();
    for (QAbstractButton* button : box.buttons()) {
        if (box.standardButton(button) == QMessageBox::Ok)
            seen.OkText = button->text();
        else if (box.standardButton(button) == QMessageBox::NoButton)
            seen.OtherButtonTexts << button->text();
    }
    const auto widestWord = [&box](const QString& text) {
        int widest = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            widest = std::max(widest, box.fontMetrics().horizontalAdvance(word));
        return widest;
    };
    seen.WidestWord = widestWord(box.text());
    seen.WidestWholeWord = widestWord(box.detailedText().isEmpty() ? box.text() : box.detailedText());
    seen.TextWidth = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->width();
    return seen;
}

// Runs `press` and clicks OK in every message box it opens, then hands each box, closed but not yet
// gone, to `confirmed`; tells what the first one showed, or nothing when none opened.
template <typename Press, typename Confirmed>
std::optional<TErrorBoxSeen> ConfirmErrorBoxes(Press&& press, Confirmed confirmed)
{
    std::optional<TErrorBoxSeen> seen;
    // Owned here, so that it cannot fire after this call, when no box can still be open.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen, &confirmed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!seen)
            seen = SeenIn(*box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        confirmed(*box);
    });
    watch.start(0);
    std::forward<Press>(press)();
    return seen;
}

template <typename Press>
std::optional<TErrorBoxSeen> ConfirmErrorBoxes(Press&& press)
{
    return ConfirmErrorBoxes(std::forward<Press>(press), [](QMessageBox&) {});
}

inline std::optional<TErrorBoxSeen> ClickCheckConfirming(const TForm1& form)
{
    return ConfirmErrorBoxes([&form] { ClickCheck(form); });
}
