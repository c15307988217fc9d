#include "platform/PresenceLock.h"

#include "platform/LockFile.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

namespace zorva {
namespace {

// A probe holds its shared lock only for a moment; a holder that meets one tries again for this long
// before it concludes that another process holds the title.
constexpr auto kProbeGrace = std::chrono::milliseconds(200);

} // namespace

PresenceLock::PresenceLock(const QString& title) : title_(title) { Take(kProbeGrace); }

// Tried again while the program runs, so one attempt: a probe in the way only delays it a round.
bool PresenceLock::Retake() { return Held() || Take(std::chrono::milliseconds(0)); }

bool PresenceLock::Take(std::chrono::milliseconds grace)
{
    const std::string title = title_.toStdString();
    std::string error;
    const int fd = OpenLockFile(PresenceFileName(title), true, &error);
    error_ = QString::fromStdString(error);
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        if (!taken || std::chrono::steady_clock::now() >= deadline) {
            error_ = QString::fromStdString(taken ? "another process holds " + title
                                                  : "cannot lock " + PresenceFileName(title));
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

bool PresenceLock::IsPresent(const QString& title) { return IsPresenceHeld(title.toStdString()); }

LockPresenceProbe::LockPresenceProbe()
{
    std::string error;
    folder_ = OpenRuntimeFolder(&error);
}

LockPresenceProbe::~LockPresenceProbe()
{
    if (folder_ >= 0)
        ::close(folder_);
}

bool LockPresenceProbe::IsPresent(const QString& title)
{
    return folder_ >= 0 ? IsPresenceHeldIn(folder_, title.toStdString()) : PresenceLock::IsPresent(title);
}

} // namespace zorva
