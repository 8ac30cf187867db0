/*
 * Exports the turns in the database to a CSV file, reading on the thread of the CsvExport and
 * formatting and writing on a second one. A zero timer reads one slice at a time and queues it to
 * the writer, which answers with the number of rows it took; that count holds the reading back
 * when the writer lags. The writer's calls are queued in order: open, the batches, then commit or
 * abandon. Its single done signal leads to finished, and both sides share one cancel flag.
 */
#include "storage/csv_export.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// The writer may fall this far behind the reading before the reading waits for it, so that
// a slow disk does not fill the memory with rows.
constexpr qsizetype kMaxRowsInFlight = 8 * CsvExport::kSliceRows;
// The formatted text is gathered up to about 1 MiB, so that the file gets few large writes instead
// of one per row.
constexpr qsizetype kFlushBytes = 1 << 20;

// Begins with the UTF-8 byte order mark, by which spreadsheets recognise the encoding. The columns
// must stay in the order in which _append writes them.
constexpr char kHeader[] = "\xEF\xBB\xBF"
                           "match_id,date,player,leg,set,turn,total,bust,remaining_after\r\n";

// One line of the file. The date is not in the events table: addDates fills it in afterwards, and
// it stays empty for a match it does not find.
struct TurnRow {
    qint64 matchId = 0;
    QString date;
    QString player;
    qint64 leg = 0;
    qint64 set = 0;
    qint64 turn = 0;
    qint64 total = 0;
    qint64 remaining = 0;
    bool bust = false;
};
using TurnRows = std::vector<TurnRow>;

// Each slice resumes after the last pair read instead of using OFFSET, which would step over all
// earlier rows again: after (7, 12) come (7, 13) and then match 8. The order also keeps a match's
// rows together, which the writer's cached cells and addDates rely on.
constexpr char kTurnsQuery[] =
    "SELECT match_id, seq, player_label, leg_no, set_no, turn_no, value, bust, remaining"
    " FROM events WHERE (match_id, seq) > (?, ?) AND kind = 1 AND undone = 0"
    " ORDER BY match_id, seq LIMIT ?";

