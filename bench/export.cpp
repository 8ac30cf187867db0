// The CSV export of a large history from the history page, as a person starts it: the time
// from the start to the notice, and how the window fares meanwhile: the longest gap between
// two passes of its event loop and between two painted frames of a widget that asks for a
// frame every 16 ms. Arguments: the numbers of matches (100,000 unless given), each with
// about 9 turns a side.
#include "screens/export_progress.h"
#include "screens/history_screen.h"
#include "storage/csv_export.h"
#include "storage/match_database.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// Nanoseconds to milliseconds, the unit of the printed figures: 2,500,000 ns gives 2.5.
double ms(qint64 ns) {
    return double(ns) / 1e6;
}

// Reads a CPU-time clock as one count of nanoseconds. Only the difference of two readings of the
// same clock is used.
qint64 cpuNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Matches of 501, first to 1 leg, 8 to 10 turns a side, written straight into the tables.
bool fillHistory(MatchDatabase& database, int matches, qint64& turns) {
    QSqlDatabase db = database.database();
    QSqlQuery match(db);
    QSqlQuery event(db);
    // One transaction holds every insert up to the commit at the end; otherwise each row would be
    // a transaction of its own, and filling a large history would take far longer.
    db.transaction();
    match.prepare(QStringLiteral(
        "INSERT INTO matches (id, started_at, updated_at, starting_score, target_legs,"
        " target_sets, throw_rule, player1_name, player2_name, player2_saved_name, is_bot,"
        " status, winner, player1_label, player2_label, player1_legs, player2_legs,"
        " player1_points, player1_darts, player2_points, player2_darts)"
        " VALUES (?, ?, ?, 501, 1, 0, 'alternate', ?, ?, ?, 0, 1, 0, ?, ?, 1, 0, ?, ?, ?, ?)"));
    event.prepare(QStringLiteral(
        "INSERT INTO events (match_id, seq, kind, player, value, bust, won_leg, leg_no, set_no,"
        " turn_no, remaining, player_label) VALUES (?, ?, 1, ?, ?, 0, ?, 1, 1, ?, ?, ?)"));
    // The fixed seed makes a given number of matches produce the same history on every run, so
    // timings can be compared.
    QRandomGenerator dice(7);
    // Some names hold a comma, quotes or a leading equals sign, others are in Greek, Japanese or
    // Hebrew script, so the export also meets text that needs quoting or more than one byte a
    // letter.
    const QStringList names{"Ann",        "Bob",      "=Cid",  "Dee, Jr.", "Eve \"Ace\"",
                            "Αλέξανδρος", "山田太郎", "עברית", "Gus",      "Hal"};
    const QDateTime start(QDate(2020, 1, 1), QTime(18, 0), Qt::UTC);
    turns = 0;
    for (int id = 1; id <= matches; ++id) {
        const QString one = names[int(dice.bounded(10u))];
        const QString two = names[int(dice.bounded(10u))] + QStringLiteral(" 2");
        const QString at = start.addSecs(qint64(id) * 1800).toString(Qt::ISODateWithMs);
        // bounded(3u) gives 0 to 2, hence 8 to 10 turns.
        const int perSide = 8 + int(dice.bounded(3u));
        // Player 1 finishes on the last turn; player 2 stays short of it.
        QList<qint64> totals;
        qint64 left[2] = {501, 501};
        for (int turn = 0; turn < perSide; ++turn) {
            for (int player : {0, 1}) {
                qint64 total = 0;
                if (player == 0 && turn == perSide - 1) {
                    total = left[0];
                } else {
                    // Holding 60 back keeps the score from reaching zero before the finish. With 8
                    // turns a side the first turn has room 441, and 441 / 8 = 55 caps the random
                    // 20 to 80.
                    const qint64 room = left[player] - 60;
                    total = std::min<qint64>(room / (perSide - turn), 20 + dice.bounded(61u));
                }
                left[player] -= total;
                totals << total;
            }
        }
        totals.removeLast(); // player 2 never throws after the finish
        qint64 points[2] = {0, 0};
        // Turns alternate from player 1, so an even index is player 1's and an odd one player 2's.
        for (int i = 0; i < totals.size(); ++i) {
            points[i % 2] += totals[i];
        }
        // The order must follow the question marks of the statement, since values are bound by
        // position. Darts are three a turn, and player 2 has one turn fewer: 8 turns give 24 and
        // 21 darts.
        for (const QVariant& value : QVariantList{id, at, at, one, two, two, one, two, points[0],
                                                  perSide * 3, points[1], (perSide - 1) * 3}) {
            match.addBindValue(value);
        }
        if (!match.exec()) {
            return false;
        }
        // Plays the totals again from 501 to get the score left after each turn.
        qint64 remaining[2] = {501, 501};
        for (int seq = 0; seq < totals.size(); ++seq) {
            const int player = seq % 2;
            remaining[player] -= totals[seq];
            event.addBindValue(id);
            event.addBindValue(seq);
            event.addBindValue(player);
            event.addBindValue(totals[seq]);
            // True for the last turn alone: it takes all that player 1 has left, while every
            // earlier turn leaves at least 60.
            event.addBindValue(remaining[player] == 0);
            // Both players' turns of a round share a number counted from 1: seq 0 and 1 are turn
            // 1, seq 2 and 3 turn 2.
            event.addBindValue(seq / 2 + 1);
            event.addBindValue(remaining[player]);
            event.addBindValue(player == 0 ? one : two);
            if (!event.exec()) {
                return false;
            }
            ++turns;
        }
    }
    return db.commit();
}

