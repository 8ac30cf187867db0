#pragma once

#include <QByteArray>
#include <QString>

// Files that are read and written whole: a reader that never waits on something that is not
// a plain file, and a writer that either puts the complete new contents on disk or leaves
// the old file exactly as it was.
namespace whole_file {

enum class ReadStatus {
    absent,     // nothing at the path (or a missing folder on the way): nothing stored yet
    unreadable, // something is there but cannot be read as a plain file
    read,
};

// Which file, and which version of it: every rewrite of a file that is replaced whole
// gives a new inode, and any change in place a new change time.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Identity&) const = default;
};

struct ReadResult {
    ReadStatus status = ReadStatus::unreadable;
    QByteArray bytes;  // only when read
    Identity identity; // of the file the bytes were read from
};

// The identity of the plain file at path; size -1 when there is none.
Identity identify(const QString& path);

// A named pipe, a device, a folder or a link to one is unreadable at once: it is never
// opened for a blocking read. A folder on the way that may not be searched is unreadable
// too, not absent: what it holds is unknown.
ReadResult read(const QString& path);

// Writes bytes into a new file beside path, flushes it to disk and only then puts it in
// place of the old one (creating the folder if needed). False when any step failed; the
// old file is then untouched and no new file is left behind.
[[nodiscard]] bool write(const QString& path, const QByteArray& bytes);

// The bytes without a UTF-8 byte-order mark at their start, as some editors save it.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

} // namespace whole_file
