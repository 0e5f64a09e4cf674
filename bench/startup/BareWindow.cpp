// The least a Qt Widgets program of euklid's kind does before its window is seen: one window of
// euklid's size with a line of Slovak text in each of the two font families euklid uses.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

QFont Font(const char* family, QFont::StyleHint hint)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(16);
    return font;
}

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(Font("Times New Roman", QFont::Serif));
        painter.drawText(32, 40, QStringLiteral("Nájdite najväčší spoločný deliteľ zadaných čísel."));
        painter.setFont(Font("MS Sans Serif", QFont::SansSerif));
        painter.drawText(32, 80, QStringLiteral("Potom stlačte Skontroluj."));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TBareWindow window;
    window.resize(696, 578);
    window.show();
    return QApplication::exec();
}
