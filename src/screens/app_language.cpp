/*
 * Switches the running application between its languages by swapping two translators, one for the
 * application's texts and one for Qt's, together with the default locale. The chosen language and
 * both translators are kept in file-level variables, so there is one language for the whole
 * process. Before the first successful apply(), current() already answers English, but no locale
 * has been set from here.
 */
#include "screens/app_language.h"

#include "models/display_locale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <memory>

namespace app_language {

namespace {

Language g_current = Language::english;
// The application object is the translators' parent and may delete them at exit; a QPointer then
// reads null instead of dangling.
QPointer<QTranslator> g_translator;
// Qt's own texts: the file dialog's buttons, a text field's context menu.
QPointer<QTranslator> g_qtTranslator;

// Takes the old translator out before deleting it, which also clears the QPointer. With a null
// next nothing is installed, which is how English returns to the texts in the code.
void replace(QPointer<QTranslator>& installed, std::unique_ptr<QTranslator> next) {
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // Installing or removing a translator posts the language change to every window.
    if (next) {
        installed = next.release();
        QCoreApplication::installTranslator(installed);
    }
}

} // namespace

QList<Language> all() {
    return {Language::english, Language::german, Language::dutch};
}

QString nativeName(Language language) {
    switch (language) {
    case Language::english:
        return QStringLiteral("English");
    case Language::german:
        return QStringLiteral("Deutsch");
    case Language::dutch:
        return QStringLiteral("Nederlands");
    }
    return {};
}

QString code(Language language) {
    switch (language) {
    case Language::english:
        return QStringLiteral("en");
    case Language::german:
        return QStringLiteral("de");
    case Language::dutch:
        return QStringLiteral("nl");
    }
    return {};
}

// The match is exact and case-sensitive: "de" gives German, while "DE" or an empty text gives
// nullopt.
std::optional<Language> fromCode(const QString& text) {
    for (Language language : all()) {
        if (code(language) == text) {
            return language;
        }
    }
    return std::nullopt;
}

QLocale locale(Language language) {
    QLocale result;
    switch (language) {
    case Language::english:
        result = QLocale(QLocale::English, QLocale::UnitedStates);
        break;
    case Language::german:
        result = QLocale(QLocale::German, QLocale::Germany);
        break;
    case Language::dutch:
        result = QLocale(QLocale::Dutch, QLocale::Netherlands);
        break;
    }
    return result;
}

Language current() {
    return g_current;
}

bool apply(Language language) {
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
    if (language != Language::english) {
        // Loading comes before any change to shared state, so returning false here leaves the old
        // language fully in place. English has no file to load and cannot fail.
        translator = std::make_unique<QTranslator>(qApp);
        if (!translator->load(QStringLiteral(":/i18n/quorlen_%1.qm").arg(code(language)))) {
            return false;
        }
        // Without Qt's own translations installed, its few texts stay English.
        qtTranslator = std::make_unique<QTranslator>(qApp);
        if (!qtTranslator->load(QStringLiteral("qtbase_") + code(language),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qtTranslator.reset();
        }
    }
    // The locale first, so that views rebuilding their texts on the language change find
    // the new one in place.
    const QLocale newLocale = locale(language);
    display_locale::set(newLocale);
    QLocale::setDefault(newLocale);
    // Only top-level windows are set; child widgets take over the locale from their parents unless
    // they have one of their own.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->setLocale(newLocale);
    }
    // Qt searches the translator installed last first, so the application's texts take precedence
    // over Qt's.
    replace(g_qtTranslator, std::move(qtTranslator));
    replace(g_translator, std::move(translator));
    g_current = language;
    return true;
}

} // namespace app_language
