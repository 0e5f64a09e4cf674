// Qt's own texts in Slovak, like the rest of the program.
#include "QtTranslation.h"
#include "ChosenDraw.h"
#include "TForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Opens the standard context menu of a cell or of the message panel and compares its entries,
// shortcuts included, with the Slovak texts expected. The translation is installed once, before
// the first menu is made, because Qt looks these texts up while it builds the menu. A data row
// names a control by its object name; the test finds it in a fresh window, has it make its menu
// and reduces that to the texts of its actions, leaving out separators.
QStringList MenuTexts(std::unique_ptr<QMenu> menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void contextMenusAreSlovak_data();
    void contextMenusAreSlovak();
};

void QtTranslationTest::initTestCase()
{
    // As the program's set-up does before it creates its window.
    QVERIFY(InstallQtTranslation(*qApp));
}

void QtTranslationTest::contextMenusAreSlovak_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    // Shared by the locked cells and the panel: Qt leaves the entries that would change the text
    // out of a read-only control's menu.
    const QStringList readOnly{QStringLiteral("&Kopírovať\tCtrl+C"), QStringLiteral("Vybrať všetko\tCtrl+A")};
    QTest::newRow("open cell") << "Edit3"
                               << QStringList{
                                      QStringLiteral("&Späť\tCtrl+Z"),        QStringLiteral("Zn&ovu\tCtrl+Y"),
                                      QStringLiteral("Vys&trihnúť\tCtrl+X"),  QStringLiteral("&Kopírovať\tCtrl+C"),
                                      QStringLiteral("V&ložiť\tCtrl+V"),      QStringLiteral("Odstrániť"),
                                      QStringLiteral("Vybrať všetko\tCtrl+A")};
    QTest::newRow("locked cell") << "Edit1" << readOnly;
    QTest::newRow("panel") << "Memo1" << readOnly;
}

void QtTranslationTest::contextMenusAreSlovak()
{
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    const TForm1 form(ChosenDraw(1234, 1000));
    QWidget* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    // The caller owns a menu made this way. MenuTexts takes it over and destroys it, while the
    // form, the menu's parent, still exists.
    std::unique_ptr<QMenu> menu;
    if (auto* cell = qobject_cast<QLineEdit*>(widget))
        menu.reset(cell->createStandardContextMenu());
    else
        menu.reset(qobject_cast<QPlainTextEdit*>(widget)->createStandardContextMenu());
    QCOMPARE(MenuTexts(std::move(menu)), texts);
}

QTEST_MAIN(QtTranslationTest)
#include "QtTranslationTest.moc"
