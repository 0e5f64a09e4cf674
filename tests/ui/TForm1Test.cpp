// The window as it opens: controls, fonts, panel, focus, banner, scrolling and scaling.
#include "TForm1.h"
#include "ApplicationTitle.h"
#include "Banner.h"
#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "FormAccess.h"
#include "FormLayout.h"
#include "LayoutFaces.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "TMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

const QString Caption = QStringLiteral("Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa");
const QString SlovakLetters = QStringLiteral("áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");

// The texts the window ever writes into its panel; the longest must still fit on one line.
const QStringList PanelTexts = {
    QStringLiteral("Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok."),
    QString::fromUtf8(OpenRowInstruction(7)),
    QString::fromUtf8(OpenRowInstruction(6)),
    QStringLiteral("Najväčším spoločným deliteľom čísel 9999 a 9999 je číslo 9999."),
};

} // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void fontsHaveSlovakLetters();
    void startingState_data();
    void startingState();
    void readOnlyCellsLookEditable();
    void panelLines();
    void panelTextsFitOneLine();
    void panelSelectableByKeyboard();
    void tabOrder();
    void selectionOnFocus();
    void banner();
    void bannerOnADenseScreen();
    void storedBannerIsTheDrawnOne();
    void scrollBarsOnSmallWindow();
    void applicationTitle_data();
    void applicationTitle();
    void layoutScale();
    void scaledLayout();
    void accessibleNames();

private:
    std::unique_ptr<TForm1> FForm;
};

void TForm1Test::init()
{
    // Any pair; those that change what the window shows at start are chosen in startingState.
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

void TForm1Test::cleanup()
{
    FForm.reset();
}

void TForm1Test::window()
{
    QCOMPARE(FForm->objectName(), QStringLiteral("Form1"));
    QCOMPARE(FForm->windowTitle(), Caption);
    QVERIFY(!FForm->isVisible()); // nothing is seen before it is shown
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    QCOMPARE(FForm->frameGeometry(), QRect(192, 114, 696, 578));
    QCOMPARE(FForm->palette().color(QPalette::Window), FForm->palette().color(QPalette::Button));
}

void TForm1Test::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");

    QTest::newRow("Memo1") << "Memo1"
                           << "TMemo" << QRect(32, 80, 633, 113) << 16 << QString();
    QTest::newRow("Button2") << "Button2"
                             << "QPushButton" << QRect(512, 344, 145, 33) << 16 << "Skontroluj";
    QTest::newRow("Label4") << "Label4"
                            << "QLabel" << QRect(168, 520, 360, 14) << 11 << QString();
    const int lefts[] = {72, 168, 272, 416};
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const QString name = QStringLiteral("Edit%1").arg(CellNumber(row, column));
            QTest::newRow(qPrintable(name))
                << name << "TEdit" << QRect(lefts[column - 1], 224 + 40 * (row - 1), 73, 27) << 16 << QString();
        }
    }
}

void TForm1Test::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    QWidget* control = FormControl(*FForm, name);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(control->font().pixelSize(), pixelSize);
    // Resolved to the metric-compatible face, not to whatever serif happens to be there.
    QCOMPARE(QFontInfo(control->font()).family(), SerifFace);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault());
        QVERIFY(button->shortcut().isEmpty());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QVERIFY(edit->alignment() & Qt::AlignLeft);
}

void TForm1Test::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    const int firstLabel[] = {1, 5, 8, 11, 14, 17, 20};
    const int lefts[] = {156, 252, 356};
    const QString texts[] = {QStringLiteral(":"), QStringLiteral("="), QStringLiteral("zvyšok")};
    for (int row = 1; row <= RowCount; ++row) {
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("Label%1").arg(firstLabel[row - 1] + i);
            QTest::newRow(qPrintable(name)) << name << QPoint(lefts[i], 229 + 40 * (row - 1)) << texts[i];
        }
    }
}

void TForm1Test::labels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);

    auto* label = FForm->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->size(), label->sizeHint()); // sized to its text
    QCOMPARE(label->font(), FForm->font());
    QCOMPARE(FForm->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontInfo(FForm->font()).pixelSize(), 16);
}

void TForm1Test::fontsHaveSlovakLetters()
{
    for (const QFont& font : {FormCell(*FForm, 1, 1)->font(), FForm->font()}) {
        const QFontMetrics metrics(font);
        for (const QChar letter : SlovakLetters)
            QVERIFY2(metrics.inFont(letter), qPrintable(QFontInfo(font).family() + QStringLiteral(" lacks ") + letter));
    }
}

void TForm1Test::startingState_data()
{
    QTest::addColumn<int>("firstDraw");
    QTest::addColumn<int>("secondDraw");
    QTest::addColumn<QString>("first");  // shown in Edit1
    QTest::addColumn<QString>("second"); // shown in Edit2
    QTest::newRow("larger first") << 1234 << 1000 << "1234"
                                  << "1000";
    QTest::newRow("smaller first") << 1000 << 9999 << "9999"
                                   << "1000";
    QTest::newRow("equal numbers") << 5321 << 5321 << "5321"
                                   << "5321";
}

