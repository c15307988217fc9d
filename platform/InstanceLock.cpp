#include "platform/InstanceLock.h"

#include "platform/LockFile.h"

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

namespace zorva {

InstanceLock::InstanceLock(const QString& executableName)
{
    const std::string name = "instance-" + executableName.toStdString();
    std::string error;
    // Starting instances take turns through a gate, so that no two of them both find the lock free
    // while the first one turns its exclusive try into a shared hold.
    const int gate = OpenLockFile(name + ".gate", true, &error);
    if (gate < 0) {
        error_ = QString::fromStdString(error);
        return;
    }
    fd_ = OpenLockFile(name, true, &error);
    if (fd_ >= 0) {
        if (FlockRetrying(gate, LOCK_EX) == 0) {
            anotherRunning_ = FlockRetrying(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (FlockRetrying(fd_, LOCK_SH) != 0)
                error = "cannot lock " + name;
        } else {
            error = "cannot lock " + name + ".gate";
        }
    }
    error_ = QString::fromStdString(error);
    ::close(gate); // opens the gate
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace zorva
