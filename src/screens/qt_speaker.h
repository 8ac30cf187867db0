#pragma once

#include "screens/speaker.h"
#include "speech/speech_engine.h"

#include <QLoggingCategory>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcCaller)

// The system's speech engine, through the speech module. The module and Qt TextToSpeech with
// it are loaded at the first thing asked of the speaker, never before; without the module or
// an engine the speaker reports itself unavailable and stays silent.
class QtSpeaker : public Speaker, private SpeechEngine::Listener {
    Q_OBJECT
public:
    // The module installed beside the application (see speechModulePath).
    explicit QtSpeaker(QObject* parent = nullptr);
    QtSpeaker(const QString& modulePath, QObject* parent = nullptr);
    ~QtSpeaker() override;

    // Where the application's speech module lies, relative to the running executable.
    static QString speechModulePath();

    void say(const QString& text) override;
    void stop() override;
    QStringList voices() override;
    QString voice() override;
    void setVoice(const QString& name) override;
    QList<QLocale> locales() override;
    void setLocale(const QLocale& locale) override;
    void setVolume(double volume) override;

    // Whether the module has been loaded (so far).
    bool isLoaded() const { return _loaded; }
    // How many calls the engine has said to their end or cut short.
    int finishedCalls() const { return _finishedCalls; }

private:
    SpeechEngine* _engine();
    void _fail(const QString& reason);
    void speechFailed(const QString& reason) override;
    void speechFinished() override { ++_finishedCalls; }

    QString _modulePath;
    bool _loaded = false;
    bool _failed = false;
    std::unique_ptr<SpeechEngine> _speech;
    QString _voice;
    std::optional<QLocale> _locale;
    std::optional<double> _volume;
    int _finishedCalls = 0;
};
