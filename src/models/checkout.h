#pragma once

#include <QString>
#include <QtGlobal>

// The highest score three darts can finish: T20, T20 and the bull.
inline constexpr qint64 kHighestFinish = 170;

// Remaining scores that three darts cannot finish: 159, 162, 163, 165, 166, 168, 169.
bool isNoCheckoutTotal(qint64 remaining);

// The recommended three-dart route for a remaining score ("T20-T20-Bull" for 170),
// or an empty text when there is none to show.
QString getCheckout(qint64 remaining);
