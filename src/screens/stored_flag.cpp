/*
 * Takes a real bool or exactly the lower-case words; "TRUE", "1" and the number 1 all give no
 * value.
 */
#include "screens/stored_flag.h"

std::optional<bool> storedFlag(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true") || text == QLatin1String("false")) {
            return text == QLatin1String("true");
        }
    }
    return std::nullopt;
}
