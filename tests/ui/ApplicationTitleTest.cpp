// The program's title, made from its file's name.
#include "ApplicationTitle.h"

#include <QtTest>

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
};

void ApplicationTitleTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/euklid"
                           << "euklid";
    // The name is cut at its first dot, not its last, and the first letter keeps its case while
    // the rest are lowered: "EUKLID.Test.bin" gives "EUKLID", then "Euklid".
    QTest::newRow("extensions") << "/tmp/EUKLID.Test.bin"
                                << "Euklid";
    QTest::newRow("mixed case") << "EuKlId"
                                << "Euklid";
    // The folder goes before the cut, or its own dot would end the name at "euklid".
    QTest::newRow("dotted folder") << "/opt/euklid.d/prog.x"
                                   << "prog";
    QTest::newRow("diacritics") << "/x/ŠKOLA.exe"
                                << "Škola";
    // The first dot comes first of all, so nothing is left.
    QTest::newRow("leading dot") << "/x/.hidden"
                                 << "";
}

void ApplicationTitleTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

QTEST_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