void appendNumber(QByteArray& out, qint64 value) {
    // The longest qint64 takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Formats rows and writes them through a QSaveFile, all on its own thread. It reports every
// batch it has taken (written) and, once, how it ended (done).
class CsvWriter : public QObject {
    Q_OBJECT
public:
    CsvWriter(QString path, std::shared_ptr<std::atomic_bool> cancelled)
        : _path(std::move(path)), _cancelled(std::move(cancelled)) {}
    // Never committed by now: the temporary file goes with it.
    ~CsvWriter() override { _file.reset(); }

    // Creates the file here, not in the constructor, so that it is made and used on the writer's
    // thread. After a failure _file is null, and later batches are counted but not formatted.
    void open() {
        _file = std::make_unique<QSaveFile>(_path);
        if (!_file->open(QIODevice::WriteOnly)) {
            _end(false);
            return;
        }
        _buffer.reserve(kFlushBytes + (64 << 10));
        _buffer.append(kHeader);
    }

    void write(const TurnRows& rows) {
        if (_file && !_cancelled->load()) {
            for (const TurnRow& row : rows) {
                _append(row);
            }
            if (_buffer.size() >= kFlushBytes) {
                _flush();
            }
        }
        // Skipped batches are reported too, or the reader's count of rows in flight would never
        // come down.
        emit written(qsizetype(rows.size()));
    }

    void commit() {
        if (!_file) {
            return;
        }
        // A failed _flush has already ended the file; the second _end then does nothing.
        if (_cancelled->load() || !_flush()) {
            _end(false);
            return;
        }
        const bool ok = _file->commit();
        // Let go before _end, which would otherwise treat the committed file as unfinished and
        // cancel it.
        _file.reset();
        _end(ok);
    }

    // May be queued more than once, or after a commit: _end acts only the first time.
    void abandon() { _end(false); }

signals:
    void written(qsizetype rows);
    void done(bool ok);

private:
    void _append(const TurnRow& row) {
        // The id and date cells are the same for all of a match's rows, so they are formatted
        // once, when the id changes.
        if (row.matchId != _matchId) {
            _matchId = row.matchId;
            _matchCells.clear();
            appendNumber(_matchCells, row.matchId);
            _matchCells += ',' + csvField(row.date).toUtf8() + ',';
        }
        _buffer += _matchCells;
        // A match has two players' names, turn about.
        Cell& cell = _players[0].text == row.player ? _players[0] : _players[1];
        if (cell.text != row.player) {
            cell.text = row.player;
            cell.bytes = csvField(row.player).toUtf8();
            // The new name moves to the front and the previous one stays behind it: A then B
            // leaves B, A, and both are found from then on. A third name, C, replaces A. After the
            // swap, cell refers to the older name, so the bytes are taken from _players[0].
            std::swap(_players[0], _players[1]);
            _buffer += _players[0].bytes;
        } else {
            _buffer += cell.bytes;
        }
        for (qint64 number : {row.leg, row.set, row.turn, row.total}) {
            _buffer += ',';
            appendNumber(_buffer, number);
        }
        _buffer += row.bust ? ",1," : ",0,";
        appendNumber(_buffer, row.remaining);
        _buffer += "\r\n";
    }

    bool _flush() {
        // A short write counts as a failure, as on a full disk.
        if (_file->write(_buffer) != _buffer.size()) {
            _end(false);
            return false;
        }
        _buffer.clear();
        return true;
    }

    // Ends the file once: anything not committed is discarded with its temporary file.
    void _end(bool ok) {
        if (_ended) {
            return;
        }
        _ended = true;
        if (_file) {
            _file->cancelWriting();
            _file->commit(); // refuses after cancelWriting, and removes the temporary file
            _file.reset();
        }
        _buffer.clear();
        emit done(ok);
    }

    struct Cell {
        QString text;
        QByteArray bytes;
    };

    QString _path;
    std::shared_ptr<std::atomic_bool> _cancelled;
    std::unique_ptr<QSaveFile> _file;
    QByteArray _buffer;
    qint64 _matchId = -1;
    QByteArray _matchCells;
    Cell _players[2];
    bool _ended = false;
};

// The start time of each match of the rows, read once per match rather than once per row.
bool addDates(const QSqlDatabase& db, TurnRows& rows) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, started_at FROM matches WHERE id BETWEEN ? AND ?"));
    // Rows come sorted by match, so the first and last hold the lowest and highest id. The batch
    // must not be empty.
    query.addBindValue(rows.front().matchId);
    query.addBindValue(rows.back().matchId);
    if (!query.exec()) {
        return false;
    }
    auto row = rows.begin();
    while (query.next() && row != rows.end()) {
        const qint64 id = query.value(0).toLongLong();
        const QString date = query.value(1).toString();
        for (; row != rows.end() && row->matchId <= id; ++row) {
            if (row->matchId == id) {
                row->date = date;
            }
        }
    }
    // next() returns false both at the end and on an error; only lastError tells them apart.
    return !query.lastError().isValid();
}

// start() is the one place that sets _writer to an object, and that object is a CsvWriter, so the
// static cast holds.
CsvWriter* writerOf(QObject* object) {
    return static_cast<CsvWriter*>(object);
}

} // namespace

