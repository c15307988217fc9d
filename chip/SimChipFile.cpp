/*
 * Maps the simulated chip's state file into memory in the way a caller's access allows.
 * MapSimChipFile opens the path without following a link. A missing file is made whole by
 * CreateChipFile, or for Read it is replaced by a power-on chip in anonymous memory. The file is
 * then locked with flock, checked by CheckChipFile and mapped shared, and the mapping is handed to
 * the shrink guard. The lock covers only the check and the map, and the descriptor is closed once
 * the mapping exists. UnmapSimChip releases what MapSimChipFile or PowerOnInMemory returned.
 */
#include "SimChipFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ShrinkGuard.h"

namespace zorva {
namespace {

// Same three leading 32-bit fields as SimChipState, so one small pread at offset 0 yields magic,
// version and recorded size without reading the whole state.
struct Header {
    std::uint32_t magic, version, size;
};

std::string Refused(const std::string& path, const std::string& why)
{
    return "the simulated chip file " + path + " " + why;
}

std::string Failed(const std::string& what, const std::string& path, int error)
{
    return "cannot " + what + " the simulated chip file " + path + ": " + std::strerror(error);
}

// A new chip file at power-on, put in place whole, so that a program starting at the same time
// never meets a half-made one. Another program's file that got there first is as good.
std::string CreateChipFile(const std::string& path)
{
    // mkstemp rewrites the six X's in place, hence the writable data(); the temporary lies in the
    // same directory as path, so link stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Failed("create", path, errno);
    SimChipState state;
    PowerOn(state);
    // A short write counts as failure; errno may still be 0 then, so EIO is reported instead.
    int error = ::write(fd, &state, sizeof state) == static_cast<ssize_t>(sizeof state) ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // link, unlike rename, never replaces an existing file: EEXIST means another program's chip
    // file won the race and is used as is. The temporary name is removed in every case.
    if (error == 0 && ::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)
        error = errno;
    ::unlink(temporary.c_str());
    return error == 0 ? std::string() : Failed("create", path, error);
}

// Checked under the file's lock; a reset re-creates a chip file of another layout in place.
std::string CheckChipFile(int fd, const std::string& path, SimAccess access)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Failed("read", path, errno);
    if (!S_ISREG(st.st_mode))
        return Refused(path, "is not a regular file; it is left alone");
    if (st.st_uid != ::getuid())
        return Refused(path, "belongs to another user; it is left alone");
    Header header{};
    // pread leaves the file offset alone; a file shorter than the header fails here and is refused
    // as not a chip.
    const bool read = st.st_size >= static_cast<off_t>(sizeof header) &&
                      ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    if (!read || header.magic != kSimMagic)
        return Refused(path,
                       "is not a simulated chip; it is left alone (remove it, or name another file in "
                       "ZORVA_SIM_FILE)");
    // Version, recorded size and on-disk size must all match this build's layout; any one
    // differing counts as another layout.
    if (header.version == kSimVersion && header.size == sizeof(SimChipState) &&
        st.st_size == static_cast<off_t>(sizeof(SimChipState)))
        return {};
    if (access != SimAccess::Reset)
        return Refused(path, "holds a simulated chip of another layout; zorva-chip reset makes it a new one");
    SimChipState state;
    PowerOn(state);
    // Truncating first makes the file exactly one state long, which the size check above then
    // accepts; the caller's exclusive lock keeps other MapSimChipFile calls from checking it
    // halfway.
    if (::ftruncate(fd, sizeof state) != 0 ||
        ::pwrite(fd, &state, sizeof state, 0) != static_cast<ssize_t>(sizeof state))
        return Failed("re-create", path, errno);
    return {};
}

// A chip nobody has made yet, as Read shows it: power-on, in memory only.
SimMapping PowerOnInMemory()
{
    // An anonymous mapping rather than heap memory, so UnmapSimChip's munmap releases it like a
    // file mapping.
    void* map = ::mmap(nullptr, sizeof(SimChipState), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return {nullptr, std::string("cannot make a simulated chip in memory: ") + std::strerror(errno)};
    auto* state = static_cast<SimChipState*>(map);
    PowerOn(*state);
    return {state, {}};
}

} // namespace

SimMapping MapSimChipFile(const std::string& path, SimAccess access)
{
    if (path.empty())
        return {nullptr, "no place for the simulated chip file"};
    const bool reading = access == SimAccess::Read;
    // Non-blocking: a FIFO in the file's place must not hold the program in open().
    const int flags = (reading ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path.c_str(), flags);
    // Only a missing file is created; the reopen may also fail, and that failure goes through the
    // same error handling below.
    if (fd < 0 && errno == ENOENT) {
        if (reading)
            return PowerOnInMemory();
        if (std::string error = CreateChipFile(path); !error.empty())
            return {nullptr, error};
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0) {
        // With O_NOFOLLOW, open fails with ELOOP when the last path component is a symbolic link.
        if (errno == ELOOP)
            return {nullptr, Refused(path,
                                     "is a symbolic link, which is never followed; name the file itself in "
                                     "ZORVA_SIM_FILE")};
        return {nullptr, Failed("open", path, errno)};
    }
    SimMapping mapping;
    ::flock(fd, reading ? LOCK_SH : LOCK_EX);
    mapping.error = CheckChipFile(fd, path, access);
    if (mapping.error.empty()) {
        // The size equals the file size that CheckChipFile just confirmed; the mapping stays valid
        // after the descriptor is closed below.
        void* map = ::mmap(nullptr, sizeof(SimChipState), reading ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                           0);
        if (map == MAP_FAILED) {
            mapping.error = Failed("map", path, errno);
        } else {
            // Guarded before the pointer is handed out, so a later shrink gives zero pages, which
            // Present then sees as a wrong magic.
            GuardMapping(map, sizeof(SimChipState));
            mapping.state = static_cast<SimChipState*>(map);
        }
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return mapping;
}

// state must be a pointer MapSimChipFile returned; the guard entry goes first, then the whole
// state size is unmapped.
void UnmapSimChip(SimChipState* state)
{
    UnguardMapping(state);
    ::munmap(state, sizeof(SimChipState));
}

} // namespace zorva
