#include "platform/LockFile.h"

#include "platform/RuntimeFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorva {
namespace {

// Letters, digits and "-._~" stay; every other byte of the UTF-8 text becomes %XX.
std::string PercentEncoded(const std::string& text)
{
    std::string encoded;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

} // namespace

int OpenLockFile(const std::string& name, bool create, std::string* error)
{
    const std::string folder = RuntimeFolder(error);
    if (folder.empty())
        return -1;
    const std::string path = folder + "/" + PercentEncoded(name);
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 && (create || errno != ENOENT))
        *error = "cannot open " + path + ": " + std::strerror(errno);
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

std::string PresenceFileName(const std::string& title) { return "presence-" + title; }

namespace {

// A presence file that is missing (fd < 0) was never held since the runtime folder was made.
bool HeldAndClosed(int fd)
{
    if (fd < 0)
        return false;
    // It conflicts with our own holder too, as flock works per open file, not per process.
    const bool held = FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also drops the shared lock
    return held;
}

} // namespace

bool IsPresenceHeld(const std::string& title)
{
    std::string error;
    return HeldAndClosed(OpenLockFile(PresenceFileName(title), false, &error));
}

int OpenRuntimeFolder(std::string* error)
{
    const std::string folder = RuntimeFolder(error);
    if (folder.empty())
        return -1;
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        *error = "cannot open " + folder + ": " + std::strerror(errno);
    return fd;
}

bool IsPresenceHeldIn(int folder, const std::string& title)
{
    const std::string name = PercentEncoded(PresenceFileName(title));
    return HeldAndClosed(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
}

} // namespace zorva