// Makes one CSV cell of text. A first character that a spreadsheet would take for a formula gets
// an apostrophe before it, so =A1 becomes '=A1. Quotes, commas and line breaks then need quoting:
// a"b,c becomes "a""b,c".
QString csvField(const QString& text) {
    QString cell = text;
    if (!cell.isEmpty()) {
        switch (cell.front().unicode()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            cell.prepend(QLatin1Char('\''));
            break;
        default:
            break;
        }
    }
    const auto special = [](QChar c) {
        return c == QLatin1Char('"') || c == QLatin1Char(',') || c == QLatin1Char('\r') ||
               c == QLatin1Char('\n');
    };
    if (std::none_of(cell.cbegin(), cell.cend(), special)) {
        return cell;
    }
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // as well.
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

CsvExport::CsvExport(const QSqlDatabase& db, QString path, QObject* parent)
    : QObject(parent), _connectionName(db.connectionName()), _path(std::move(path)),
      _cancelled(std::make_shared<std::atomic_bool>(false)) {
    _sliceTimer.setSingleShot(true);
    // With a zero interval each slice runs from the event loop, so other events get their turn
    // between slices.
    _sliceTimer.setInterval(0);
    connect(&_sliceTimer, &QTimer::timeout, this, &CsvExport::_readSlice);
}

CsvExport::~CsvExport() {
    // Set before stopping, so that batches still queued are skipped and the wait is short.
    _cancelled->store(true);
    _stopWriter();
}

void CsvExport::start() {
    // _thread is kept after the end, so an object runs one export; a later start does nothing.
    if (_running || _thread) {
        return;
    }
    _running = true;
    // Match ids grow with time and every match has a few dozen turns: how far the reading
    // has come through the ids is how far it has come through the rows.
    QSqlQuery range(QSqlDatabase::database(_connectionName, false));
    // A failed query does not stop the export, since the range serves only the progress.
    if (range.exec(QStringLiteral(
            "SELECT (SELECT MIN(id) FROM matches), (SELECT MAX(id) FROM matches)")) &&
        range.next()) {
        _firstMatch = range.value(0).toLongLong();
        _finalMatch = range.value(1).toLongLong();
    }

    _thread = new QThread(this);
    _thread->setObjectName(QStringLiteral("csv-export"));
    auto* writer = new CsvWriter(_path, _cancelled);
    writer->moveToThread(_thread);
    _writer = writer;
    // The writer has no parent, as moveToThread requires; it is deleted on its own thread when
    // that finishes.
    connect(_thread, &QThread::finished, writer, &QObject::deleteLater);
    connect(writer, &CsvWriter::written, this, &CsvExport::_onWritten);
    connect(writer, &CsvWriter::done, this, &CsvExport::_onWriterDone);
    _thread->start();
    // Queued before the first slice is read, so the file is open when the first batch arrives.
    QMetaObject::invokeMethod(writer, &CsvWriter::open, Qt::QueuedConnection);
    _scheduleSlice();
}

// Returns at once: finished is emitted later, when the writer's done signal comes back.
void CsvExport::cancel() {
    if (!_running || _cancelled->load()) {
        return;
    }
    _cancelled->store(true);
    QMetaObject::invokeMethod(writerOf(_writer), &CsvWriter::abandon, Qt::QueuedConnection);
}

void CsvExport::_scheduleSlice() {
    if (!_sliceTimer.isActive()) {
        _sliceTimer.start();
    }
}

void CsvExport::_readSlice() {
    // The limit is tested before reading, so one more full slice may go past it: at most 9 *
    // kSliceRows - 1 rows are in flight.
    if (!_running || _readingDone || _failed || _cancelled->load() ||
        _rowsInFlight >= kMaxRowsInFlight) {
        return; // a slice that waits for the writer is started again by _onWritten
    }
    const QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(kTurnsQuery));
    query.addBindValue(_lastMatch);
    query.addBindValue(_lastSeq);
    query.addBindValue(kSliceRows);
    if (!query.exec()) {
        _readFailed();
        return;
    }
    TurnRows rows;
    rows.reserve(kSliceRows);
    QElapsedTimer clock;
    clock.start();
    bool stoppedEarly = false;
    while (query.next()) {
        TurnRow& row = rows.emplace_back();
        row.matchId = query.value(0).toLongLong();
        _lastSeq = query.value(1).toLongLong();
        row.player = query.value(2).toString();
        row.leg = query.value(3).toLongLong();
        row.set = query.value(4).toLongLong();
        row.turn = query.value(5).toLongLong();
        row.total = query.value(6).toLongLong();
        row.bust = query.value(7).toBool();
        row.remaining = query.value(8).toLongLong();
        _lastMatch = row.matchId;
        // The clock is read only every 256 rows to keep it cheap, so a slice moves on by at least
        // that many unless the rows run out.
        if (rows.size() % 256 == 0 && clock.elapsed() >= kSliceMs) {
            stoppedEarly = true;
            break;
        }
    }
    if (query.lastError().isValid()) {
        _readFailed();
        return;
    }
    // Ends the read before the dates are queried and before control returns to the event loop.
    query.finish();
    if (!rows.empty() && !addDates(db, rows)) {
        _readFailed();
        return;
    }
    // A batch cut off by the clock proves nothing, but one short of the LIMIT is the last. When
    // the total is an exact multiple of kSliceRows, one more, empty slice finds the end.
    _readingDone = !stoppedEarly && rows.size() < size_t(kSliceRows);
    _rowsInFlight += qsizetype(rows.size());
    CsvWriter* writer = writerOf(_writer);
    QMetaObject::invokeMethod(
        writer, [writer, batch = std::move(rows)] { writer->write(batch); }, Qt::QueuedConnection);
    if (_readingDone) {
        QMetaObject::invokeMethod(writer, &CsvWriter::commit, Qt::QueuedConnection);
        return;
    }
    if (_finalMatch > _firstMatch) {
        // Multiplied before dividing, as the integer quotient alone would be 0 until the last
        // match. With ids 100 to 300, match 200 gives half of kProgressEnd. The end value itself
        // is held back until the file is committed.
        const int progress =
            int(std::clamp((_lastMatch - _firstMatch) * kProgressEnd / (_finalMatch - _firstMatch),
                           qint64(0), qint64(kProgressEnd - 1)));
        if (progress != _progress) {
            _progress = progress;
            emit progressed(_progress);
        }
    }
    _scheduleSlice();
}

