#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// The language of everything the scorer shows: English (the texts as written in the code),
// German or Dutch. A change applies at once: Qt sends every widget QEvent::LanguageChange.
// Dates and decimals follow the language's locale; what is stored never does.
namespace app_language {

enum class Language { english, german, dutch };

QList<Language> all();
// The language's name in that language, as a menu offers it: "English", "Deutsch", ...
QString nativeName(Language language);
// "en", "de", "nl": how the preferences keep the choice.
QString code(Language language);
std::optional<Language> fromCode(const QString& code);
QLocale locale(Language language);

Language current();
// Installs the language's texts and locale, with Qt's own texts in the language where the
// system has them. False, with the language before left in place, when the language's texts
// cannot be loaded.
bool apply(Language language);

} // namespace app_language
