/*
 * Keeps a SIGBUS from a guarded memory mapping, such as a read past the end of a file that has
 * shrunk, from ending the process. GuardMapping records ranges in 16 slots and installs the
 * handler on first use. The handler swaps the faulting range for anonymous pages, so the access
 * runs again and reads zeros. Any other SIGBUS goes to the handler that was installed before.
 */
#include "ShrinkGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>

namespace zorva {
namespace {

constexpr int kSlots = 16;
// The slots are atomics so the handler can read them without the mutex; a base of 0 marks a free
// slot.
std::atomic<std::uintptr_t> gBase[kSlots];
std::atomic<std::size_t> gSize[kSlots];
struct sigaction gPrevious {};
std::mutex gSlotsMutex; // guarding and unguarding; the handler only reads

extern "C" void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (int i = 0; i < kSlots; ++i) {
        const std::uintptr_t base = gBase[i].load();
        const std::size_t size = gSize[i].load();
        if (base == 0 || address < base || address >= base + size)
            continue;
        // MAP_FIXED replaces the whole range in place. From then on it is no longer backed by the
        // file: reads give zeros and writes stay private.
        if (::mmap(reinterpret_cast<void*>(base), size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                   -1, 0) != MAP_FAILED)
            return;
    }
    // Calls the previous handler in the form it was installed with, three-argument or
    // one-argument.
    if ((gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_sigaction) {
        gPrevious.sa_sigaction(signal, info, context);
    } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
    } else {
        // The faulting access runs again on return and ends the process as it would have.
        ::signal(SIGBUS, SIG_DFL);
    }
}

bool InstallHandler()
{
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &gPrevious) == 0;
}

} // namespace

void GuardMapping(void* base, std::size_t size)
{
    // The handler is installed once, on the first call. If sigaction fails, no mapping is guarded
    // at all.
    static const bool installed = InstallHandler();
    if (!installed)
        return;
    const std::lock_guard lock(gSlotsMutex);
    // When all 16 slots are taken, the mapping is left unguarded without notice.
    for (int i = 0; i < kSlots; ++i) {
        if (gBase[i].load() != 0)
            continue;
        // The size is stored before the base, so once the handler sees a non-zero base, that
        // slot's size is already set.
        gSize[i].store(size);
        gBase[i].store(reinterpret_cast<std::uintptr_t>(base));
        return;
    }
}

void UnguardMapping(void* base)
{
    const std::lock_guard lock(gSlotsMutex);
    // Every slot holding this base is freed; the size is left as it was, because a base of 0 alone
    // marks the slot free.
    for (int i = 0; i < kSlots; ++i)
        if (gBase[i].load() == reinterpret_cast<std::uintptr_t>(base))
            gBase[i].store(0);
}

} // namespace zorva
