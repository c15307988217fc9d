#include "platform/InstanceLock.h"

#include "platform/LockFile.h"

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

namespace zorva {

InstanceLock::InstanceLock(const QString& executableName)
{
    const QString name = QStringLiteral("instance-") + executableName;
    // Starting instances take turns through a gate, so that no two of them both find the lock free
    // while the first one turns its exclusive try into a shared hold.
    const int gate = OpenLockFile(name + QStringLiteral(".gate"), true, &error_);
    if (gate < 0)
        return;
    fd_ = OpenLockFile(name, true, &error_);
    if (fd_ >= 0) {
        if (FlockRetrying(gate, LOCK_EX) == 0) {
            anotherRunning_ = FlockRetrying(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (FlockRetrying(fd_, LOCK_SH) != 0)
                error_ = QStringLiteral("cannot lock ") + name;
        } else {
            error_ = QStringLiteral("cannot lock ") + name + QStringLiteral(".gate");
        }
    }
    ::close(gate); // opens the gate
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace zorva
