/*
 * Cuts a name to a width and wraps it in invisible direction marks, added after the cut so that
 * eliding cannot remove the closing one.
 */
#include "widgets/name_text.h"

#include <QFontMetrics>

namespace name_text {

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

} // namespace

QString isolated(const QString& name) {
    return kFirstStrongIsolate + name + kPopDirectionalIsolate;
}

QString fitted(const QString& name, const QFont& font, int maxWidth) {
    return isolated(QFontMetrics(font).elidedText(name, Qt::ElideRight, qMax(0, maxWidth)));
}

} // namespace name_text
