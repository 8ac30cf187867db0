#pragma once

#include "models/random_source.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

// The computer's dice with every draw fixed by the test, in one of two ways:
// - the same real number every time, and 0 for every whole number (with 0.0 the computer
//   takes every finish it tries and otherwise scores 0.8 times its base; a beginner at 0.5
//   scores 47 a turn and never checks out);
// - a script of real and whole numbers handed out in order. Each draw is journalled: 'd' for
//   a real number, 'i' for a whole number, and '!' after it for a draw beyond the script (or
//   a scripted whole number not below the bound), which gives 0.
class FixedDraws final : public RandomSource {
public:
    explicit FixedDraws(double every) : _every(every) {}
    FixedDraws(QList<double> reals, QList<int> wholes, std::shared_ptr<QString> log)
        : _reals(std::move(reals)), _wholes(std::move(wholes)), _log(std::move(log)) {}

    double nextDouble() override {
        if (_every) {
            return *_every;
        }
        _log->append(QLatin1Char('d'));
        if (_reals.isEmpty()) {
            _log->append(QLatin1Char('!'));
            return 0.0;
        }
        return _reals.takeFirst();
    }
    int bounded(int bound) override {
        if (_every) {
            return 0;
        }
        _log->append(QLatin1Char('i'));
        if (_wholes.isEmpty() || _wholes.first() >= bound) {
            _log->append(QLatin1Char('!'));
            return 0;
        }
        return _wholes.takeFirst();
    }

private:
    std::optional<double> _every;
    QList<double> _reals;
    QList<int> _wholes;
    std::shared_ptr<QString> _log = std::make_shared<QString>();
};

// Every computer turn draws `every` (see FixedDraws).
inline RandomSourceFactory fixedDice(double every) {
    return [every] { return std::make_unique<FixedDraws>(every); };
}

// Hands out one scripted source per computer turn, in the order the turns were scripted.
// The journal separates the turns with '|'; a source asked for beyond the script draws '!'.
class ScriptedRandomFactory {
public:
    struct Turn {
        QList<double> reals;
        QList<int> wholes;
    };

    void addTurn(QList<double> reals, QList<int> wholes = {}) {
        _turns.append(Turn{std::move(reals), std::move(wholes)});
    }

    RandomSourceFactory factory() {
        return [this]() -> std::unique_ptr<RandomSource> {
            if (_made > 0) {
                _log->append(QLatin1Char('|'));
            }
            ++_made;
            Turn turn = _turns.isEmpty() ? Turn{} : _turns.takeFirst();
            return std::make_unique<FixedDraws>(std::move(turn.reals), std::move(turn.wholes),
                                                _log);
        };
    }

    int sourcesMade() const { return _made; }
    QString log() const { return *_log; }

private:
    QList<Turn> _turns;
    int _made = 0;
    std::shared_ptr<QString> _log = std::make_shared<QString>();
};
