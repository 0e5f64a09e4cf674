// The window's layout: every control's place, font and name, the faces the fonts come out in, and
// the layout scaled with the window font.
#include "FormLayout.h"
#include "ChosenDraw.h"
#include "FormAccess.h"
#include "LayoutFaces.h"
#include "TForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The same 17 accented letters, lower case and then upper case. Each must be one QChar, because
// the font test walks the string a QChar at a time.
const QString SlovakLetters = QStringLiteral("áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");

} // namespace

// Most checks read a window built afresh for each test function and each data row, so nothing set
// in one run reaches the next. The expected values are written out as literals, not taken from the
// layout's own tables; a deliberate change of place or font therefore has to be made here too.
class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void fontsHaveSlovakLetters();
    void sansFaceTheLayoutIsMeasuredIn();
    void layoutScale();
    void scaledLayout();
    void accessibleNames();

private:
    // Null while the _data functions run, since QtTest calls them before init(); they may use only
    // constants and free functions.
    std::unique_ptr<TForm1> FForm;
};

void FormLayoutTest::init()
{
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

// QtTest runs this even after a failed check has returned early from the test, so the window never
// outlives its row.
void FormLayoutTest::cleanup()
{
    FForm.reset();
}

void FormLayoutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    // Compared only for a push button; rows for other controls leave it empty.
    QTest::addColumn<QString>("text");

    QTest::newRow("Memo1") << "Memo1"
                           << "TMemo" << QRect(32, 80, 633, 113) << 16 << QString();
    QTest::newRow("Button2") << "Button2"
                             << "QPushButton" << QRect(512, 344, 145, 33) << 16 << "Skontroluj";
    QTest::newRow("Label4") << "Label4"
                            << "QLabel" << QRect(168, 520, 360, 14) << 11 << QString();
    // The left edge of each cell column, with rows 40 pixels apart: row 2, column 2 is expected at
    // x 168, y 224 + 40 = 264. ColumnCount may not exceed the four entries.
    const int lefts[] = {72, 168, 272, 416};
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const QString name = QStringLiteral("Edit%1").arg(CellNumber(row, column));
            QTest::newRow(qPrintable(name))
                << name << "TEdit" << QRect(lefts[column - 1], 224 + 40 * (row - 1), 73, 27) << 16 << QString();
        }
    }
}

void FormLayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    QWidget* control = FormControl(*FForm, name);
    QVERIFY(control);
    // The meta-object gives the most derived class that has Q_OBJECT; a subclass without the macro
    // would report its base's name.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    // This is the family asked for, which stays the same whatever fonts are installed; the
    // QFontInfo check below looks at the face really used.
    QCOMPARE(control->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(control->font().pixelSize(), pixelSize);
    // Resolved to the metric-compatible face, not to whatever serif happens to be there.
    QCOMPARE(QFontInfo(control->font()).family(), SerifFace);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // Neither Enter as a dialog's default button nor a key combination may press it. An
        // ampersand in its text would also give it a shortcut.
        QVERIFY(!button->isDefault());
        QVERIFY(button->shortcut().isEmpty());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QVERIFY(edit->alignment() & Qt::AlignLeft);
}

void FormLayoutTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    // The number of each row's first label; the next two follow on. Row 1 has Label1 to Label3,
    // and row 2 starts at 5 because Label4 is the separate label checked in controls(). One entry
    // is needed for each row.
    const int firstLabel[] = {1, 5, 8, 11, 14, 17, 20};
    const int lefts[] = {156, 252, 356};
    const QString texts[] = {QStringLiteral(":"), QStringLiteral("="), QStringLiteral("zvyšok")};
    for (int row = 1; row <= RowCount; ++row) {
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("Label%1").arg(firstLabel[row - 1] + i);
            // Labels sit 5 pixels below the top of their row's cells, 229 against 224, in the gaps
            // between the columns.
            QTest::newRow(qPrintable(name)) << name << QPoint(lefts[i], 229 + 40 * (row - 1)) << texts[i];
        }
    }
}

void FormLayoutTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);

    auto* label = FForm->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->size(), label->sizeHint()); // sized to its text
    // The labels take the window's font, unlike the cells, panel and button, which have a serif
    // font of their own.
    QCOMPARE(label->font(), FForm->font());
    QCOMPARE(FForm->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontInfo(FForm->font()).pixelSize(), 16);
}

