#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>

// The bytes and the inode: a store that rewrites a file replaces it with a new one, even
// when the text comes out the same.
struct FileSnapshot {
    QByteArray bytes;
    ino_t inode = 0;
    bool operator==(const FileSnapshot&) const = default;
};

// What is at the path now; empty for a missing file.
inline FileSnapshot snapshot(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    QFile file(path);
    return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), info.st_ino};
}
