#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>

class QThread;

// One text cell of the CSV export. A text that a spreadsheet would read as a formula (it
// begins with =, +, -, @, a tab or a carriage return) gets an apostrophe in front, so that
// a player named "=1+1" is shown as a name and never evaluated. Then RFC 4180: a cell with
// a comma, quote or line break is quoted, its quotes doubled.
QString csvField(const QString& text);

// Writes every turn that stands of every match as CSV: a UTF-8 byte-order mark (so that
// spreadsheets read names in any script rightly), a header row, CRLF line ends; match id,
// leg, set, turn, total, bust and remaining as plain numbers, date and player as text cells.
//
// The window never waits for it. The rows are read on the connection's own thread (a
// connection may not be used on any other) in short slices, each a fresh query that starts
// after the last row read, with the event loop running between them; a deleted match simply
// yields no more rows. The bytes are formatted and written on a worker thread, through a
// temporary file that replaces the target only once complete, so a failed or cancelled
// export leaves the target as it was and no temporary file behind.
class CsvExport : public QObject {
    Q_OBJECT
public:
    enum class Outcome { exported, failed, cancelled };
    Q_ENUM(Outcome)

    // db must stay open until finished() or the export's destruction.
    CsvExport(const QSqlDatabase& db, QString path, QObject* parent = nullptr);
    // Cancels an export still running, and waits for its temporary file to be removed.
    ~CsvExport() override;

    void start();
    // finished(cancelled) follows once the temporary file is gone.
    void cancel();
    bool isRunning() const { return _running; }
    // How far the reading has come, 0 to kProgressEnd.
    int progress() const { return _progress; }

    static constexpr int kProgressEnd = 1000;
    // One slice reads at most this many rows, and stops early after kSliceMs.
    static constexpr int kSliceRows = 4096;
    static constexpr int kSliceMs = 8;

signals:
    void progressed(int progress);
    void finished(CsvExport::Outcome outcome);

private:
    void _scheduleSlice();
    void _readSlice();
    void _readFailed();
    void _onWritten(qsizetype rows);
    void _onWriterDone(bool ok);
    void _stopWriter();

    QString _connectionName;
    QString _path;
    QThread* _thread = nullptr;
    QObject* _writer = nullptr; // lives on _thread
    std::shared_ptr<std::atomic_bool> _cancelled;
    bool _running = false;
    bool _readingDone = false;
    // The next slice runs from a zero timer: like every timer it waits while input or
    // paints are pending, and lets other timers run between slices. A chain of posted calls
    // would do neither.
    QTimer _sliceTimer;
    bool _failed = false;
    qsizetype _rowsInFlight = 0; // handed to the writer, not yet written
    qint64 _lastMatch = -1;
    qint64 _lastSeq = -1;
    qint64 _firstMatch = 0;
    qint64 _finalMatch = 0;
    int _progress = 0;
};
