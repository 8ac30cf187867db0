#include "models/display_locale.h"

namespace display_locale {

namespace {

QLocale withoutGroupSeparator(QLocale locale) {
    // Scores such as 1001 are never written with a thousands separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QLocale& held() {
    static QLocale locale = withoutGroupSeparator(QLocale(QLocale::English, QLocale::UnitedStates));
    return locale;
}

} // namespace

QLocale get() {
    return held();
}

void set(const QLocale& locale) {
    held() = withoutGroupSeparator(locale);
}

} // namespace display_locale
