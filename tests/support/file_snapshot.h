#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <sys/stat.h>

// What is at a path: a file's bytes, inode and change time, or a folder's listing. A store
// that rewrites a file replaces it with a new one (a new inode) even when the text comes out
// the same, and one that only touches it changes its change time.
struct FileSnapshot {
    bool exists = false;
    bool isFolder = false;
    QByteArray bytes;
    ino_t inode = 0;
    qint64 changedNs = 0;
    QStringList listing;
    bool operator==(const FileSnapshot&) const = default;
};

// What is at the path now; exists is false for nothing there.
inline FileSnapshot snapshot(const QString& path) {
    FileSnapshot result;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return result;
    }
    result.exists = true;
    result.isFolder = S_ISDIR(info.st_mode);
    result.inode = info.st_ino;
    result.changedNs = qint64{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
    if (result.isFolder) {
        result.listing = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    } else if (S_ISREG(info.st_mode)) {
        QFile file(path);
        // Root reads where the owner may not; a file nobody reads keeps its metadata.
        if (file.open(QIODevice::ReadOnly)) {
            result.bytes = file.readAll();
        }
    }
    return result;
}

inline char* toString(const FileSnapshot& s) {
    return QTest::toString(
        QStringLiteral("exists %1 folder %2 inode %3 ctime %4 bytes %5 [%6] listing %7")
            .arg(s.exists)
            .arg(s.isFolder)
            .arg(s.inode)
            .arg(s.changedNs)
            .arg(s.bytes.size())
            .arg(QString::fromLatin1(s.bytes.left(60).toPercentEncoding()))
            .arg(s.listing.join(QLatin1Char(','))));
}
