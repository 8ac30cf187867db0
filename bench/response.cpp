// Time from a key event to the end of painting, for a keypad digit (only the entry display
// should repaint) and for a submitted turn of 0 (both cards and the entry), the turn once with
// the players' lists of turns folded and once with them shown, and for a turn that scores (45
// in a 1001 match, lists shown: scores, averages and every list change). Prints median and p99
// over 1,000 repetitions of each, and which widgets one event repainted (also for the first
// digit of a total, which replaces the "Enter Score" prompt). With --history the match is
// kept in a match history in a temporary folder, as the application keeps it. With
// --room-board the scoreboard for the room is open on a second screen, which must be there.
// With --caller the caller is on and calls every turn to a speaker that only counts the calls.
// Under callgrind (--collect-atstart=no) each timed section is collected on its own and dumped
// with its name, so that its instructions per repetition read from one file each.
#include "models/game_state.h"
#include "screens/caller.h"
#include "screens/game_screen.h"
#include "screens/my_app.h"
#include "screens/room_board.h"
#include "screens/room_board_keeper.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label)
#endif

namespace {

// Counts paint events by widget while armed.
class PaintWatch : public QObject {
public:
    bool armed = false;
    QSet<QString> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (armed && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = watched->objectName();
            painted.insert(name.isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                          : name);
        }
        return false;
    }
};

// A speaker that keeps nothing but the number of calls: the caller's own cost, without an
// engine's.
class CountingSpeaker : public Speaker {
public:
    int calls = 0;
    void say(const QString&) override { ++calls; }
    void stop() override {}
    QStringList voices() override { return {}; }
    QString voice() override { return {}; }
    void setVoice(const QString&) override {}
    QList<QLocale> locales() override { return {}; }
    void setLocale(const QLocale&) override {}
    void setVolume(double) override {}
};

// Delivers everything pending, the update request and its paint included.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Figures {
    double median;
    double p99;
};

Figures summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<size_t>(q * double(ms.size() - 1))]; };
    return {at(0.5), at(0.99)};
}

template <typename Step> Figures measure(const char* section, int repetitions, Step step) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        CALLGRIND_TOGGLE_COLLECT;
        step(i);
        settle();
        CALLGRIND_TOGGLE_COLLECT;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    CALLGRIND_DUMP_STATS_AT(section);
    return summarise(times);
}

