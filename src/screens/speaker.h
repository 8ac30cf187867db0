#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// What the caller speaks through: the system's speech engine, or a fake in tests.
class Speaker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts saying text and returns at once; whatever is still being said is cut short.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual QStringList voices() = 0;
    // The voice speaking now; empty until one is known.
    virtual QString voice() = 0;
    virtual void setVoice(const QString& name) = 0;
    // The locales the speaker has a voice for.
    virtual QList<QLocale> locales() = 0;
    // Speaks in a voice of locale's language from now on: the voice set by name when it
    // speaks that language, the engine's own voice for the language otherwise. A language
    // without a voice keeps the voice there is.
    virtual void setLocale(const QLocale& locale) = 0;
    // From 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;

signals:
    // Nothing can be said: no speech engine, or no audio device to say it on.
    void unavailable();
};