// A small window that asks for a frame every 16 ms and notes the longest time between two
// frames painted, and a zero timer that notes the longest time between two passes of the
// event loop.
class WindowWatch : public QWidget {
public:
    WindowWatch() {
        // Started here as well as in begin(), because the widget is painted, and its colour read
        // from the clock, before any measurement starts.
        _clock.start();
        resize(120, 40);
        // The default coarse timer may drift by some 5 %, which would blur a 16 ms beat.
        _frames.setTimerType(Qt::PreciseTimer);
        _frames.setInterval(16);
        // update() only asks for a paint, which comes once the event loop is free, so a blocked
        // loop shows up as a longer frame gap.
        connect(&_frames, &QTimer::timeout, this, [this] { update(); });
        _passes.setInterval(0);
        connect(&_passes, &QTimer::timeout, this, [this] { note(_lastPass, longestPass); });
    }
    void begin() {
        longestFrame = longestPass = 0;
        // -1 means nothing noted yet. It has to be reset along with the clock, or the first gap
        // would be taken from a time on the old count.
        _lastFrame = _lastPass = -1;
        _clock.start();
        _frames.start();
        _passes.start();
    }
    void end() {
        _frames.stop();
        _passes.stop();
    }
    qint64 longestFrame = 0;
    qint64 longestPass = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The hue moves about 4 degrees per 16 ms, so successive frames differ.
        painter.fillRect(rect(), QColor::fromHsv(int(_clock.elapsed() / 4 % 360), 200, 200));
        // Paints outside begin() and end(), such as the first showing, are not measured.
        if (_frames.isActive()) {
            note(_lastFrame, longestFrame);
        }
    }

private:
    // Keeps the largest distance between successive calls; the first call after begin() only sets
    // the starting point. Calls at 10 ms and 45 ms make a gap of 35 ms.
    void note(qint64& last, qint64& longest) {
        const qint64 now = _clock.nsecsElapsed();
        if (last >= 0) {
            longest = std::max(longest, now - last);
        }
        last = now;
    }

    QElapsedTimer _clock;
    QTimer _frames;
    QTimer _passes;
    qint64 _lastFrame = -1;
    qint64 _lastPass = -1;
};

void exportOf(int matches, const QString& folder, PageStack& stack, WindowWatch& watch) {
    MatchDatabase database(folder + QStringLiteral("/history-%1.sqlite").arg(matches));
    qint64 turns = 0;
    QElapsedTimer fill;
    fill.start();
    if (!database.open() || !fillHistory(database, matches, turns)) {
        std::printf("export, %d matches: history could not be written\n", matches);
        return;
    }
    {
        // Moves the write-ahead log into the main file and empties it, so the export does not
        // start with the fill's log still pending.
        QSqlQuery checkpoint(database.database());
        checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    std::fprintf(stderr, "(%d matches written in %.1f s)\n", matches,
                 ms(fill.nsecsElapsed()) / 1000);
    auto* page = new HistoryScreen(database, &stack);
    stack.pushPage(page);
    // Lets the page load and paint before measuring starts.
    QTest::qWait(200);

    const QString path = folder + QStringLiteral("/matches-%1.csv").arg(matches);
    // Begins ahead of exportTo(), so that time the call itself blocks the window counts as a gap.
    watch.begin();
    const qint64 windowCpu = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    const qint64 allCpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer timer;
    timer.start();
    ExportProgress* dialog = page->exportTo(path);
    // Stays at failed unless the job reports otherwise, so a loop ended in another way is printed
    // as FAILED.
    CsvExport::Outcome outcome = CsvExport::Outcome::failed;
    QObject::connect(dialog->job(), &CsvExport::finished, qApp, [&outcome](CsvExport::Outcome o) {
        outcome = o;
        QCoreApplication::quit();
    });
    // Runs the watch's timers and the export's events until the finished signal quits the loop.
    QApplication::exec();
    const qint64 took = timer.nsecsElapsed();
    const qint64 windowThread = cpuNs(CLOCK_THREAD_CPUTIME_ID) - windowCpu;
    // The process clock covers all threads, so taking off the window's thread leaves the rest: 900
    // ms less 300 ms gives 600 ms.
    const qint64 otherThreads = cpuNs(CLOCK_PROCESS_CPUTIME_ID) - allCpu - windowThread;
    watch.end();
    std::printf("export, %7d matches (%8lld turns, %6.1f MiB)  %7.1f ms  (target 5,000 ms at"
                " 100,000)  longest event-loop gap %5.1f ms  longest frame gap %5.1f ms"
                "  (target 100 ms)%s\n",
                matches, static_cast<long long>(turns),
                double(QFileInfo(path).size()) / 1024.0 / 1024.0, ms(took), ms(watch.longestPass),
                ms(watch.longestFrame), outcome == CsvExport::Outcome::exported ? "" : "  FAILED");
    std::printf("        CPU time: window's thread %.0f ms, writer %.0f ms\n", ms(windowThread),
                ms(otherThreads));
    stack.closeLayer(page);
    // No event loop runs between exports, so pending deletions are carried out here, while the
    // database the page was built on still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlen Darts Scorer Bench"));
    theme::loadFonts();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        // Text that is not a number becomes 0, which exports an empty history.
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    }
    if (sizes.isEmpty()) {
        sizes << 100000;
    }
    QTemporaryDir folder;
    PageStack stack;
    stack.setRoot(new QWidget);
    stack.resize(1280, 800);
    stack.show();
    WindowWatch watch;
    watch.show();
    // A window not yet exposed is not painted, and frame gaps would mean nothing.
    if (!QTest::qWaitForWindowExposed(&stack) || !QTest::qWaitForWindowExposed(&watch)) {
        std::fprintf(stderr, "window not exposed\n");
        return 1;
    }
    for (int matches : sizes) {
        exportOf(matches, folder.path(), stack, watch);
    }
    return 0;
}
