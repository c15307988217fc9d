#include "platform/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva {
namespace {

bool EnsurePrivateFolder(const std::string& path, std::string* error)
{
    // EEXIST is not an error here: an existing path is checked below just like a new one.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // lstat does not follow links, so a symlink in the folder's place fails S_ISDIR. All 077 bits
    // must be clear, so 0755 is refused.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        if (error)
            *error = path + " is not a private folder of this user (expected mode 0700)";
        return false;
    }
    return true;
}

} // namespace

std::string RuntimeFolder(std::string* error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = (runtime && *runtime) ? std::string(runtime) + "/zorva"
                                                   : "/tmp/zorva-" + std::to_string(::getuid());
    return EnsurePrivateFolder(path, error) ? path : std::string();
}

} // namespace zorva
