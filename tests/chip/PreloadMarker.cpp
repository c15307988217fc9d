// Loaded through LD_PRELOAD, it leaves a file where $ZORVA_PRELOAD_MARKER says, proving it ran.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void LeaveMarker()
{
    if (const char* path = std::getenv("ZORVA_PRELOAD_MARKER"))
        ::close(::open(path, O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
}
