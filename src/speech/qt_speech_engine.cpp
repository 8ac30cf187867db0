// The speech module: Qt TextToSpeech behind the SpeechEngine boundary. Built as a shared
// library of its own and loaded at run time (see screens/qt_speaker.cpp).
#include "speech/speech_engine.h"

#include <QTextToSpeech>
#include <QVoice>
#include <memory>
#include <optional>

namespace {

// Flite speaks offline with no daemon; any other engine the system has is the fallback.
const QString kPreferredEngine = QStringLiteral("flite");

class QtSpeechEngine final : public SpeechEngine {
public:
    QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech, Listener* listener)
        : _speech(std::move(speech)), _listener(listener) {
        QObject::connect(_speech.get(), &QTextToSpeech::errorOccurred, _speech.get(),
                         [this](QTextToSpeech::ErrorReason, const QString& reason) {
                             _listener->speechFailed(reason);
                         });
        QObject::connect(_speech.get(), &QTextToSpeech::stateChanged, _speech.get(),
                         [this](QTextToSpeech::State state) {
                             if (_speaking && state == QTextToSpeech::Ready) {
                                 _listener->speechFinished();
                             }
                             _speaking = state == QTextToSpeech::Speaking;
                         });
    }

    void say(const QString& text) override {
        if (_speech->state() == QTextToSpeech::Speaking) {
            _speech->stop(QTextToSpeech::BoundaryHint::Immediate);
        }
        _speech->say(text);
    }
    void stop() override { _speech->stop(QTextToSpeech::BoundaryHint::Immediate); }

    QStringList voices() const override {
        QStringList names;
        const QList<QVoice> all = _speech->availableVoices();
        for (const QVoice& voice : all) {
            names.append(voice.name());
        }
        return names;
    }
    QString voice() const override { return _speech->voice().name(); }
    void setVoice(const QString& name) override {
        const QList<QVoice> all = _speech->availableVoices();
        for (const QVoice& voice : all) {
            if (voice.name() == name) {
                _speech->setVoice(voice);
                return;
            }
        }
    }
    QList<QLocale> locales() const override { return _speech->availableLocales(); }
    void setLocale(const QLocale& locale, const QString& preferredVoice) override {
        const QVoice current = _speech->voice();
        if (current.locale().language() == locale.language() &&
            (preferredVoice.isEmpty() || current.name() == preferredVoice)) {
            return;
        }
        // The locale itself when offered, else another country's of the same language.
        std::optional<QLocale> chosen;
        const QList<QLocale> offered = _speech->availableLocales();
        for (const QLocale& candidate : offered) {
            if (candidate == locale) {
                chosen = candidate;
                break;
            }
            if (!chosen && candidate.language() == locale.language()) {
                chosen = candidate;
            }
        }
        if (!chosen) {
            return;
        }
        if (_speech->locale() != *chosen) {
            // The engine picks its own voice for the locale.
            _speech->setLocale(*chosen);
        }
        // The voices listed are the current locale's: the preferred one is found among them
        // only when it speaks the language.
        if (!preferredVoice.isEmpty()) {
            setVoice(preferredVoice);
        }
    }
    void setVolume(double volume) override { _speech->setVolume(volume); }

private:
    std::unique_ptr<QTextToSpeech> _speech;
    Listener* _listener;
    bool _speaking = false;
};

} // namespace

extern "C" Q_DECL_EXPORT SpeechEngine*
quorlen_create_speech_engine(SpeechEngine::Listener* listener) {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) {
        return nullptr;
    }
    const QString engine = engines.contains(kPreferredEngine) ? kPreferredEngine : engines.first();
    auto speech = std::make_unique<QTextToSpeech>(engine);
    if (speech->state() == QTextToSpeech::Error) {
        return nullptr;
    }
    return new QtSpeechEngine(std::move(speech), listener);
}

// The exported function has the type the application loads it as.
[[maybe_unused]] static constexpr CreateSpeechEngine kExportedAs = &quorlen_create_speech_engine;
