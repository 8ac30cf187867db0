#include "models/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace whole_file {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

// The rename that put the new file in place is durable only once its folder is flushed.
bool syncFolder(const QString& folder) {
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

Identity identityOf(const struct stat& info) {
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            qint64{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
            qint64{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};
}

} // namespace

Identity identify(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return identityOf(info);
}

ReadResult read(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        // Only a path that surely holds nothing counts as absent; a folder that may not be
        // searched (EACCES) hides what is there.
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::absent : ReadStatus::unreadable,
                {},
                {}};
    }
    if (!S_ISREG(info.st_mode)) {
        return {};
    }
    // Not blocking, and checked again once open: the path may have been swapped for a pipe
    // in between.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    return {ReadStatus::read, bytes, identityOf(info)};
}

bool write(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that write() itself reports a short or failed write. With a buffer the
    // failure would only come with the flush inside commit(), which (in Qt 6.4) still puts
    // the cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting(); // the new file goes; the old one stays as it was
        return false;
    }
    // commit() flushes the new file to disk and only then puts it in place.
    if (!file.commit()) {
        return false;
    }
    // The new contents are in place; a folder that cannot be flushed is no reason to report
    // them lost.
    syncFolder(folder);
    return true;
}

QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace whole_file
