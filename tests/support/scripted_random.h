#pragma once

#include "models/random_source.h"

#include <QList>
#include <QString>
#include <memory>

// Dice for the computer opponent that give the draws a test scripted, and journal each
// draw: 'd' for a real number, 'i' for a whole number, '!' for a draw beyond the script.
class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource(QList<double> doubles, QList<int> wholes, std::shared_ptr<QString> log)
        : _doubles(std::move(doubles)), _wholes(std::move(wholes)), _log(std::move(log)) {}

    double nextDouble() override {
        _log->append(QLatin1Char('d'));
        if (_doubles.isEmpty()) {
            _log->append(QLatin1Char('!'));
            return 0.0;
        }
        return _doubles.takeFirst();
    }
    int bounded(int bound) override {
        _log->append(QLatin1Char('i'));
        if (_wholes.isEmpty() || _wholes.first() >= bound) {
            _log->append(QLatin1Char('!'));
            return 0;
        }
        return _wholes.takeFirst();
    }

private:
    QList<double> _doubles;
    QList<int> _wholes;
    std::shared_ptr<QString> _log;
};

// Hands out one scripted source per computer turn, in the order the turns were scripted.
// The journal separates the turns with '|'; a source asked for beyond the script draws '!'.
class ScriptedRandomFactory {
public:
    struct Turn {
        QList<double> doubles;
        QList<int> wholes;
    };

    void addTurn(QList<double> doubles, QList<int> wholes = {}) {
        _turns.append(Turn{std::move(doubles), std::move(wholes)});
    }

    RandomSourceFactory factory() {
        return [this]() -> std::unique_ptr<RandomSource> {
            if (_made > 0) {
                _log->append(QLatin1Char('|'));
            }
            ++_made;
            Turn turn = _turns.isEmpty() ? Turn{} : _turns.takeFirst();
            return std::make_unique<ScriptedRandomSource>(std::move(turn.doubles),
                                                          std::move(turn.wholes), _log);
        };
    }

    int sourcesMade() const { return _made; }
    QString log() const { return *_log; }

private:
    QList<Turn> _turns;
    int _made = 0;
    std::shared_ptr<QString> _log = std::make_shared<QString>();
};
