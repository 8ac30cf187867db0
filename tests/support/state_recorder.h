#pragma once

#include "models/game_state.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// Journals a GameState's notifications ("changed", and "won" for a new match-won event,
// "won:none" when the slot is emptied) into a list that a FakeViewContext may share, so
// that a test sees dialogs and notifications in one order. An optional probe runs at each
// notification to capture the state the observers saw.
class StateRecorder {
public:
    StateRecorder(GameState& state, std::shared_ptr<QStringList> journal)
        : _journal(std::move(journal)) {
        QObject::connect(&state, &GameState::changed, &_receiver, [this] {
            _journal->append(QStringLiteral("changed"));
            if (probe) {
                probe();
            }
        });
        QObject::connect(
            &state.gameWonEvent(), &GameWonEventSlot::changed, &_receiver, [this, &state] {
                _journal->append(state.gameWonEvent().value() ? QStringLiteral("won")
                                                              : QStringLiteral("won:none"));
                if (probe) {
                    probe();
                }
            });
    }

    int count(const QString& entry) const { return static_cast<int>(_journal->count(entry)); }

    std::function<void()> probe;

private:
    std::shared_ptr<QStringList> _journal;
    QObject _receiver;
};
