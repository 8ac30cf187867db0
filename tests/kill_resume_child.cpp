// The application as a child process for the kill-and-resume test, on the offscreen display.
//
//   kill_resume_child play <history file> <seed> [<lines>]
//       plays a random match given by the seed through the screen, with the match kept in
//       the history file; after every change that the history has booked it prints one line,
//       "S <digest>", and stops after <lines> lines when that is given.
//   kill_resume_child resume <history file>
//       starts as the application does, answers "Resume" and prints the digest it shows.
//
// The player acts only while nothing is pending (no bust pause, no computer to throw), so the
// same seed plays the same match whatever the machine's speed. Now and then a past turn is
// put right: any turn of the match, or the winning turn from its notice or "Match Over!".

#include "screens/game_screen.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

using screen_harness::Harness;
using namespace std::chrono_literals;

namespace {

// The computer's dice, drawn from a generator seeded by the test.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint32 seed) : _generator(seed) {}
    double nextDouble() override { return _generator.generateDouble(); }
    int bounded(int bound) override { return int(_generator.bounded(quint32(bound))); }

private:
    QRandomGenerator _generator;
};

bool legNoticeOpen(const Harness& h) {
    QWidget* panel = h.dialog();
    return panel && panel->objectName() == QStringLiteral("leg_winner_dialog");
}

bool bustNoticeOpen(const Harness& h) {
    QWidget* panel = h.dialog();
    return panel && panel->objectName() == QStringLiteral("bust_dialog");
}

QString shown(const Harness& h) {
    QString digest = matchDigest(*h.game);
    digest.replace(QLatin1Char('\n'), QLatin1Char('\t'));
    return digest + QStringLiteral("\tlegNotice=%1").arg(legNoticeOpen(h));
}

class Printer {
public:
    Printer(Harness& h, qint64 limit) : _h(h), _limit(limit) {}
    // A bust waiting for its pause is not booked yet: what shows then is not printed.
    void print() {
        if (bustNoticeOpen(_h)) {
            return;
        }
        const QString line = shown(_h);
        if (line == _last) {
            return;
        }
        _last = line;
        std::printf("S %s\n", line.toUtf8().constData());
        std::fflush(stdout);
        if (_limit > 0 && ++_count >= _limit) {
            std::_Exit(0);
        }
    }

private:
    Harness& _h;
    qint64 _limit;
    qint64 _count = 0;
    QString _last;
};

// Keys the right total of the turn being corrected: often the score the player had before
// it, which finishes the leg there, otherwise any total.
void keyCorrection(Harness& h, QRandomGenerator& dice) {
    const auto [player, turn] = *h.app->gameScreen()->correctedTurn();
    const GameState& game = *h.game;
    const QList<TurnRecord>& turns = game.matchTurns(player);
    qint64 total = dice.bounded(181u);
    qint64 before = game.player(player).score;
    bool inPlay = !game.isGameOver();
    for (int i = turn; i < turns.size() && inPlay; ++i) {
        inPlay = turns[i].legNumber == turns[turn].legNumber && !turns[i].wonLeg;
        before += turns[i].bust ? 0 : turns[i].total;
    }
    if (inPlay && before <= GameState::kMaxTurnTotal && dice.bounded(3u) == 0) {
        total = before;
    }
    h.keyIn(QString::number(total));
    h.click(h.enterButton());
}

