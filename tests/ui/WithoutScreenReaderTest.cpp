// With no assistive technology running, the window makes nothing for one and tells it nothing;
// a screen reader that starts later still reads a cell's number whole.
#include "Announcement.h"
#include "ErrorBox.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "TForm1.h"
#include "WorkedGames.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

namespace {

int Announcements = 0;

void Count(QAccessibleEvent* event)
{
    Announcements += Announcement(event).has_value();
}

} // namespace

class WithoutScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingMadeNorTold();
    void cellReadWholeWhenAScreenReaderComesLater();
};

void WithoutScreenReaderTest::initTestCase()
{
    QVERIFY(!QAccessible::isActive());
}

void WithoutScreenReaderTest::nothingMadeNorTold()
{
    QAccessible::installUpdateHandler(Count);
    const std::unique_ptr<TForm1> form = OpenForm(1234, 1000);
    QVERIFY(form);
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    TypeRow(*form, 1, {"2", "234"});
    ClickCheck(*form);
    TypeRow(*form, 1, {"1", "99999999999"});
    QVERIFY(ClickCheckConfirming(*form));
    TypeRow(*form, 1, LongGameRows[0]);
    ClickCheck(*form);
    QCoreApplication::processEvents();
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(Announcements, 0);
    // No notification made, which would be a widget of the window; a style may add objects of
    // its own, such as the Windows style's animations of the button.
    QCOMPARE(form->findChildren<QWidget*>(), widgets);
    QCOMPARE(form->Exercise().ActiveRow, 2);
}

void WithoutScreenReaderTest::cellReadWholeWhenAScreenReaderComesLater()
{
    TForm1 form(ChosenDraw(1234, 1000));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(FormCell(form, 1, 2))->textInterface();
    QVERIFY(text);
    int start = -1;
    int end = -1;
    text->attributes(3, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("1000"));
}

QTEST_MAIN(WithoutScreenReaderTest)
#include "WithoutScreenReaderTest.moc"
