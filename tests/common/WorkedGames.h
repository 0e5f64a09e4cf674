#pragma once

// Exercises worked out by hand: what a learner who knows the answer types into each row's
// learner cells, row by row.

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QtTest>

// Each row's texts, in column order, from row 1 on.
using TGameRows = QList<QStringList>;

// 1234 and 1000 take all seven rows; their GCD is 2.
inline const TGameRows LongGameRows = {
    {"1", "234"},
    {"1000", "234", "4", "64"},
    {"234", "64", "3", "42"},
    {"64", "42", "1", "22"},
    {"42", "22", "1", "20"},
    {"22", "20", "1", "2"},
    {"20", "2", "10", "0"},
};

struct TWorkedGame {
    const char* Name;
    int First; // the pair as drawn
    int Second;
    TGameRows Rows;
    int Gcd;
};
Q_DECLARE_METATYPE(TWorkedGame)

inline const QList<TWorkedGame> WorkedGames = {
    {.Name = "all seven rows", .First = 1234, .Second = 1000, .Rows = LongGameRows, .Gcd = 2},
    {.Name = "equal numbers", .First = 5321, .Second = 5321, .Rows = {{"1", "0"}}, .Gcd = 5321},
    {.Name = "second divides the first", .First = 9000, .Second = 3000, .Rows = {{"3", "0"}}, .Gcd = 3000},
    {.Name = "quotient equal to its remainder",
     .First = 1001,
     .Second = 1000,
     .Rows = {{"1", "1"}, {"1000", "1", "1000", "0"}},
     .Gcd = 1},
    {.Name = "drawn the other way round",
     .First = 1000,
     .Second = 9999,
     .Rows = {{"9", "999"}, {"1000", "999", "1", "1"}, {"999", "1", "999", "0"}},
     .Gcd = 1},
};

// A data row for each worked game, in the column "game".
inline void AddWorkedGameRows()
{
    QTest::addColumn<TWorkedGame>("game");
    for (const TWorkedGame& game : WorkedGames)
        QTest::newRow(game.Name) << game;
}
