#pragma once

#include <QString>
#include <QtGlobal>

// A decimal whole number as typed into a field ("7", " 12 ", "-1"), or 0 when the text is
// not one: empty, letters, a fraction, or too large for 64 bits.
qint64 readWholeNumber(const QString& text);