void TForm1Test::startingState()
{
    QFETCH(int, firstDraw);
    QFETCH(int, secondDraw);
    QFETCH(QString, first);
    QFETCH(QString, second);

    FForm = std::make_unique<TForm1>(ChosenDraw(firstDraw, secondDraw));
    QCOMPARE(FormCell(*FForm, 1, 1)->text(), first);
    QCOMPARE(FormCell(*FForm, 1, 2)->text(), second);
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const QLineEdit* edit = FormCell(*FForm, row, column);
            // Only Edit3 and Edit4, row 1's quotient and remainder, take typing.
            QCOMPARE(edit->isReadOnly(), row != 1 || column < 3);
            QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
            if (row > 1 || column > 2)
                QVERIFY(edit->text().isEmpty());
        }
    }
    QVERIFY(FormPanel(*FForm)->isReadOnly());
    QCOMPARE(FormPanelLines(*FForm),
             (QStringList{QString(), PanelTexts[0], QStringLiteral("Potom stlačte Skontroluj."), QString(), QString(),
                          QString()}));
    QVERIFY(!FForm->findChild<QLabel*>(QStringLiteral("Label4"))->text().isEmpty());
}

void TForm1Test::readOnlyCellsLookEditable()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    FForm->setFocus(); // no cell may show the focus
    QLineEdit* locked = FormCell(*FForm, 1, 1);
    QLineEdit* open = FormCell(*FForm, 1, 3);
    QVERIFY(locked->isReadOnly() && !open->isReadOnly());
    open->setText(locked->text());
    open->deselect();
    locked->deselect();
    QCOMPARE(locked->grab().toImage(), open->grab().toImage());

    // The panel, read-only, uses the same base and text colours as a cell.
    const TMemo* memo = FormPanel(*FForm);
    QCOMPARE(memo->viewport()->palette().color(QPalette::Base), open->palette().color(QPalette::Base));
    QCOMPARE(memo->palette().color(QPalette::Text), open->palette().color(QPalette::Text));
    QCOMPARE(memo->frameShape(), QFrame::StyledPanel);
}

void TForm1Test::panelLines()
{
    TMemo* memo = FormPanel(*FForm);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    memo->SetLine(1, QStringLiteral("Výborne!"));
    memo->SetLine(4, QStringLiteral("štvrtý"));
    memo->SetLine(0, QString());
    memo->SetLine(6, QStringLiteral("past the last line"));
    memo->SetLine(-1, QStringLiteral("before the first line"));
    QCOMPARE(FormPanelLines(*FForm),
             (QStringList{QString(), QStringLiteral("Výborne!"), QStringLiteral("Potom stlačte Skontroluj."), QString(),
                          QStringLiteral("štvrtý"), QString()}));
    memo->SetLine(2, QString());
    QCOMPARE(memo->toPlainText(), QStringLiteral("\nVýborne!\n\n\nštvrtý\n"));
}

void TForm1Test::panelTextsFitOneLine()
{
    TMemo* memo = FormPanel(*FForm);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    for (int line = 1; line <= PanelTexts.size(); ++line)
        memo->SetLine(line, PanelTexts[line - 1]);
    memo->document()->documentLayout()->documentSize(); // lays the text out
    for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(b.text()));
}

void TForm1Test::panelSelectableByKeyboard()
{
    // Read-only, the panel still lets a learner without a mouse select a line to copy it.
    QVERIFY(ShowActive(*FForm));
    TMemo* memo = FormPanel(*FForm);
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectedText(), PanelTexts[0]);
}

void TForm1Test::tabOrder()
{
    QVERIFY(ShowActive(*FForm));
    QStringList expected{QStringLiteral("Edit1"), QStringLiteral("Button2")};
    for (int number = 2; number <= CellCount; ++number)
        expected << QStringLiteral("Edit%1").arg(number);
    expected << QStringLiteral("Memo1") << QStringLiteral("Edit1");

    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Tab left the panel instead of writing into it.
    QVERIFY(!FormPanel(*FForm)->toPlainText().contains(QLatin1Char('\t')));
}

void TForm1Test::selectionOnFocus()
{
    QVERIFY(ShowActive(*FForm));
    QLineEdit* first = FormCell(*FForm, 1, 1);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QStringLiteral("1234"));

    // Clicked into: the caret goes where the click was, nothing is selected.
    QLineEdit* second = FormCell(*FForm, 1, 2);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(40, 13));
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(second->selectedText().isEmpty());
    QVERIFY(first->selectedText().isEmpty()); // a selection shows only with the focus

    // Tabbed into: the whole text is selected, read-only or not.
    QTest::keyClick(second, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QStringLiteral("1234"));
}

