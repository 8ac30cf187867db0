// Kill and resume: the application, as a child process, plays a random match and is killed
// with SIGKILL at a random moment; a second process resumes from the history file, and what
// it shows must be what the first showed after its last booked change.
//
// The player also puts past turns right, from the screen and from the leg-winner notice and
// "Match Over!": a correction rewrites the match in one commit, so a kill at any moment
// resumes the match as it was before the correction or as it is after it.
//
// A handful of fixed seeds run in the normal suite; QUORLEN_KILL_SEEDS=N runs seeds 1 to N.
//
// The first process prints each booked state after its commit, so a kill can fall between a
// commit and its line. Then the resumed match is one change ahead of the last line, and that
// change is found by playing the same seed again, up to one line more: the player acts only
// while nothing is pending, so a seed plays the same match every time.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

namespace {

const QString kChild = QStringLiteral(KILL_RESUME_CHILD);

QProcessEnvironment childEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    return environment;
}

QStringList stateLines(const QByteArray& output) {
    QStringList lines;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("S ")) {
            lines << QString::fromUtf8(line.mid(2));
        }
    }
    // The text after the last line break was cut by the kill.
    if (!output.endsWith('\n') && !lines.isEmpty() && !output.isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

class TestKillResume : public QObject {
    Q_OBJECT
private slots:
    void resumedMatchIsTheMatchLastShown_data();
    void resumedMatchIsTheMatchLastShown();
    void cleanupTestCase() {
        qInfo("kills: %d; resumed as last shown: %d, one booked change past the last line: %d,"
              " nothing to resume (nothing given yet, or the match was over): %d",
              _kills, _asShown, _oneAhead, _nothing);
    }

private:
    int _kills = 0;
    int _asShown = 0;
    int _oneAhead = 0;
    int _nothing = 0;
};

void TestKillResume::resumedMatchIsTheMatchLastShown_data() {
    QTest::addColumn<quint32>("seed");
    const int many = qEnvironmentVariableIntValue("QUORLEN_KILL_SEEDS");
    if (many > 0) {
        for (int seed = 1; seed <= many; ++seed) {
            QTest::addRow("seed %d", seed) << quint32(seed);
        }
        return;
    }
    for (quint32 seed : {7u, 1234u, 90001u, 424242u, 31337u}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void TestKillResume::resumedMatchIsTheMatchLastShown() {
    QFETCH(quint32, seed);
    QTemporaryDir home;
    const QString history = home.filePath(QStringLiteral("matches.sqlite"));
    const QProcessEnvironment environment = childEnvironment(home);

    // Killed after a random number of lines, while it goes on playing.
    QRandomGenerator moment(seed);
    const int killAfter = 2 + int(moment.bounded(80u));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(kChild, {QStringLiteral("play"), history, QString::number(seed)});
    QVERIFY(first.waitForStarted());
    QByteArray output;
    // A match that is over prints nothing more: it is killed as it stands.
    while (output.count('\n') < killAfter && first.state() == QProcess::Running &&
           first.waitForReadyRead(3000)) {
        output += first.readAllStandardOutput();
    }
    QCOMPARE(first.state(), QProcess::Running); // a match that ended early still runs
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(5000));
    output += first.readAllStandardOutput();
    ++_kills;
    const QStringList shown = stateLines(output);
    QVERIFY(!shown.isEmpty());

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(kChild, {QStringLiteral("resume"), history});
    QVERIFY(second.waitForFinished(20000));
    const QStringList resumed = stateLines(second.readAllStandardOutput());
    if (resumed.isEmpty()) {
        // Nothing to resume: nothing was given to the match after its game type was chosen
        // (no name, no computer, no rule, no throw), or it was over.
        QVERIFY2(shown.last() == shown.first() || shown.last().contains(QStringLiteral("over=1")),
                 qPrintable(shown.last()));
        ++_nothing;
        return;
    }
    if (resumed.last() == shown.last()) {
        ++_asShown;
        return;
    }
    // Killed between a commit and its line: the state one change on, played again.
    QProcess again;
    again.setProcessEnvironment(environment);
    const QString replayHistory = home.filePath(QStringLiteral("again.sqlite"));
    again.start(kChild, {QStringLiteral("play"), replayHistory, QString::number(seed),
                         QString::number(shown.size() + 1)});
    QVERIFY(again.waitForFinished(20000));
    const QStringList replayed = stateLines(again.readAllStandardOutput());
    QCOMPARE(replayed.mid(0, shown.size()), shown); // the seed plays the same match
    QVERIFY(replayed.size() == shown.size() + 1);
    QCOMPARE(resumed.last(), replayed.last());
    ++_oneAhead;
}

QTEST_GUILESS_MAIN(TestKillResume)
#include "test_kill_resume.moc"
