/*
 * Parses in base 10 only, so "0x1F" gives 0, not 31.
 */
#include "models/whole_number.h"

qint64 readWholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}