QString names(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlen Darts Scorer Bench"));
    theme::loadFonts();
    const int repetitions = 1000;

    const bool history = app.arguments().contains(QStringLiteral("--history"));
    const bool caller = app.arguments().contains(QStringLiteral("--caller"));
    const bool roomBoard = app.arguments().contains(QStringLiteral("--room-board"));
    QTemporaryDir folder;
    MyApp window;
    CountingSpeaker* speaker = nullptr;
    if (caller) {
        auto counting = std::make_unique<CountingSpeaker>();
        speaker = counting.get();
        window.caller()->setSpeaker(std::move(counting));
        window.caller()->setOn(true);
    }
    if (history && !window.openMatchHistory(folder.filePath(QStringLiteral("matches.sqlite")))) {
        std::fprintf(stderr, "match history not available\n");
        return 1;
    }
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "window not exposed and active\n");
        return 1;
    }
    if (roomBoard) {
        window.roomBoard()->setOpen(true);
        RoomBoard* board = window.roomBoard()->board();
        if (board == nullptr || !QTest::qWaitForWindowExposed(board)) {
            std::fprintf(stderr, "no second screen for the room board\n");
            return 1;
        }
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            std::fprintf(stderr, "window not active beside the room board\n");
            return 1;
        }
    }
    QTest::qWait(200);
    settle();

    PaintWatch watch;
    app.installEventFilter(&watch);

    // The first digit turns "Enter Score" into the entry; it too should repaint the entry
    // display alone.
    watch.armed = true;
    QTest::keyClick(&window, Qt::Key_1);
    settle();
    watch.armed = false;
    const QSet<QString> firstDigitPainted = watch.painted;
    watch.painted.clear();

    // With "1" keyed, a digit and then Backspace, so that the entry changes at every event
    // as it does while a total is keyed in.
    watch.armed = true;
    QTest::keyClick(&window, Qt::Key_5);
    settle();
    watch.armed = false;
    const QSet<QString> digitPainted = watch.painted;
    QTest::keyClick(&window, Qt::Key_Backspace);
    settle();

    const Figures digit = measure("keypad digit", repetitions, [&](int i) {
        QTest::keyClick(&window, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace);
    });

    // A turn of 0 (Enter on an empty entry): never finishes a leg, so it repeats forever,
    // and the lists, once shown, hold every turn of the run.
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    const auto turnPaints = [&] {
        watch.painted.clear();
        watch.armed = true;
        QTest::keyClick(&window, Qt::Key_Return);
        settle();
        watch.armed = false;
        return watch.painted;
    };
    window.gameScreen()->setTurnListsShown(false);
    settle();
    const QSet<QString> turnPainted = turnPaints();
    const Figures turn = measure("turn, lists folded", repetitions,
                                 [&](int) { QTest::keyClick(&window, Qt::Key_Return); });

    window.gameScreen()->setTurnListsShown(true);
    settle();
    const QSet<QString> listedTurnPainted = turnPaints();
    const Figures listedTurn = measure("turn, lists shown", repetitions,
                                       [&](int) { QTest::keyClick(&window, Qt::Key_Return); });

    // Turns that score, as in play: 45 keyed in (not timed), then Enter timed. Every score,
    // average and list of turns changes. Before anyone comes near a finish, a new 1001 match
    // starts (not timed).
    GameState& game = *window.gameState();
    game.startNewGameWithScore(1001);
    settle();
    std::vector<double> scoringTimes;
    scoringTimes.reserve(static_cast<size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        if (game.player1().score < 200 || game.player2().score < 200) {
            game.startNewGameWithScore(1001);
            settle();
        }
        QTest::keyClick(&window, Qt::Key_4);
        QTest::keyClick(&window, Qt::Key_5);
        settle();
        QElapsedTimer timer;
        timer.start();
        CALLGRIND_TOGGLE_COLLECT;
        QTest::keyClick(&window, Qt::Key_Return);
        settle();
        CALLGRIND_TOGGLE_COLLECT;
        scoringTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    CALLGRIND_DUMP_STATS_AT("scoring turn");
    const Figures scoring = summarise(scoringTimes);

    std::printf("platform %s, %d repetitions%s%s%s\n", qPrintable(QGuiApplication::platformName()),
                repetitions, history ? ", match history kept" : "",
                roomBoard ? ", room board open on a second screen" : "",
                caller ? ", caller on" : "");
    std::printf("keypad digit     median %.3f ms  p99 %.3f ms\n", digit.median, digit.p99);
    std::printf("submitted turn   median %.3f ms  p99 %.3f ms  (lists of turns folded)\n",
                turn.median, turn.p99);
    std::printf("submitted turn   median %.3f ms  p99 %.3f ms  (lists shown, %d turns each)\n",
                listedTurn.median, listedTurn.p99, repetitions);
    std::printf("scoring turn     median %.3f ms  p99 %.3f ms  (45 in 1001, lists shown)\n",
                scoring.median, scoring.p99);
    std::printf("the first digit repaints: %s\n", qPrintable(names(firstDigitPainted)));
    std::printf("a digit repaints: %s\n", qPrintable(names(digitPainted)));
    std::printf("a turn repaints:  %s\n", qPrintable(names(turnPainted)));
    std::printf("with the lists:   %s\n", qPrintable(names(listedTurnPainted)));
    if (speaker != nullptr) {
        std::printf("calls made: %d\n", speaker->calls);
    }
    return 0;
}
