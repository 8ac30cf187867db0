#pragma once

#include <QLocale>

// The locale the views write dates and decimals in: English (United States) until a language
// is chosen, whatever the system's locale is. Never used for what is stored.
namespace display_locale {

QLocale get();
void set(const QLocale& locale);

} // namespace display_locale
