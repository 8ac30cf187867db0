#include "storage/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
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

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

ReadResult unreadable(const QString& error) {
    return {ReadStatus::unreadable, {}, error};
}

// The rename that put the new file in place is durable only once its folder is flushed.
bool syncFolder(const QString& folder) {
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

bool failed(QString* error, const QString& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

} // namespace

ReadResult read(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        // Only a path that surely holds nothing counts as absent; a folder that may not be
        // searched (EACCES) hides what is there.
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) {
            return {ReadStatus::absent, {}, {}};
        }
        return unreadable(systemError(code));
    }
    const QString notPlain = QStringLiteral("not a plain file");
    if (!S_ISREG(info.st_mode)) {
        return unreadable(notPlain);
    }
    // Not blocking, and checked again once open: the path may have been swapped for a pipe
    // in between.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        return unreadable(systemError(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return unreadable(notPlain);
    }
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(kMaxBytes);
    if (info.st_size > kMaxBytes) {
        return unreadable(tooLarge);
    }
    try {
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(info.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got == 0) {
                return {ReadStatus::read, bytes, {}};
            }
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return unreadable(systemError(errno));
            }
            // The file may grow while it is read.
            if (bytes.size() + got > kMaxBytes) {
                return unreadable(tooLarge);
            }
            bytes.append(buffer, static_cast<qsizetype>(got));
        }
    } catch (const std::bad_alloc&) {
        return unreadable(QStringLiteral("out of memory"));
    }
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return failed(error, QStringLiteral("cannot make the folder %1").arg(folder));
    }
    QSaveFile file(path);
    // Unbuffered, so that write() itself reports a short or failed write. With a buffer the
    // failure would only come with the flush inside commit(), which (in Qt 6.4) still puts
    // the cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failed(error, file.errorString());
    }
    // A short write is tried on: the write that then makes no progress says why.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0) {
            const QString why = file.errorString();
            file.cancelWriting(); // the new file goes; the old one stays as it was
            return failed(error, why);
        }
        written += now;
    }
    // commit() flushes the new file to disk and only then puts it in place.
    if (!file.commit()) {
        return failed(error, file.errorString());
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
