#include "platform/PresenceLock.h"

#include "platform/LockFile.h"

#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zorva {
namespace {

QString FileName(const QString& title)
{
    return QStringLiteral("presence-") + title;
}

// A probe holds its shared lock only for a moment; a holder that meets one tries again for this long
// before it concludes that another process holds the title.
constexpr auto kProbeGrace = std::chrono::milliseconds(200);

} // namespace

PresenceLock::PresenceLock(const QString& title) : title_(title) { Take(kProbeGrace); }

// Tried again while the program runs, so one attempt: a probe in the way only delays it a round.
bool PresenceLock::Retake() { return Held() || Take(std::chrono::milliseconds(0)); }

bool PresenceLock::Take(std::chrono::milliseconds grace)
{
    const QString& title = title_;
    error_.clear();
    const int fd = OpenLockFile(FileName(title), true, &error_);
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        if (!taken || std::chrono::steady_clock::now() >= deadline) {
            error_ = taken ? QStringLiteral("another process holds ") + title
                           : QStringLiteral("cannot lock ") + FileName(title);
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd;
    return true;
}

PresenceLock::~PresenceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool PresenceLock::IsPresent(const QString& title)
{
    QString error;
    const int fd = OpenLockFile(FileName(title), false, &error);
    if (fd < 0)
        return false; // never held since the runtime folder was made
    // A shared try: probes never block each other, only a holder's exclusive lock makes it fail.
    // It conflicts with our own holder too, as flock works per open file, not per process.
    const bool held = FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also drops the shared lock
    return held;
}

} // namespace zorva
