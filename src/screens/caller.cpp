#include "screens/caller.h"

#include "models/caller_words.h"
#include "models/game_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

namespace {

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

std::optional<CallLanguage> callLanguageOf(QLocale::Language language) {
    switch (language) {
    case QLocale::English:
        return CallLanguage::english;
    case QLocale::German:
        return CallLanguage::german;
    case QLocale::Dutch:
        return CallLanguage::dutch;
    default:
        return std::nullopt;
    }
}

QLocale localeOf(CallLanguage language) {
    switch (language) {
    case CallLanguage::german:
        return QLocale(QLocale::German, QLocale::Germany);
    case CallLanguage::dutch:
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    case CallLanguage::english:
        break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

Caller::Caller(GameState& state, std::unique_ptr<Speaker> speaker, QObject* parent)
    : QObject(parent), _state(state) {
    connect(&_state, &GameState::turnBooked, this, &Caller::_onTurnBooked);
    connect(&_state, &GameState::bustShown, this,
            [this](int playerIndex, qint64) { _onBustShown(playerIndex); });
    connect(&_state, &GameState::turnUndone, this, [this] {
        if (_on) {
            _retract();
            _queue({});
        }
    });
    // A leg continued at once after its game shot leaves that call queued; it says what the
    // next leg's starter requires when it is made.
    connect(&_state, &GameState::legContinued, this, [this] {
        if (_on && !_queued) {
            _queue({});
        }
    });
    connect(&_state, &GameState::matchStarted, this, &Caller::_retract);
    // A past turn put right: what was said of the match before no longer holds.
    connect(&_state, &GameState::turnCorrected, this, [this] {
        if (_on) {
            _retract();
            _queue({});
            _corrected = true;
        }
    });
    connect(&_state.gameWonEvent(), &GameWonEventSlot::changed, this, &Caller::_onGameWon);
    setSpeaker(std::move(speaker));
}

Caller::~Caller() = default;

void Caller::setSpeaker(std::unique_ptr<Speaker> speaker) {
    _speaker = std::move(speaker);
    _spoken.reset();
    connect(_speaker.get(), &Speaker::unavailable, this, &Caller::_onUnavailable);
    if (_on) {
        _handOverChoices();
    }
}

void Caller::_handOverChoices() {
    _speaker->setVolume(_volume / 100.0);
    if (!_voice.isEmpty()) {
        _speaker->setVoice(_voice);
    }
}

void Caller::setOn(bool on) {
    if (_on == on) {
        return;
    }
    _on = on;
    if (on) {
        // Handed over now rather than when chosen, so that a caller left off asks nothing of
        // the speaker.
        _handOverChoices();
    } else {
        _retract();
    }
}

QStringList Caller::voices() const {
    return _on ? _speaker->voices() : QStringList();
}

void Caller::setLanguage(const QLocale& locale) {
    if (locale == _language) {
        return;
    }
    _language = locale;
    _spoken.reset();
}

CallLanguage Caller::_spokenLanguage() {
    if (_spoken || !_on) {
        return _spoken.value_or(CallLanguage::english);
    }
    const CallLanguage wanted =
        callLanguageOf(_language.language()).value_or(CallLanguage::english);
    CallLanguage spoken = CallLanguage::english;
    if (wanted != CallLanguage::english) {
        const QList<QLocale> voices = _speaker->locales();
        const bool hasVoice =
            std::any_of(voices.cbegin(), voices.cend(), [this](const QLocale& voice) {
                return voice.language() == _language.language();
            });
        if (hasVoice) {
            spoken = wanted;
        }
    }
    // Told every time: the engine's own voice may speak the system's language.
    _speaker->setLocale(spoken == wanted ? _language : localeOf(spoken));
    _spoken = spoken;
    return spoken;
}

void Caller::setVoice(const QString& name) {
    _voice = name;
    if (_on && !name.isEmpty()) {
        _speaker->setVoice(name);
    }
}

void Caller::setVolume(int percent) {
    _volume = std::clamp(percent, 0, 100);
    if (_on) {
        _speaker->setVolume(_volume / 100.0);
    }
}

void Caller::_onTurnBooked(int playerIndex, qint64 total, bool bust) {
    if (!_on) {
        return;
    }
    if (bust) {
        // A person's bust was called as its notice went up; only what follows is left to say.
        _queue(_bustCalledFor == playerIndex ? std::nullopt : std::optional<qint64>(0));
        _bustCalledFor = -1;
        return;
    }
    const Player& thrower = _state.player(playerIndex);
    if (thrower.score != 0) {
        _queue(total);
        return;
    }
    // The leg is won; whether the match is too is known once the state has posted its event,
    // before the queued call is made.
    _queue({});
    _finishPending = true;
    _finishLegNumber = _state.player1().legsWon + _state.player2().legsWon + 1;
    _finishWinsSet = _state.targetSets() > 0 && thrower.legsWon + 1 >= _state.targetLegs();
    _finishWinsMatch = false;
}

void Caller::_onBustShown(int playerIndex) {
    if (!_on) {
        return;
    }
    _bustCalledFor = playerIndex;
    _queue(0);
}

void Caller::_onGameWon() {
    if (_finishPending && _state.gameWonEvent().value()) {
        _finishWinsMatch = true;
    }
}

void Caller::_retract() {
    _queued = false;
    _turnTotal.reset();
    _finishPending = false;
    _bustCalledFor = -1;
    if (_on && !_silenced) {
        _speaker->stop();
    }
}

void Caller::_queue(std::optional<qint64> turnTotal) {
    _turnTotal = turnTotal;
    _finishPending = false;
    _corrected = false;
    if (_queued) {
        return;
    }
    _queued = true;
    // Posted below the low priority of the window's update request, which the state's change
    // notification posts right after this: the board is painted before the speech engine is
    // asked for anything. A zero timer could run before that paint.
    QCoreApplication::postEvent(this, new QEvent(kCallEvent), Qt::LowEventPriority - 1);
}

bool Caller::event(QEvent* event) {
    if (event->type() == kCallEvent) {
        _speakQueued();
        return true;
    }
    return QObject::event(event);
}

void Caller::_speakQueued() {
    if (!_queued) {
        return;
    }
    _queued = false;
    if (!_on || _silenced) {
        return;
    }
    // The language is settled here, after the repaint: asking the speaker for its voices may
    // load the speech engine.
    const CallLanguage language = _spokenLanguage();
    QString call = _turnTotal ? turnCall(*_turnTotal, language) : QString();
    if (std::exchange(_corrected, false)) {
        call = _correctedFinish(language);
    } else if (_finishPending) {
        const GameShot shot = _finishWinsMatch ? GameShot::match
                              : _finishWinsSet ? GameShot::set
                                               : GameShot::leg;
        call = gameShotCall(shot, _finishLegNumber, language);
    }
    _turnTotal.reset();
    _finishPending = false;
    // Once the turn has passed and nothing waits on a notice, the player to throw is known.
    if (!_state.isGameOver() && !_state.isTurnPending()) {
        const Player& next = _state.player(_state.currentPlayerIndex());
        call = joinCalls(call, requireCall(next.name, next.score, language));
    }
    if (!call.isEmpty()) {
        _speaker->say(call);
    }
}

QString Caller::_correctedFinish(CallLanguage language) const {
    if (_state.isGameOver()) {
        return gameShotCall(GameShot::match, 0, language);
    }
    if (!_state.isTurnPending()) {
        return {};
    }
    // The correction finished a leg whose notice is open again: its winner is still to throw.
    const Player& winner = _state.player(_state.currentPlayerIndex());
    if (winner.score != 0) {
        return {};
    }
    const bool wonSet = _state.targetSets() > 0 && winner.legsWon >= _state.targetLegs();
    return gameShotCall(wonSet ? GameShot::set : GameShot::leg,
                        _state.player1().legsWon + _state.player2().legsWon, language);
}

void Caller::_onUnavailable() {
    if (_silenced) {
        return;
    }
    _silenced = true;
    _queued = false;
    emit noticeRequested(tr("The caller is not available."));
}
