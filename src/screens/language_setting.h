#pragma once

#include "screens/app_language.h"

class QSettings;

// The language chosen, kept between runs as "en", "de" or "nl". English when none was chosen
// or what is kept is not one of those: never the system's language.
app_language::Language readLanguage(const QSettings& settings);
// Keeps the choice; false when the store refused the write.
bool writeLanguage(QSettings& settings, app_language::Language language);
