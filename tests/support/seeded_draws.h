#pragma once

#include "models/random_source.h"

#include <QtGlobal>
#include <memory>
#include <random>
#include <utility>

// The computer's dice for long random runs, repeatable from one seed: every source draws on
// from the same generator, so that a run that broke a rule can be played again exactly.
class SeededDraws final : public RandomSource {
public:
    explicit SeededDraws(std::shared_ptr<std::mt19937_64> generator)
        : _generator(std::move(generator)) {}
    double nextDouble() override {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*_generator);
    }
    int bounded(int bound) override {
        return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(*_generator);
    }

private:
    std::shared_ptr<std::mt19937_64> _generator;
};

// A fresh source for every computer turn, all drawing from one generator of this seed.
inline RandomSourceFactory seededDice(quint64 seed) {
    auto generator = std::make_shared<std::mt19937_64>(seed);
    return [generator] { return std::make_unique<SeededDraws>(generator); };
}
