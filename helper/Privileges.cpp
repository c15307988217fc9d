/*
 * Drops every privilege in a fixed order. It clears supplementary groups, sets groups before users
 * because losing root first would forbid the group change, empties capabilities and sets
 * no_new_privs. It then reads the capabilities back to confirm that none is left.
 */
#include "helper/Privileges.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zorva::helper {
namespace {

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

std::string DropPrivileges()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // Supplementary groups can only be cleared while still root (a setuid start).
    if (::geteuid() == 0 && uid != 0 && ::setgroups(0, nullptr) != 0)
        return Failed("setgroups");
    if (::setresgid(gid, gid, gid) != 0)
        return Failed("setresgid");
    if (::setresuid(uid, uid, uid) != 0)
        return Failed("setresuid");
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 takes two data words; both zeroed clear effective, permitted and inheritable sets.
    __user_cap_data_struct none[2]{};
    if (::syscall(SYS_capset, &header, none) != 0)
        return Failed("capset");
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return Failed("no_new_privs");
    __user_cap_data_struct held[2]{};
    // Both words are checked, covering every capability number.
    if (::syscall(SYS_capget, &header, held) != 0 || held[0].effective || held[0].permitted || held[1].effective ||
        held[1].permitted)
        return "capabilities are still held after dropping them";
    return {};
}

} // namespace zorva::helper
