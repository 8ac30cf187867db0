/*
 * Speaks through an engine that a separately loaded library creates on demand. Speaking and the
 * queries go through _engine(), which loads the library on first use, while the setters and stop()
 * never trigger loading. Settings made earlier are remembered and applied as soon as the engine
 * exists. Failures, whether from loading or reported later by the engine, meet in _fail().
 */
#include "screens/qt_speaker.h"

#include "app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

Q_LOGGING_CATEGORY(lcCaller, "quorlen.caller", QtCriticalMsg)

QtSpeaker::QtSpeaker(QObject* parent) : QtSpeaker(speechModulePath(), parent) {}

QtSpeaker::QtSpeaker(const QString& modulePath, QObject* parent)
    : Speaker(parent), _modulePath(modulePath) {}

QtSpeaker::~QtSpeaker() = default;

QString QtSpeaker::speechModulePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(app_info::speechModuleRelativePath());
}

SpeechEngine* QtSpeaker::_engine() {
    if (_loaded || _failed) {
        return _speech.get();
    }
    // Set before the attempt, so a load that fails isn't tried again; later calls just return the
    // null engine.
    _loaded = true;
    // Never unloaded: the engine's code and its threads live in the module until exit.
    QLibrary module(_modulePath);
    const auto create =
        reinterpret_cast<CreateSpeechEngine>(module.resolve(kCreateSpeechEngineSymbol));
    if (create == nullptr) {
        _fail(module.errorString());
        return nullptr;
    }
    // The speaker passes itself as the listener, which is how the engine's failures and finished
    // calls come back.
    _speech.reset(create(this));
    if (!_speech) {
        _fail(QStringLiteral("no speech engine is installed"));
        return nullptr;
    }
    // With a locale chosen, the voice travels along with it in one call; otherwise a voice is set
    // only if one was named.
    if (_locale) {
        _speech->setLocale(*_locale, _voice);
    } else if (!_voice.isEmpty()) {
        _speech->setVoice(_voice);
    }
    if (_volume) {
        _speech->setVolume(*_volume);
    }
    return _speech.get();
}

void QtSpeaker::_fail(const QString& reason) {
    // Only the first failure is logged and signalled, so unavailable() is emitted at most once.
    if (_failed) {
        return;
    }
    _failed = true;
    qCWarning(lcCaller) << "the caller cannot speak:" << reason;
    emit unavailable();
}

void QtSpeaker::speechFailed(const QString& reason) {
    _fail(reason);
}

void QtSpeaker::say(const QString& text) {
    // An engine that failed after loading is still held, so the pointer alone doesn't tell whether
    // it may speak.
    if (SpeechEngine* speech = _engine(); speech && !_failed) {
        speech->say(text);
    }
}

void QtSpeaker::stop() {
    // Nothing was ever said when nothing is loaded: stopping loads nothing.
    if (_speech && !_failed) {
        _speech->stop();
    }
}

QStringList QtSpeaker::voices() {
    SpeechEngine* speech = _engine();
    return speech ? speech->voices() : QStringList();
}

QString QtSpeaker::voice() {
    SpeechEngine* speech = _engine();
    return speech ? speech->voice() : QString();
}

void QtSpeaker::setVoice(const QString& name) {
    // Kept even when an engine exists, because a later setLocale passes the voice on again.
    _voice = name;
    if (!_speech) {
        return;
    }
    if (_locale) {
        _speech->setLocale(*_locale, name);
    } else {
        _speech->setVoice(name);
    }
}

QList<QLocale> QtSpeaker::locales() {
    SpeechEngine* speech = _engine();
    return speech ? speech->locales() : QList<QLocale>();
}

void QtSpeaker::setLocale(const QLocale& locale) {
    _locale = locale;
    if (_speech) {
        _speech->setLocale(locale, _voice);
    }
}

void QtSpeaker::setVolume(double volume) {
    _volume = volume;
    if (_speech) {
        _speech->setVolume(volume);
    }
}
