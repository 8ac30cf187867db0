// The export as a person sees it from the history page: the progress dialog over a window
// that keeps running, "Cancel", the notices, and the page or a match going away meanwhile.

#include "screens/export_progress.h"
#include "screens/history_screen.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "storage/match_log.h"
#include "support/exported_history.h"
#include "support/file_snapshot.h"
#include "support/shown_stack.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using exported_history::count;

namespace {

// A large history, the history page over a shown window, and an empty folder out/.
struct Exporting {
    // Members are filled in order: an open database, enough matches for the export to take many
    // progress steps, and only then the page that reads them. The tests rely on that size, as they
    // cancel, delete or close the window while the export still runs.
    Exporting() : database(dir.filePath(QStringLiteral("matches.sqlite"))) {
        QVERIFY(database.open());
        QVERIFY(exported_history::makeLarge(database));
        // Starts empty, so any file listed there after a cancelled or failed export was left by
        // the export.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        shown = showStack();
        page = new HistoryScreen(database, shown.stack.get());
        shown.stack->pushPage(page);
        QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    }
    // Without a name this gives the path of the folder itself, which the tests pass to snapshot()
    // to list what is left.
    QString out(const QString& name = {}) const {
        return dir.filePath(QStringLiteral("out/") + name);
    }
    // An empty string stands for three cases: the page is gone, it has no notice label, or the
    // label is hidden. Comparing with an empty QString therefore means that no notice can be seen.
    QString noticeText() const {
        auto* notice = page ? page->findChild<QLabel*>(QStringLiteral("history_notice")) : nullptr;
        return notice && notice->isVisible() ? notice->text() : QString();
    }

    // Members are destroyed in reverse order: the window goes before the database it shows, and
    // the folder is removed last, after the database file in it is no longer used.
    QTemporaryDir dir;
    MatchDatabase database;
    ShownStack shown;
    // Turns null by itself when the page is destroyed, which is how a test can wait for the page
    // to be gone.
    QPointer<HistoryScreen> page;
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint and 0 for any other event. Returning false passes the
        // event on, so counting does not stop the widget from painting.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestExportProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void dialogWhileTheWindowRuns();
    void cancelButton();
    void failureSaysSo();
    void matchDeletedAndPageClosedMeanwhile();
    void windowGoneMeanwhile();
};

void TestExportProgress::dialogWhileTheWindowRuns() {
    Exporting at;
    const QString path = at.out(QStringLiteral("matches.csv"));
    ExportProgress* dialog = at.page->exportTo(path);
    auto* overlay = qobject_cast<ModalOverlay*>(at.shown.stack->topmost());
    QVERIFY(overlay);
    QCOMPARE(overlay->panel(), dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("export_progress_dialog"));
    QProgressBar* bar = dialog->findChild<QProgressBar*>(QStringLiteral("export_progress_bar"));
    QVERIFY(bar);
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("export_cancel_button")));
    PaintCounter barPaints(bar);
    int passes = 0;
    QTimer ticker;
    // A timer with interval 0 fires each time the event loop has handled its waiting events, so
    // passes grows only while the loop is turning.
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&passes] { ++passes; });
    ticker.start();
    // At each step of the progress: the dialog is up, its bar shows the step, and the event
    // loop has passed (and the bar painted) since the step before.
    QList<int> shownValues;
    QList<int> passesAt;
    QList<int> paintsAt;
    // The lambda holds locals by reference, which is sound because it runs while finished.wait()
    // below keeps this function on the stack. The end value is skipped, so the samples cover the
    // steps before it.
    connect(dialog->job(), &CsvExport::progressed, this, [&](int value) {
        if (value == CsvExport::kProgressEnd) {
            return;
        }
        QVERIFY(overlay->isVisible() && bar->isVisible());
        shownValues << bar->value();
        passesAt << passes;
        paintsAt << barPaints.paints;
    });
    QSignalSpy finished(dialog->job(), &CsvExport::finished);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<CsvExport::Outcome>(), CsvExport::Outcome::exported);
    QVERIFY2(shownValues.size() >= 8, qPrintable(QString::number(shownValues.size())));
    // Both lists must rise strictly. Bar values 10, 20, 20 would fail at the third step, as would
    // a step that came without a pass of the event loop since the one before.
    for (qsizetype i = 1; i < shownValues.size(); ++i) {
        QVERIFY(shownValues[i] > shownValues[i - 1]);
        QVERIFY(passesAt[i] > passesAt[i - 1]);
    }
    // Qt may merge several repaint requests into one paint, so paints are compared across the
    // whole run and not from step to step.
    QVERIFY2(paintsAt.last() > paintsAt.first(), "the bar was never repainted");
    QTRY_COMPARE(at.shown.stack->topmost(), at.page.data());
    QCOMPARE(at.noticeText(), QStringLiteral("Matches exported."));
    QVERIFY(QFile::exists(path));
}

