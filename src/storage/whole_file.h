#pragma once

#include <QByteArray>
#include <QString>

// Files that are read and written whole: a reader that never waits on something that is not
// a plain file nor takes in more than a bounded size, and a writer that either puts the
// complete new contents on disk or leaves the old file exactly as it was.
namespace whole_file {

// Far past any real list of favourites or preferences; a larger file is refused unread.
constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

enum class ReadStatus {
    absent,     // nothing at the path (or a missing folder on the way): nothing stored yet
    unreadable, // something is there but cannot be read as a plain file of a sane size
    read,
};

struct ReadResult {
    ReadStatus status = ReadStatus::unreadable;
    QByteArray bytes; // only when read
    QString error;    // why, when unreadable: the system's own text where it gave one
};

// A named pipe, a device, a folder or a link to one is unreadable at once: it is never
// opened for a blocking read. A folder on the way that may not be searched is unreadable
// too, not absent: what it holds is unknown. So is a file above kMaxBytes. Never throws.
ReadResult read(const QString& path);

// Writes bytes into a new file beside path, flushes it to disk and only then puts it in
// place of the old one (creating the folder if needed). False when any step failed, with
// the reason in error; the old file is then untouched and no new file is left behind.
[[nodiscard]] bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The bytes without a UTF-8 byte-order mark at their start, as some editors save it.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

} // namespace whole_file
