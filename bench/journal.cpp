// The match history's figures: the journal's write per turn (median and p99, synchronous
// NORMAL in WAL mode), opening the history page over 10,000 matches of 30 turns a side to
// its first painted frame, opening a club's history of 100,000 matches (and with
// QUORLEN_BENCH_MILLION=1 one of 1,000,000) with the history and players' pages, resuming a
// match of 1,001 turns into the application's window and then correcting one of its first
// turns there, and the file's size per 1,000 matches.
#include "models/game_state.h"
#include "screens/game_screen.h"
#include "screens/history_screen.h"
#include "screens/my_app.h"
#include "screens/players_screen.h"
#include "storage/match_database.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// A two-player match played on the engine, every turn timed with the journal listening.
void journalWritePerTurn(const QString& folder) {
    MatchDatabase database(folder + QStringLiteral("/write.sqlite"));
    if (!database.open()) {
        std::printf("journal write: history not available\n");
        return;
    }
    MatchJournal journal(database);
    GameState state;
    journal.attach(&state);
    QRandomGenerator dice(42);
    std::vector<double> times;
    const int turns = 3000;
    for (int i = 0; i < turns; ++i) {
        const qint64 left = state.player(state.currentPlayerIndex()).score;
        // No busts: a bust waits for its pause, which this loop never gives it.
        const qint64 total = left <= 60 ? left : std::min(left - 2, qint64(20 + dice.bounded(61u)));
        QElapsedTimer timer;
        timer.start();
        state.recordThrow(nullptr, total);
        times.push_back(ms(timer));
    }
    std::sort(times.begin(), times.end());
    std::printf("journal write per turn   median %.3f ms  p99 %.3f ms  (%d turns, WAL,"
                " synchronous NORMAL)\n",
                times[times.size() / 2], times[size_t(0.99 * double(times.size() - 1))], turns);
}

// Finished matches of turnsASide turns a side, written straight into the tables with the
// players' figures the journal keeps beside them.
bool fillHistory(MatchDatabase& database, int matches, int turnsASide) {
    QSqlDatabase db = database.database();
    QSqlQuery match(db);
    QSqlQuery event(db);
    QSqlQuery figures(db);
    db.transaction();
    match.prepare(QStringLiteral(
        "INSERT INTO matches (id, started_at, updated_at, starting_score, target_legs,"
        " target_sets, throw_rule, player1_name, player2_name, player2_saved_name, is_bot,"
        " status, winner, player1_label, player2_label, player1_legs, player2_legs)"
        " VALUES (?, ?, ?, 501, 3, 0, 'alternate', ?, ?, ?, 0, 1, ?, ?, ?, ?, ?)"));
    event.prepare(QStringLiteral(
        "INSERT INTO events (match_id, seq, kind, player, value, bust, won_leg, leg_no, set_no,"
        " turn_no, remaining, player_label) VALUES (?, ?, 1, ?, ?, 0, ?, ?, 1, ?, ?, ?)"));
    figures.prepare(QStringLiteral(
        "INSERT INTO match_players (match_id, seat, bot, label, points, turns, highest_finish,"
        " best_leg_turns, count180, won) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 0, ?)"));
    QRandomGenerator dice(7);
    const QStringList names{"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};
    QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(18, 0), Qt::UTC);
    const int legTurns = std::min(turnsASide, 10);
    for (int id = 1; id <= matches; ++id) {
        const QString one = names[int(dice.bounded(8u))];
        const QString two = names[int(dice.bounded(8u))] + QStringLiteral(" 2");
        const QString at = start.addSecs(qint64(id) * 3600).toString(Qt::ISODateWithMs);
        QList<qint64> totals;
        qint64 points[2] = {0, 0};
        for (int i = 0; i < 2 * turnsASide; ++i) {
            totals << 20 + dice.bounded(81u);
            points[i % 2] += totals.last();
        }
        const int legs = (turnsASide + legTurns - 1) / legTurns;
        for (const QVariant& value :
             QVariantList{id, at, at, one, two, two, 0, one, two, legs, 0}) {
            match.addBindValue(value);
        }
        if (!match.exec()) {
            return false;
        }
        qint64 seq = 0;
        qint64 finish = 0;
        for (int turn = 0; turn < turnsASide; ++turn) {
            for (int player : {0, 1}) {
                const qint64 total = totals[seq];
                const bool won = turn % legTurns == legTurns - 1 && player == 0;
                finish = won ? std::max(finish, total) : finish;
                event.addBindValue(id);
                event.addBindValue(seq++);
                event.addBindValue(player);
                event.addBindValue(total);
                event.addBindValue(won);
                event.addBindValue(turn / legTurns + 1);
                event.addBindValue(turn % legTurns + 1);
                event.addBindValue(501 - (turn % legTurns + 1) * 50);
                event.addBindValue(player == 0 ? one : two);
                if (!event.exec()) {
                    return false;
                }
            }
        }
        for (int seat : {0, 1}) {
            for (const QVariant& value : QVariantList{
                     id, seat, seat == 0 ? one : two, points[seat], turnsASide,
                     seat == 0 ? QVariant(finish) : QVariant(QMetaType::fromType<qint64>()),
                     seat == 0 ? QVariant(legTurns) : QVariant(QMetaType::fromType<qint64>()),
                     seat == 0}) {
                figures.addBindValue(value);
            }
            if (!figures.exec()) {
                return false;
            }
        }
    }
    return db.commit();
}

