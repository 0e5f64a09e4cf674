#pragma once

// Exercises worked out by hand: what a learner who knows the answer types into each row's
// learner cells, row by row.

#include <QList>
#include <QStringList>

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
