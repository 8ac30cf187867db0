#pragma once

#include "models/caller_words.h"
#include "screens/speaker.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class GameState;

// The match caller: says each turn's total as a caller at the oche does ("One hundred and
// eighty!", "No score"), what the player to throw next requires when a checkout is on
// ("Anna, you require thirty-two") and each game shot. It follows the match through the
// state's signals and speaks through a Speaker.
//
// A call is made once the turn is booked and drawn: it is queued behind the repaint and
// never holds the board. A new call cuts short one not yet finished. After an undo only what
// holds now is said, never the taken-back turn again; after a correction, what holds now too,
// with the game shot when the corrected turn finished a leg. Off until switched on; while off it
// asks nothing of its speaker, so that nothing of the speech engine is loaded.
//
// It speaks the language it is given when its speaker has a voice for it, English otherwise.
class Caller : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultVolume = 100;

    Caller(GameState& state, std::unique_ptr<Speaker> speaker, QObject* parent = nullptr);
    ~Caller() override;

    bool isOn() const { return _on; }
    void setOn(bool on);
    // The speaker's voices; asks the speaker only while the caller is on.
    QStringList voices() const;
    // The voice chosen; empty for the speaker's own.
    QString voice() const { return _voice; }
    void setVoice(const QString& name);
    // In percent, 0 to 100.
    int volume() const { return _volume; }
    void setVolume(int percent);

    // The language to call in, as a locale: English, German or Dutch. Another language is
    // called in English.
    void setLanguage(const QLocale& locale);

    Speaker& speaker() const { return *_speaker; }
    // Speaks through speaker from now on (a test's fake, for one).
    void setSpeaker(std::unique_ptr<Speaker> speaker);

protected:
    bool event(QEvent* event) override;

signals:
    // A line for the screen's notice: the caller cannot speak.
    void noticeRequested(const QString& text);

private:
    void _onTurnBooked(int playerIndex, qint64 total, bool bust);
    void _onBustShown(int playerIndex);
    void _onGameWon();
    // Drops what was queued and cuts short what is being said; the new call, if any, follows.
    void _retract();
    // Queues a call: the total of the turn (none when it is not called), then what the player
    // to throw requires.
    void _queue(std::optional<qint64> turnTotal);
    void _speakQueued();
    void _onUnavailable();
    void _handOverChoices();
    // The language the calls are made in now: the one set when the speaker has a voice for
    // it, else English. Asks the speaker only while the caller is on.
    CallLanguage _spokenLanguage();
    // After a correction: the game shot it made, if it finished a leg, a set or the match.
    QString _correctedFinish(CallLanguage language) const;

    GameState& _state;
    std::unique_ptr<Speaker> _speaker;
    bool _on = false;
    bool _silenced = false; // the speaker said it cannot speak since the caller was switched on
    QString _voice;
    int _volume = kDefaultVolume;
    QLocale _language{QLocale::English, QLocale::UnitedStates};
    // The language the speaker was last set to; none until the caller speaks after a change.
    std::optional<CallLanguage> _spoken;

    bool _queued = false;
    std::optional<qint64> _turnTotal;
    int _bustCalledFor = -1; // the player whose bust was called as it was shown
    bool _finishPending = false;
    qint64 _finishLegNumber = 0;
    bool _finishWinsSet = false;
    bool _finishWinsMatch = false;
    bool _corrected = false; // the queued call follows a correction
};