void FormLayoutTest::fontsHaveSlovakLetters()
{
    // One cell stands for the serif font and the window for the sans one.
    for (const QFont& font : {FormCell(*FForm, 1, 1)->font(), FForm->font()}) {
        const QFontMetrics metrics(font);
        for (const QChar letter : SlovakLetters)
            QVERIFY2(metrics.inFont(letter), qPrintable(QFontInfo(font).family() + QStringLiteral(" lacks ") + letter));
    }
}

void FormLayoutTest::sansFaceTheLayoutIsMeasuredIn()
{
    // Where the window font's face is missing, fontconfig may hand out any face, even a
    // monospaced one: the labels and Qt's own texts would then change width.
    QCOMPARE(QFontInfo(WindowFont()).family(), WindowFace);
#ifdef Q_OS_WIN
    // Qt's own texts are in the system's message font, whichever it is.
    QVERIFY(!QFontInfo(QApplication::font()).fixedPitch());
#else
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
#endif
}

void FormLayoutTest::layoutScale()
{
    // Here, as at 96 dpi, the window font renders at its designed height.
    QCOMPARE(LayoutScale(WindowFont()), 1.0);
    QFont larger = WindowFont();
    larger.setPointSize(15); // 20 pixels at 96 dpi
    // 15 points are 15 * 96 / 72 = 20 pixels, against the designed 16, so about 1.25. The range
    // leaves room for a face whose height does not grow exactly in step with its size.
    const double scale = LayoutScale(larger);
    QVERIFY2(scale > 1.15 && scale < 1.35, qPrintable(QString::number(scale)));
}

void FormLayoutTest::scaledLayout()
{
    // Places, sizes and fonts are all multiplied by 1.5, with halves rounded up. Edit6, in row 2,
    // column 2, goes from (168, 264, 73, 27) to (252, 396, 110, 41), the label font from 11 to 17
    // pixels, and Label5 from y 269 to 404.
    TForm1 scaled(ChosenDraw(1234, 1000), 1.5);
    QCOMPARE(scaled.findChild<QLineEdit*>(QStringLiteral("Edit6"))->geometry(), QRect(252, 396, 110, 41));
    QCOMPARE(scaled.findChild<QWidget*>(QStringLiteral("Button2"))->font().pixelSize(), 24);
    QCOMPARE(scaled.findChild<QWidget*>(QStringLiteral("Label4"))->font().pixelSize(), 17);
    QCOMPARE(scaled.findChild<QLabel*>(QStringLiteral("Label5"))->pos(), QPoint(234, 404));
    // Read from the widget inside the scroll area, which carries the scaled layout, not from the
    // window around it.
    QCOMPARE(scaled.findChild<QScrollArea*>()->widget()->size(), QSize(998, 801));
}

void FormLayoutTest::accessibleNames()
{
    const QString columns[]
        = {QStringLiteral("delenec"), QStringLiteral("deliteľ"), QStringLiteral("podiel"), QStringLiteral("zvyšok")};
    QSet<QString> names;
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            // Qt keeps ownership of the interface, so it is not deleted here.
            QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(FormCell(*FForm, row, column));
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::EditableText);
            QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("%1. riadok, %2").arg(row).arg(columns[column - 1]));
            // A repeated name would collapse in the set and leave its size short of CellCount.
            names.insert(cell->text(QAccessible::Name));
        }
    }
    QCOMPARE(names.size(), CellCount); // no two cells read alike

    const struct {
        const char* name;
        QAccessible::Role role;
    } others[]
        = {{"Memo1", QAccessible::EditableText}, {"Image1", QAccessible::Graphic}, {"Button2", QAccessible::Button}};
    // These run in one loop without data rows, so the first failure ends the test; the control's
    // name is passed as the message to tell which one it was.
    for (const auto& other : others) {
        QAccessibleInterface* control
            = QAccessible::queryAccessibleInterface(FormControl(*FForm, QString::fromLatin1(other.name)));
        QVERIFY(control);
        QCOMPARE(control->role(), other.role);
        QVERIFY2(!control->text(QAccessible::Name).isEmpty(), other.name);
        QVERIFY2(!control->text(QAccessible::Description).isEmpty(), other.name);
    }
    // The banner is a picture: its description carries the sentence for a screen reader.
    QAccessibleInterface* banner = QAccessible::queryAccessibleInterface(FormControl(*FForm, QStringLiteral("Image1")));
    QCOMPARE(banner->text(QAccessible::Description),
             QStringLiteral("Pomocou Euklidovho algoritmu nájdite najväčší spoločný deliteľ zadaných čísel."));
}

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
