// The window as the desktop draws it, for the page's pictures to be compared with: on a worked
// game's pair, at the start and at the finish, the points where the page's test takes its own.
// Each picture, the window's client area (the canvas its scroll area shows), goes to FOLDER as
// start.png and finish.png, with text.json: where the window draws text, which each platform's
// rasteriser draws its own way.
// usage: euklid_desktop_pictures FOLDER   (offscreen)
#include "ApplicationSetup.h"
#include "ChosenDraw.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "TForm1.h"
#include "WorkedGames.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTextEdit>

#include <cstdio>

namespace {

QJsonArray Json(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The canvas the window's scroll area shows, which is its client area at its designed size.
QWidget* Canvas(const TForm1& form)
{
    return form.findChild<QScrollArea*>()->widget();
}

// The rectangles, in the canvas, inside which its controls draw their text: the cells' and the
// button's insides as the style lays them out, the panel's viewport, the labels whole.
QJsonArray TextAreas(const TForm1& form)
{
    QJsonArray areas;
    const QWidget* canvas = Canvas(form);
    const auto add = [&](const QWidget* control, const QRect& inside) {
        if (control->isVisible())
            areas.append(Json(QRect(control->mapTo(canvas, inside.topLeft()), inside.size())));
    };
    for (const QLineEdit* cell : form.findChildren<QLineEdit*>())
        add(cell, cell->rect().adjusted(2, 2, -2, -2));
    const QPushButton* button = FormCheckButton(form);
    QStyleOptionButton option;
    option.initFrom(button);
    add(button, button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    const TMemo* panel = FormPanel(form);
    add(panel->viewport(), panel->viewport()->rect());
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            add(label, label->rect());
    return areas;
}

bool Save(const TForm1& form, const QString& folder, const QString& point)
{
    return Canvas(form)->grab().toImage().save(folder + QStringLiteral("/%1.png").arg(point));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    const QString folder = QApplication::arguments().value(1);
    const TWorkedGame& game = WorkedGames.front();
    TForm1 form(ChosenDraw(game.First, game.Second));
    if (folder.isEmpty() || !QDir().mkpath(folder) || !ShowActive(form)) {
        std::fputs("usage: euklid_desktop_pictures FOLDER, offscreen\n", stderr);
        return 1;
    }
    QJsonObject text{{"start", TextAreas(form)}};
    bool saved = Save(form, folder, QStringLiteral("start"));
    // By the keyboard, as the page's test plays: the focus where Tab takes it, and no pointer left
    // hovering over a control.
    for (int row = 1; row <= game.Rows.size(); ++row) {
        const QList<QLineEdit*> cells = FormLearnerCells(form, row);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            cells[i]->setFocus(Qt::TabFocusReason);
            TypeInto(cells[i], game.Rows[row - 1][i]);
        }
        FormCheckButton(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FormCheckButton(form), Qt::Key_Space);
    }
    text[QStringLiteral("finish")] = TextAreas(form);
    saved = Save(form, folder, QStringLiteral("finish")) && saved;
    QFile json(folder + QStringLiteral("/text.json"));
    saved = json.open(QIODevice::WriteOnly) && json.write(QJsonDocument(text).toJson()) > 0 && saved;
    return saved ? 0 : 1;
}
