#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The boundary between the application and its speech module, a shared library loaded only
// when the caller is first switched on, so that a scorer that never speaks never loads the
// speech libraries. Plain abstract classes, no signals: the two sides are built as separate
// binaries and share nothing but this header.
class SpeechEngine {
public:
    // Told by the engine when it cannot speak; called on the thread that made the engine.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void speechFailed(const QString& reason) = 0;
        // A call was said to its end, or cut short.
        virtual void speechFinished() = 0;
    };

    virtual ~SpeechEngine() = default;

    // Starts saying text, cutting short whatever is still being said; returns at once.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual QStringList voices() const = 0;
    virtual QString voice() const = 0;
    // A name from voices(); an unknown name keeps the voice there is.
    virtual void setVoice(const QString& name) = 0;
    // The locales the engine has voices for.
    virtual QList<QLocale> locales() const = 0;
    // A voice of locale's language: preferredVoice when it speaks that language, the engine's
    // own voice for it otherwise; a language without a voice keeps the voice there is.
    virtual void setLocale(const QLocale& locale, const QString& preferredVoice) = 0;
    // From 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;
};

// The one function the module exports: makes an engine that reports to listener, or null when
// the system has no speech engine at all.
using CreateSpeechEngine = SpeechEngine* (*)(SpeechEngine::Listener* listener);
inline constexpr char kCreateSpeechEngineSymbol[] = "quorlen_create_speech_engine";
