#include "tools/RunningMonitor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/RuntimeFolder.h"

namespace zorva::tools {
namespace {

// Each program holds an exclusive lock on "presence-<title>" for its whole run; a shared try fails
// only while one does. The probe lets go at once, as the programs' own probes do.
bool Holds(const std::string& folder, const char* title)
{
    const std::string path = folder + "/presence-" + title;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // never started since the folder was made
    int result;
    do
        result = ::flock(fd, LOCK_SH | LOCK_NB);
    while (result != 0 && errno == EINTR);
    const bool held = result != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

std::string RunningMonitor()
{
    const std::string folder = RuntimeFolder();
    if (folder.empty())
        return {};
    for (const char* title : {"Zorvamonitor", "Sarvel"})
        if (Holds(folder, title))
            return title;
    return {};
}

} // namespace zorva::tools
