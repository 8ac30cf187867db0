/*
 * Keeps the language as a short code; a missing, non-text or unknown value reads back as English.
 */
#include "screens/language_setting.h"

#include <QSettings>

namespace {

const QString kLanguageKey = QStringLiteral("language");

} // namespace

app_language::Language readLanguage(const QSettings& settings) {
    const QVariant value = settings.value(kLanguageKey);
    if (value.typeId() != QMetaType::QString) {
        return app_language::Language::english;
    }
    return app_language::fromCode(value.toString()).value_or(app_language::Language::english);
}

bool writeLanguage(QSettings& settings, app_language::Language language) {
    settings.setValue(kLanguageKey, app_language::code(language));
    // Pushes the value out now, so that the status below tells about this write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
