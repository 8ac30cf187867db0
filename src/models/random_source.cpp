/*
 * Each source handed out owns its own Qt generator, seeded when the source is made, so no two
 * share a sequence.
 */
#include "models/random_source.h"

#include <QRandomGenerator>

namespace {

class SystemRandomSource final : public RandomSource {
public:
    double nextDouble() override { return _generator.generateDouble(); }
    // Qt's generator needs a positive bound; 0 or less gives 0 without a draw.
    int bounded(int bound) override { return bound > 0 ? _generator.bounded(bound) : 0; }

private:
    QRandomGenerator _generator = QRandomGenerator::securelySeeded();
};

} // namespace

std::unique_ptr<RandomSource> makeSystemRandomSource() {
    return std::make_unique<SystemRandomSource>();
}