void TForm1Test::banner()
{
    auto* image = FForm->findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(32, 16, 633, 49));
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(632, 45));

    QSet<QRgb> colours;
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xffffff;
            colours.insert(pixel);
            if (pixel == 0x000000)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(colours, (QSet<QRgb>{0xffffff, 0x000000}));
    QVERIFY2(qAbs(ink.left() - 13) <= 2 && qAbs(ink.right() - 615) <= 3, qPrintable(QString::number(ink.right())));
    QVERIFY2(qAbs(ink.top() - 14) <= 1 && qAbs(ink.bottom() - 30) <= 2, qPrintable(QString::number(ink.bottom())));

    // The column and rows the picture does not cover show the window's background.
    const QImage shown = image->grab().toImage();
    const QRgb background = FForm->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < 49; ++y)
        QCOMPARE(shown.pixel(632, y), background);
    for (int y = 45; y < 49; ++y)
        for (int x = 0; x < 633; x += 37)
            QCOMPARE(shown.pixel(x, y), background);
}

void TForm1Test::bannerOnADenseScreen()
{
    // Drawn at twice the density: twice the pixels, still only black and white.
    const QPixmap banner = BannerPicture(2.0);
    QCOMPARE(banner.deviceIndependentSize(), QSizeF(632, 45));
    const QImage picture = banner.toImage();
    QCOMPARE(picture.size(), QSize(1264, 90));
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xffffff;
            QVERIFY(pixel == 0xffffff || pixel == 0x000000);
            black += pixel == 0x000000;
        }
    }
    QVERIFY(black > 4000); // the sentence is there, not an empty picture
}

void TForm1Test::storedBannerIsTheDrawnOne()
{
    // The picture stored at build time is the one drawing gives now, pixel for pixel.
    const QImage stored = BannerPicture(1.0).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored, DrawBanner(1.0));
}

void TForm1Test::scrollBarsOnSmallWindow()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    auto* area = FForm->findChild<QScrollArea*>();
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());

    FForm->resize(400, 300);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible(), DesktopWaitMs());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(FormCell(*FForm, 7, 4)->geometry(), QRect(416, 464, 73, 27));

    FForm->resize(664, 578);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible(),
                             DesktopWaitMs());
}

void TForm1Test::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/euklid"
                           << "euklid";
    QTest::newRow("extensions") << "/tmp/EUKLID.Test.bin"
                                << "Euklid";
    QTest::newRow("mixed case") << "EuKlId"
                                << "Euklid";
    QTest::newRow("dotted folder") << "/opt/euklid.d/prog.x"
                                   << "prog";
    QTest::newRow("diacritics") << "/x/ŠKOLA.exe"
                                << "Škola";
    QTest::newRow("leading dot") << "/x/.hidden"
                                 << "";
}

void TForm1Test::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

void TForm1Test::layoutScale()
{
    // Here, as at 96 dpi, the window font renders at its designed height.
    QCOMPARE(LayoutScale(WindowFont()), 1.0);
    QFont larger = WindowFont();
    larger.setPointSize(15); // 20 pixels at 96 dpi
    const double scale = LayoutScale(larger);
    QVERIFY2(scale > 1.15 && scale < 1.35, qPrintable(QString::number(scale)));
}

void TForm1Test::scaledLayout()
{
    TForm1 scaled(ChosenDraw(1234, 1000), 1.5);
    QCOMPARE(scaled.findChild<QLineEdit*>(QStringLiteral("Edit6"))->geometry(), QRect(252, 396, 110, 41));
    QCOMPARE(scaled.findChild<QWidget*>(QStringLiteral("Button2"))->font().pixelSize(), 24);
    QCOMPARE(scaled.findChild<QWidget*>(QStringLiteral("Label4"))->font().pixelSize(), 17);
    QCOMPARE(scaled.findChild<QLabel*>(QStringLiteral("Label5"))->pos(), QPoint(234, 404));
    QCOMPARE(scaled.findChild<QScrollArea*>()->widget()->size(), QSize(998, 801));
}

void TForm1Test::accessibleNames()
{
    const QString columns[]
        = {QStringLiteral("delenec"), QStringLiteral("deliteľ"), QStringLiteral("podiel"), QStringLiteral("zvyšok")};
    QSet<QString> names;
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(FormCell(*FForm, row, column));
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::EditableText);
            QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("%1. riadok, %2").arg(row).arg(columns[column - 1]));
            names.insert(cell->text(QAccessible::Name));
        }
    }
    QCOMPARE(names.size(), CellCount); // no two cells read alike

    const struct {
        const char* name;
        QAccessible::Role role;
    } others[]
        = {{"Memo1", QAccessible::EditableText}, {"Image1", QAccessible::Graphic}, {"Button2", QAccessible::Button}};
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

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
