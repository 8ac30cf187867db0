#pragma once

#include <functional>
#include <memory>

// The computer opponent's dice: a uniform real in [0, 1) and a uniform whole number
// below a bound. A fresh source is made for every computer turn.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double nextDouble() = 0;
    virtual int bounded(int bound) = 0;
};

using RandomSourceFactory = std::function<std::unique_ptr<RandomSource>()>;

// A source seeded by the system, not by the application.
std::unique_ptr<RandomSource> makeSystemRandomSource();
