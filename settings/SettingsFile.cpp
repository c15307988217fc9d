/*
 * Reads, creates the folder for, and replaces one settings file through POSIX calls, returning
 * each failure as text. Reading opens without blocking and takes only a regular file; anything
 * else is reported and left untouched. Replacing writes a hidden temporary beside the target,
 * syncs it and renames it over the target, so the name shows either the complete old or the
 * complete new contents.
 */
#include "settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva {
namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString NotRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    return QStringLiteral("it is not a regular file (a pipe, socket or device), so it is left alone");
}

} // namespace

SettingsFileBytes ReadSettingsFile(const QString& path)
{
    SettingsFileBytes result;
    // Non-blocking, so that a FIFO in the file's place cannot hold the program in open().
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a missing folder on the way, is plain absence with no error; any
        // other open failure, such as denied permission, means an existing file that cannot be
        // read.
        if (errno != ENOENT && errno != ENOTDIR) {
            result.exists = true;
            result.error = QStringLiteral("the existing file cannot be read (%1)").arg(ErrnoText(errno));
        }
        return result;
    }
    result.exists = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = NotRegular(st.st_mode);
        ::close(fd);
        return result;
    }
    result.bytes.reserve(st.st_size);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        // Interrupted reads are retried; any other error drops the partial bytes, so an error
        // never comes with half a file.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            result.error = QStringLiteral("the existing file cannot be read (%1)").arg(ErrnoText(errno));
            result.bytes.clear();
            break;
        }
        result.bytes.append(buffer, count);
    }
    ::close(fd);
    return result;
}

QString CreateSettingsFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    if (info.exists() || info.isSymLink())
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (const QString parent = info.path(); parent != folder)
        if (const QString why = CreateSettingsFolder(parent); !why.isEmpty())
            return why;
    // EEXIST passes because another process may create the folder between the check above and this
    // call.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("the folder %1 cannot be created (%2)").arg(folder, ErrnoText(errno));
    return {};
}

QString ReplaceSettingsFile(const QString& path, const QByteArray& bytes)
{
    // Through a symbolic link to its target, so the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QFileInfo targetInfo(target);
    // The temporary sits in the target's own folder, so the final rename stays within one file
    // system.
    QByteArray temporary = QFile::encodeName(targetInfo.path() + QStringLiteral("/.") + targetInfo.fileName()) +
                           ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return ErrnoText(errno);
    struct stat st {};
    mode_t mode = 0;
    // An existing target keeps its permission bits; a new one gets 0666 less the umask, which is
    // read by setting it and restoring it at once.
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file 0600, hence the fchmod; each later step runs only while error is
    // still 0, so the first failure is the one reported, and short writes loop until every byte is
    // out.
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    for (qsizetype done = 0; error == 0 && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count >= 0)
            done += count;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    // On failure the temporary is unlinked and the target stays as it was.
    if (error != 0) {
        ::unlink(temporary.constData());
        return ErrnoText(error);
    }
    return {};
}

} // namespace zorva