// One action of the player, when nothing is pending.
void act(Harness& h, QRandomGenerator& dice, QPointer<QWidget>& decided) {
    GameState& game = *h.game;
    GameScreen* screen = h.app->gameScreen();
    if (h.dialogName() == QStringLiteral("remove_turns_dialog")) {
        const bool remove = dice.bounded(4u) != 0;
        h.clickDialogButton(remove ? QStringLiteral("remove_turns_confirm_button")
                                   : QStringLiteral("remove_turns_back_button"));
        if (!remove) {
            screen->leaveCorrection();
        }
        return;
    }
    if (screen->isCorrecting() && !h.dialog()) {
        keyCorrection(h, dice);
        return;
    }
    // The notice and "Match Over!" decide once each whether their winning turn is put right.
    if (h.dialog() && h.dialog() != decided &&
        (legNoticeOpen(h) || h.dialogName() == QStringLiteral("match_over_dialog"))) {
        decided = h.dialog();
        if (dice.bounded(100u) < 15) {
            h.clickDialogButton(legNoticeOpen(h) ? QStringLiteral("leg_winner_correct_button")
                                                 : QStringLiteral("match_over_correct_button"));
            return;
        }
    }
    if (legNoticeOpen(h)) {
        h.clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        return;
    }
    if (h.dialog() || game.isTurnPending() || game.isGameOver() ||
        (game.isBotGame() && game.currentPlayerIndex() == 1)) {
        return;
    }
    const quint32 roll = dice.bounded(100u);
    if (roll >= 95) {
        // A past turn put right (keyed on the next action).
        const int player = int(dice.bounded(2u));
        const qsizetype turns = game.matchTurns(player).size();
        if (turns > 0) {
            screen->beginCorrection(player, int(dice.bounded(quint32(turns))));
        }
    } else if (roll < 8) {
        h.click(h.undoButton());
    } else if (roll < 11) {
        if (game.isBotGame()) {
            h.click(h.find<QWidget>(QStringLiteral("toggle_bot_button")));
        } else {
            game.toggleBot(h.app->gameScreen(), true, kAllBotModes[dice.bounded(5u)]);
        }
    } else if (roll < 13) {
        h.choose(game.throwRule() == ThrowRule::alternate ? QStringLiteral("throw_rule_quorlen")
                                                          : QStringLiteral("throw_rule_alternate"));
    } else if (roll < 15) {
        auto* field = h.card(0)->findChild<QLineEdit*>(QStringLiteral("player_name_field"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Ann %1").arg(dice.bounded(100u)));
        QTest::keyClick(field, Qt::Key_Return);
        h.app->gameScreen()->setFocus();
    } else {
        const qint64 left = game.player(game.currentPlayerIndex()).score;
        qint64 total = 0;
        if (roll < 45 && left <= 170) {
            total = left; // a finish (or a bust from a no-checkout total)
        } else if (roll < 55) {
            total = dice.bounded(181u);
        } else {
            total = 20 + dice.bounded(81u);
        }
        h.enterScore(QString::number(total));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MyApp::setUpApplication();
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        return 2;
    }
    const bool play = args[1] == QStringLiteral("play");
    const QString path = args[2];

    Harness h;
    h.game->setBustPause(2ms);
    h.game->setBotPause(2ms);
    if (!h.exposed) {
        return 3;
    }
    if (!play) {
        if (!h.app->openMatchHistory(path) || !h.dialog() ||
            h.dialog()->objectName() != QStringLiteral("resume_dialog")) {
            std::printf("no resume offered\n");
            return 4;
        }
        h.clickDialogButton(QStringLiteral("resume_button"));
        std::printf("S %s\n", shown(h).toUtf8().constData());
        return 0;
    }

    const quint32 seed = args.value(3).toUInt();
    auto botDice = std::make_shared<QRandomGenerator>(seed ^ 0x9e3779b9u);
    h.game->setRandomSourceFactory(
        [botDice] { return std::make_unique<SeededRandom>(botDice->generate()); });
    QRandomGenerator dice(seed);
    Printer printer(h, args.value(4).toLongLong());
    if (!h.app->openMatchHistory(path)) {
        return 5;
    }
    // The format of the match, chosen through the menus.
    static const char* const kTypes[] = {"game_type_game101", "game_type_game301",
                                         "game_type_game501"};
    static const char* const kFormats[] = {"match_format_continuous", "match_format_bestOf3Sets",
                                           "match_format_firstTo5Legs"};
    h.choose(QString::fromLatin1(kTypes[dice.bounded(3u)]));
    h.choose(QString::fromLatin1(kFormats[dice.bounded(3u)]));
    QObject::connect(h.game, &GameState::changed, [&printer] { printer.print(); });
    // The leg-winner notice shows a booked turn as it opens; a notice that closes shows
    // nothing booked yet (continuing the match comes after it).
    QObject::connect(h.stack, &PageStack::layersChanged, [&h, &printer] {
        if (legNoticeOpen(h)) {
            printer.print();
        }
    });
    printer.print();

    QTimer driver;
    QPointer<QWidget> decided;
    QObject::connect(&driver, &QTimer::timeout, [&h, &dice, &decided] { act(h, dice, decided); });
    driver.start(1);
    return QApplication::exec();
}
