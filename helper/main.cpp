// zorva-port: the only program of the project that may hold port access. It reaches ports 0x295
// and 0x296 and nothing else, gives up every privilege before it reads a request, ignores its
// environment, serves only a W83781D that nothing else drives, and ends with its parent.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

#include "chip/ChipIdentification.h"
#include "chip/DriverCheck.h"
#include "chip/HelperProtocol.h"
#include "chip/RegisterAccess.h"
#include "chip/SimulatedChip.h"
#include "helper/HelperPorts.h"
#include "helper/Privileges.h"

namespace zorva::helper {
namespace {

constexpr const char* kUsage =
    "Usage: zorva-port\n"
    "Started by Zorvamonitor, Sarvel and zorva-chip with a socket as its standard input; see zorva-port(1).\n";

constexpr int kRequests = STDIN_FILENO;

bool IsRequestSocket()
{
    int type = 0;
    socklen_t length = sizeof type;
    return ::getsockopt(kRequests, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

void Answer(std::uint8_t kind, const std::string& text = {})
{
    std::string message(1, static_cast<char>(kind));
    message += text;
    (void)::send(kRequests, message.data(), message.size(), MSG_NOSIGNAL);
}

// The real ports: the driver check while /proc/ioports still shows addresses, then exactly the
// two ports, then nothing more.
std::unique_ptr<PortIo> OpenRealPorts(std::string& refusal)
{
    refusal = PortsClaimedBy("/sys", "/proc/ioports");
    if (!refusal.empty())
        return nullptr;
#if defined(__x86_64__) || defined(__i386__)
    if (::ioperm(kAddressPort, 2, 1) != 0) {
        refusal = std::string("no access to ports 0x295-0x296 (") + std::strerror(errno) +
                  "); zorva-port needs the capability cap_sys_rawio (setcap) or to be setuid root";
        return nullptr;
    }
    return RealPorts();
#else
    refusal = "this machine has no ISA ports";
    return nullptr;
#endif
}

// For tests: a port file or a simulated chip file, opened only once privileges are gone.
std::unique_ptr<PortIo> OpenStandIn(const std::string& kind, const std::string& path, const std::string& sysfs,
                                    const std::string& ioports, std::string& refusal)
{
    refusal = PortsClaimedBy(sysfs, ioports);
    if (!refusal.empty())
        return nullptr;
    if (kind == "--sim-file") {
        PortOpenResult sim = SimulatedChip::Open(path);
        refusal = sim.error;
        return std::move(sim.port);
    }
    return PortFile(path, refusal);
}

std::size_t ReadPass(PortIo& ports, std::uint8_t latch, std::uint8_t* out)
{
    std::size_t n = 0;
    const std::uint8_t bank = ReadRegister(ports, reg::kBankSelect);
    out[n++] = bank;
    for (std::uint8_t r = 0x20; r <= 0x2A; ++r)
        out[n++] = ReadRegister(ports, r);
    out[n++] = ReadRegister(ports, reg::kFanDivisor);
    for (std::uint8_t b = 1; b <= 2; ++b) {
        WriteRegister(ports, reg::kBankSelect, b);
        out[n++] = ReadRegister(ports, reg::kBankedTemperature);
        out[n++] = ReadRegister(ports, reg::kBankedHalfDegree);
    }
    WriteRegister(ports, reg::kBankSelect, bank);
    SelectRegister(ports, latch);
    return n;
}

int Serve(PortIo& ports)
{
    std::uint8_t latch = 0;
    std::uint8_t request[kMaxRequest];
    std::uint8_t reply[kMaxRequest / 2 * kPassSize];
    for (;;) {
        const ssize_t n = ::recv(kRequests, request, sizeof request, 0);
        if (n == 0)
            return 0; // the parent has gone
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (n % 2 != 0)
            return 2;
        std::size_t answered = 0;
        for (ssize_t i = 0; i < n; i += 2) {
            switch (request[i]) {
            case kWriteAddress:
                latch = request[i + 1];
                ports.WritePort(kAddressPort, latch);
                break;
            case kWriteData: ports.WritePort(kDataPort, request[i + 1]); break;
            case kReadAddress: reply[answered++] = ports.ReadPort(kAddressPort); break;
            case kReadData: reply[answered++] = ports.ReadPort(kDataPort); break;
            case kReadPass: answered += ReadPass(ports, latch, reply + answered); break;
            default: return 2; // nothing else is ever served
            }
        }
        if (answered > 0 && ::send(kRequests, reply, answered, MSG_NOSIGNAL) < 0)
            return 1;
    }
}

int Run(int argc, char** argv)
{
    const pid_t parent = ::getppid();
    if (!IsRequestSocket()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string refusal;
    std::unique_ptr<PortIo> ports;
    if (argc == 1) {
        ports = OpenRealPorts(refusal);
        if (const std::string dropped = DropPrivileges(); !dropped.empty()) {
            ports.reset();
            refusal = "cannot give up its privileges: " + dropped;
        }
    } else if (argc == 7 && std::strcmp(argv[3], "--sysfs") == 0 && std::strcmp(argv[5], "--ioports") == 0 &&
               (std::strcmp(argv[1], "--port-file") == 0 || std::strcmp(argv[1], "--sim-file") == 0)) {
        if (const std::string dropped = DropPrivileges(); !dropped.empty())
            refusal = "cannot give up its privileges: " + dropped;
        else
            ports = OpenStandIn(argv[1], argv[2], argv[4], argv[6], refusal);
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The parent-death signal is reset for a privileged program; ask for it once privileges are gone.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    if (::getppid() != parent)
        return 0;
    if (ports) {
        if (const PortIdentity id = IdentifyChipAtPorts(*ports); !id.isW83781d) {
            ports.reset();
            refusal = "ports 0x295-0x296 answer with " + id.answer +
                      ", not as a W83781D (vendor 0x5CA3, chip ID 0x10); nothing was written to the chip";
        }
    }
    if (!ports) {
        Answer(kRefused, refusal);
        return 1;
    }
    Answer(kReady);
    return Serve(*ports);
}

} // namespace
} // namespace zorva::helper

int main(int argc, char** argv)
{
    // Nothing from the caller's environment is ever consulted.
    ::clearenv();
    return zorva::helper::Run(argc, argv);
}