void CsvExport::_readFailed() {
    // Stops further slices; the outcome is still reported through the writer's done signal.
    _failed = true;
    QMetaObject::invokeMethod(writerOf(_writer), &CsvWriter::abandon, Qt::QueuedConnection);
}

void CsvExport::_onWritten(qsizetype rows) {
    _rowsInFlight -= rows;
    if (_running && !_readingDone && _rowsInFlight < kMaxRowsInFlight) {
        _scheduleSlice();
    }
}

void CsvExport::_onWriterDone(bool ok) {
    if (!_running) {
        return;
    }
    _running = false;
    _stopWriter();
    Outcome outcome = Outcome::failed;
    // Asked first because an abandoned file also arrives with ok false and would be reported as
    // failed.
    if (_cancelled->load()) {
        outcome = Outcome::cancelled;
    } else if (ok && !_failed && _readingDone) {
        outcome = Outcome::exported;
        _progress = kProgressEnd;
        emit progressed(_progress);
    }
    emit finished(outcome);
}

// Does nothing when the writer never started or has already been stopped, so the destructor may
// call it after a finished export.
void CsvExport::_stopWriter() {
    if (!_writer) {
        return;
    }
    // Discards an unfinished file before the thread stops; the writer's destructor would too.
    QMetaObject::invokeMethod(writerOf(_writer), &CsvWriter::abandon, Qt::QueuedConnection);
    _thread->quit();
    // Blocks until the writer's current call returns: a QThread must not be destroyed while it
    // runs, and this one is a child of the export.
    _thread->wait();
    // The writer is deleted as its thread finishes, so the pointer must not be used again.
    _writer = nullptr;
}

#include "csv_export.moc"
