#include "platform/LockFile.h"

#include "platform/RuntimeFolder.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

namespace zorva {

int OpenLockFile(const QString& name, bool create, QString* error)
{
    std::string folderError;
    const std::string folder = RuntimeFolder(&folderError);
    if (folder.empty()) {
        *error = QString::fromStdString(folderError);
        return -1;
    }
    const std::string path = folder + "/" + QByteArray(name.toUtf8().toPercentEncoding()).toStdString();
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 && (create || errno != ENOENT))
        *error = QString::fromStdString("cannot open " + path + ": " + std::strerror(errno));
    return fd;
}

int FlockRetrying(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace zorva