// Notes when the watched widget has been painted: the window paints all its widgets in one
// pass, so that is the page's first frame.
class PaintedProbe : public QObject {
public:
    explicit PaintedProbe(QWidget* widget) : _widget(widget) { widget->installEventFilter(this); }
    bool painted() const { return _painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        _painted = _painted || (watched == _widget && event->type() == QEvent::Paint);
        return false;
    }

private:
    QWidget* _widget;
    bool _painted = false;
};

// Runs the event loop until the probe's widget is painted; -1 when it is not within 10 s.
double untilPainted(const PaintedProbe& probe, const QElapsedTimer& timer) {
    while (!probe.painted() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return probe.painted() ? ms(timer) : -1.0;
}

// From the making of the page, its query included, to its first frame on the screen.
template <typename Page, typename... Args> double firstFrame(PageStack& stack, Args&... args) {
    QElapsedTimer timer;
    timer.start();
    auto* page = new Page(args...);
    PaintedProbe probe(page->list()->viewport());
    stack.pushPage(page);
    const double took = untilPainted(probe, timer);
    stack.closeLayer(page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return took;
}

double historyPage(MatchDatabase& database, PageStack& stack) {
    PageStack* pages = &stack;
    return firstFrame<HistoryScreen>(stack, database, pages);
}

double playersPage(MatchDatabase& database, PageStack& stack) {
    return firstFrame<PlayersScreen>(stack, database);
}

// A history of the given size: its opening (every check of the file), the history page and
// the players' page, each to its first frame.
void largeHistory(const QString& folder, PageStack& stack, int matches, int turnsASide) {
    const QString path =
        folder + QStringLiteral("/large-%1-%2.sqlite").arg(matches).arg(turnsASide);
    {
        MatchDatabase database(path);
        if (!database.open() || !fillHistory(database, matches, turnsASide)) {
            std::printf("history of %d matches: could not be written\n", matches);
            return;
        }
    }
    MatchDatabase database(path);
    QElapsedTimer timer;
    timer.start();
    const bool opened = database.open();
    const double open = ms(timer);
    std::fflush(stdout);
    if (!opened) {
        std::printf("history of %d matches: not opened\n", matches);
        return;
    }
    const double history = historyPage(database, stack);
    const double players = playersPage(database, stack);
    std::printf("%d matches x %d turns a side (%.0f MiB)  opening with its checks %.0f ms"
                "  history page %.1f ms  players page %.1f ms  (targets at 100,000: 200 ms"
                " each)\n",
                matches, turnsASide, double(QFileInfo(path).size()) / 1024.0 / 1024.0, open,
                history, players);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlen Darts Scorer Bench"));
    theme::loadFonts();
    QTemporaryDir folder;

    journalWritePerTurn(folder.path());

    MatchDatabase big(folder.filePath(QStringLiteral("history.sqlite")));
    if (!big.open() || !fillHistory(big, 10000, 30)) {
        std::printf("history: could not be written\n");
        return 1;
    }
    {
        QSqlQuery checkpoint(big.database());
        checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    const double size = double(QFileInfo(big.path()).size());
    std::printf("database size  %.2f MiB per 1,000 matches of 30 turns a side\n",
                size / 10.0 / 1024.0 / 1024.0);

    MyApp window;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return 1;
    }
    QTest::qWait(200);
    std::printf("history page, 10,000 matches  first frame %.1f ms  (target 100 ms)\n",
                historyPage(big, *window.pageStack()));
    big.close();
    largeHistory(folder.path(), *window.pageStack(), 100000, 5);
    if (qEnvironmentVariableIntValue("QUORLEN_BENCH_MILLION") == 1) {
        largeHistory(folder.path(), *window.pageStack(), 1000000, 5);
    }

    // A match of 1,001 turns (continuous play from 1001), played, kept and then resumed.
    const QString longMatch = folder.filePath(QStringLiteral("long.sqlite"));
    {
        MatchDatabase database(longMatch);
        database.open();
        MatchJournal journal(database);
        GameState state;
        journal.attach(&state);
        state.setStartingScore(1001, 0, 0);
        QRandomGenerator dice(3);
        for (int i = 0; i < 1001; ++i) {
            const qint64 left = state.player(state.currentPlayerIndex()).score;
            state.recordThrow(nullptr, left <= 100 ? left : qint64(dice.bounded(99u)));
        }
    }
    MatchDatabase database(longMatch);
    database.open();
    MatchJournal journal(database);
    const std::optional<qint64> id = journal.resumableMatch();
    QElapsedTimer timer;
    timer.start();
    const bool resumed = id && journal.resume(*id, window.gameState(), window.gameScreen());
    // To the end of the window's repaint.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double took = ms(timer);
    std::printf("resume of a 1,001-turn match  %.1f ms%s  (target 50 ms)\n", took,
                resumed ? "" : " FAILED");

    // Its first turns put right, one after another: the whole match played again, rewritten
    // in the file and repainted. A turn whose correction removes nothing replays everything.
    GameState& game = *window.gameState();
    int player = 0;
    int turn = 0;
    for (; turn < 10; ++turn) {
        player = turn % 2;
        const qint64 keyed = game.matchTurns(player)[turn].total;
        if (keyed > 0 && game.previewCorrection(player, turn, keyed - 1).droppedTurns == 0) {
            break;
        }
    }
    const qint64 keyed = game.matchTurns(player)[turn].total;
    std::vector<double> times;
    std::vector<double> booked; // played again and written, before the repaint
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer correction;
        correction.start();
        game.correctTurn(window.gameScreen(), player, turn, i % 2 == 0 ? keyed - 1 : keyed);
        booked.push_back(ms(correction));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        times.push_back(ms(correction));
    }
    // The first prepares the statements that write many rows at once.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::sort(booked.begin(), booked.end());
    std::printf("correction in a 1,001-turn match  median %.1f ms  max %.1f ms  first %.1f ms"
                "  (booked %.1f ms; %lld + %lld turns replayed, 21 runs, target 20 ms)\n",
                times[times.size() / 2], times.back(), first, booked[booked.size() / 2],
                static_cast<long long>(game.matchTurns(0).size()),
                static_cast<long long>(game.matchTurns(1).size()));
    return 0;
}
