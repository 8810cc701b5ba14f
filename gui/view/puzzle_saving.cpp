/*
 * Keeps the table of save formats, replaces files through a temporary one, and fingerprints files
 * as they are read. writeWholeFile resolves links, prepares a temporary file beside the target
 * with the old owner and mode, then writes, syncs, closes and renames it; that order keeps the old
 * file intact until the new one is complete. The system calls report through errno, so it is taken
 * before any cleanup call can change it.
 */
#include "puzzle_saving.h"

#include "resources.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace {

const std::array kFormats{
    SaveFormat{&res::kLineFilter, nonagrid::WriteFormat::Line, "line", "txt"},
    SaveFormat{&res::kGridFilter, nonagrid::WriteFormat::Grid, "grid", "sdk"},
    SaveFormat{&res::kSsFilter, nonagrid::WriteFormat::Ss, "ss", "ss"},
    SaveFormat{&res::kNativeFilter, nonagrid::WriteFormat::Native, "native", "txt"},
};

} // namespace

std::span<const SaveFormat> saveFormats() { return kFormats; }

// Compares with the filter as translated now, so the text must come from a dialog filled in the
// same language.
const SaveFormat* saveFormatOfFilter(const QString& filter)
{
    for (const SaveFormat& format : kFormats)
        if (res::translated(*format.filter) == filter)
            return &format;
    return nullptr;
}

const SaveFormat* saveFormatNamed(std::string_view name)
{
    for (const SaveFormat& format : kFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file a path names once its symbolic links are followed; the path
// itself when it names nothing yet.
QString followLinks(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    // The limit of 40 ends a circle of links. What is left is then still a link, and the stat() in
    // writeWholeFile reports the error.
    for (int hops = 0; hops < 40 && QFileInfo(at).isSymLink(); ++hops)
        at = QFileInfo(at).symLinkTarget();
    return at;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by what was taken and
        // offers the rest.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, yet the caller reports errno, so one is supplied.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A new file beside target, its name short whatever target's is; -1, with
// errno, when none can be made.
int makeTemporary(const QString& folder, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(folder) + "/.nonagrid-" +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // O_EXCL makes open() fail on a name already in use, which leads to another random name;
        // any other error is returned at once. The umask still narrows the mode 0666.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // rename() would replace a link itself, so the link is resolved first. A link to a file not
    // there yet leads to that file being created.
    const QString target = followLinks(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemReason(errno);
    if (exists && !S_ISREG(old.st_mode))
        return res::translated(res::kNotARegularFile);

    QByteArray temporary;
    // The same folder means the same file system, which rename() needs.
    const int fd = makeTemporary(QFileInfo(target).absolutePath(), temporary);
    if (fd < 0)
        return systemReason(errno);
    // Takes the error by value, since close() and unlink() may overwrite errno.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return systemReason(error);
    };
    if (exists) {
        // The owner first: a change of owner clears the set-user bit.
        mode_t keep = 0777 | S_ISVTX;
        // The set-user bit is kept only if the owner could be given, the set-group bit if the
        // group could. An old mode of 04755 where only the group can be given becomes 0755.
        if (::fchown(fd, old.st_uid, old.st_gid) == 0)
            keep |= S_ISUID | S_ISGID;
        else if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
            keep |= S_ISGID;
        if (::fchmod(fd, old.st_mode & keep) != 0)
            return fail(errno);
    }
    // Flushed to the disk before the rename, so that a full disk or a
    // failing device is found here and the old file stays.
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0)
        return fail(errno);
    // From here fail() must not be used: the descriptor is gone even when close() reports an
    // error, and closing its number again could hit another thread's file.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemReason(error);
    }
    // The swap is a single step: whoever opens the path gets the whole old file or the whole new
    // one.
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemReason(error);
    }
    // The rename itself on the disk too; a folder that cannot be synced
    // (some file systems) still holds the new file.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::optional<FileStamp> readStamp(const QString& path, QByteArray* bytes, QString* reason)
{
    const auto failed = [&](int error) -> std::optional<FileStamp> {
        if (reason)
            *reason = systemReason(error);
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the check for
    // a regular file can refuse it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed(errno);
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the details belong to the file being
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = res::translated(res::kNotARegularFile);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Cleared once the file is known to be regular. A read that fails later leaves part of the
    // contents, so bytes counts only when a stamp is returned.
    if (bytes)
        bytes->clear();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(chunk, n));
        if (bytes)
            bytes->append(chunk, n);
    }
    ::close(fd);
    FileStamp stamp;
    stamp.size = static_cast<qint64>(info.st_size);
    // Joins both parts into one number: 2 s and 5 ns give 2000000005.
    stamp.modified = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.digest = hash.result();
    return stamp;
}