void TestExportProgress::cancelButton() {
    Exporting at;
    const QString path = at.out(QStringLiteral("matches.csv"));
    ExportProgress* dialog = at.page->exportTo(path);
    QSignalSpy finished(dialog->job(), &CsvExport::finished);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("export_cancel_button")),
                      Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().value<CsvExport::Outcome>(), CsvExport::Outcome::cancelled);
    QTRY_COMPARE(at.shown.stack->topmost(), at.page.data());
    QCOMPARE(at.noticeText(), QString());
    QCOMPARE(snapshot(at.out()).listing, QStringList());
}

void TestExportProgress::failureSaysSo() {
    Exporting at;
    // The folder out/missing is not created, so the file cannot be opened there.
    const QString path = at.out(QStringLiteral("missing/matches.csv"));
    at.page->exportTo(path);
    QTRY_COMPARE(at.noticeText(), QStringLiteral("Matches could not be exported."));
    QCOMPARE(at.shown.stack->topmost(), at.page.data());
    QCOMPARE(snapshot(at.out()).listing, QStringList());
}

void TestExportProgress::matchDeletedAndPageClosedMeanwhile() {
    Exporting at;
    const qint64 turns =
        count(at.database, QStringLiteral("SELECT COUNT(*) FROM events WHERE kind = 1"));
    const qint64 last = count(at.database, QStringLiteral("SELECT MAX(id) FROM matches"));
    const qint64 lastTurns = count(
        at.database,
        QStringLiteral("SELECT COUNT(*) FROM events WHERE kind = 1 AND match_id = %1").arg(last));
    // Only a match that is over can be deleted.
    QSqlQuery finish(at.database.database());
    QVERIFY(finish.exec(QStringLiteral("UPDATE matches SET status = %1 WHERE id = %2")
                            .arg(int(MatchLog::Status::finished))
                            .arg(last)));
    const QString path = at.out(QStringLiteral("matches.csv"));
    ExportProgress* dialog = at.page->exportTo(path);
    QSignalSpy finished(dialog->job(), &CsvExport::finished);
    QSignalSpy progressed(dialog->job(), &CsvExport::progressed);
    // Waits for a first step, so that the export is under way, and the next check shows that it
    // has not ended. The deletion and the closing below then fall in the middle of it.
    QVERIFY(progressed.wait(10000));
    QVERIFY(finished.isEmpty());
    QVERIFY(match_history::deleteMatch(at.database.database(), last));
    at.shown.stack->closeLayer(at.page);
    QTRY_VERIFY(!at.page);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<CsvExport::Outcome>(), CsvExport::Outcome::exported);
    const QList<QStringList> rows = exported_history::readCsv([&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    // One header row, plus a row for each turn, less those of the deleted match. With 1000 turns
    // of which 40 belong to the last match, 961 rows are expected. Both counts were taken before
    // the deletion, as the events could not be counted afterwards.
    QCOMPARE(rows.size(), 1 + turns - lastTurns);
    QCOMPARE(rows.last()[0], QString::number(last - 1));
}

void TestExportProgress::windowGoneMeanwhile() {
    Exporting at;
    ExportProgress* dialog = at.page->exportTo(at.out(QStringLiteral("matches.csv")));
    QSignalSpy progressed(dialog->job(), &CsvExport::progressed);
    QVERIFY(progressed.wait(10000));
    // Destroys the window with the export still running. The folder is listed straight afterwards,
    // without a pass of the event loop, so the unfinished file has to be gone by the time the
    // destructor returns.
    at.shown.stack.reset();
    QCOMPARE(snapshot(at.out()).listing, QStringList());
}

QTEST_MAIN(TestExportProgress)
#include "test_export_progress.moc"
