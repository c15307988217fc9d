/*
 * Reaches the chip's ports through a helper child process, over a sequenced-packet socket pair,
 * using the batch protocol. Start spawns the helper and waits for its ready or refusal byte.
 * WritePort queues operations and tracks the latch and bank, while ReadPort either serves
 * measurement registers from a cached pass or makes a round trip through Exchange. The first
 * failed send or receive sets lost_, prints one message, and from then on every read gives 0xFF.
 */
#include "HelperPort.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HelperProtocol.h"
#include "RegisterAccess.h"

namespace zorva {
namespace {

// Long enough for a loaded machine, short enough that a hung helper never hangs a program.
constexpr int kAnswerTimeoutMs = 5000;

// Gives false on timeout, on a poll or recv error, or when recv returns 0 because the helper
// closed its end. Both calls are retried after a signal interrupts them.
bool Receive(int fd, std::uint8_t* buffer, std::size_t size, ssize_t& got)
{
    pollfd p{fd, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&p, 1, kAnswerTimeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready <= 0)
        return false;
    while ((got = ::recv(fd, buffer, size, 0)) < 0 && errno == EINTR) {
    }
    return got > 0;
}

} // namespace

std::string HelperPort::DefaultPath()
{
    char self[4096];
    // readlink does not terminate the text, so the returned length is used. If it fails, the bare
    // helper name is used instead.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "zorva-port";
    std::string path(self, static_cast<std::size_t>(n));
    // Keeps the directory with its trailing slash, so "/usr/bin/app" becomes
    // "/usr/bin/zorva-port".
    return path.substr(0, path.rfind('/') + 1) + "zorva-port";
}

PortOpenResult HelperPort::Start(const std::string& helperPath, const std::vector<std::string>& args)
{
    PortOpenResult result;
    int pair[2];
    // With close-on-exec set, the parent's end never reaches the helper. The dup2 onto standard
    // input gives the helper a descriptor without that flag.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        result.error = std::string("cannot make a socket pair for zorva-port: ") + std::strerror(errno);
        return result;
    }
    // The helper's end becomes its standard input; it gets no environment at all.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
    std::vector<char*> argv{const_cast<char*>(helperPath.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, helperPath.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (spawned != 0) {
        ::close(pair[0]);
        result.error = "cannot start the port helper " + helperPath + ": " + std::strerror(spawned);
        return result;
    }
    // From here on, the object owns the socket and pid, so every early return closes the socket
    // and waits for the child.
    std::unique_ptr<HelperPort> port(new HelperPort(pair[0], pid));
    std::uint8_t hello[1024];
    ssize_t got = 0;
    if (!Receive(pair[0], hello, sizeof hello, got)) {
        result.error = "the port helper " + helperPath + " ended without answering";
        return result;
    }
    // Receive guarantees at least one byte. After a refusal byte, the rest of the datagram is the
    // reason.
    if (hello[0] != helper::kReady) {
        result.error = "zorva-port: " +
                       std::string(reinterpret_cast<const char*>(hello) + 1, static_cast<std::size_t>(got - 1));
        return result;
    }
    result.port = std::move(port);
    return result;
}

HelperPort::~HelperPort()
{
    ::close(fd_); // the helper ends at the end of its requests
    int status = 0;
    // Reaps the helper, retrying if a signal interrupts the wait.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

void HelperPort::SayLost()
{
    // The message is printed only once, on the first failure.
    if (!lost_)
        std::fprintf(stderr, "%s: the port helper zorva-port has ended; the chip reads as absent\n",
                     program_invocation_short_name);
    lost_ = true;
}

bool HelperPort::Flush()
{
    if (lost_) {
        pending_.clear();
        return false;
    }
    // The whole queue goes as one datagram. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE,
    // and a short send counts as lost.
    const ssize_t sent = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
    const bool ok = sent == static_cast<ssize_t>(pending_.size());
    pending_.clear();
    if (!ok)
        SayLost();
    return ok;
}

void HelperPort::WritePort(std::uint16_t port, std::uint8_t value)
{
    if (port != kAddressPort && port != kDataPort)
        return;
    // The latch and bank are tracked here so FromPass can map reads without asking the helper.
    if (port == kAddressPort)
        latch_ = value;
    else if (latch_ == reg::kBankSelect)
        bank_ = value;
    else
        passTaken_.reset(); // a limit, divisor or beep write: read afresh
    pending_.push_back(port == kAddressPort ? helper::kWriteAddress : helper::kWriteData);
    pending_.push_back(value);
    // A latch write only matters to the operation after it; keep requests within one datagram.
    if (port == kDataPort || pending_.size() >= helper::kMaxRequest)
        Flush();
}

bool HelperPort::Exchange(std::uint8_t* answer, std::size_t size)
{
    ssize_t got = 0;
    // The answer must be exactly size bytes, one for each queued read.
    if (Flush() && Receive(fd_, answer, size, got) && got == static_cast<ssize_t>(size))
        return true;
    SayLost();
    return false;
}

// Where the selected register sits in a pass: 0x20..0x2A and 0x47 in any bank, 0x50 and 0x51 in
// banks 1 and 2.
std::optional<std::uint8_t> HelperPort::FromPass()
{
    // For example, latch 0x25 gives pass_[6].
    if (latch_ >= 0x20 && latch_ <= 0x2A)
        return pass_[1 + latch_ - 0x20];
    if (latch_ == reg::kFanDivisor)
        return pass_[12];
    // An unknown bank counts as 0, and only the low three bits of the select are compared.
    const int bank = bank_ ? *bank_ & 0x07 : 0;
    if ((bank == 1 || bank == 2) && (latch_ == reg::kBankedTemperature || latch_ == reg::kBankedHalfDegree))
        return pass_[static_cast<std::size_t>(13 + (bank - 1) * 2 + (latch_ - reg::kBankedTemperature))];
    return std::nullopt;
}

std::uint8_t HelperPort::ReadPort(std::uint16_t port)
{
    if (port != kAddressPort && port != kDataPort)
        return 0xFF;
    constexpr auto kPassLife = std::chrono::milliseconds(100);
    const auto now = std::chrono::steady_clock::now();
    if (port == kDataPort && FromPass()) {
        // A pass is fetched when none is held or it is older than 100 ms. The pass request is
        // queued behind any pending writes, so it sees their effect.
        if (!passTaken_ || now - *passTaken_ > kPassLife) {
            pending_.insert(pending_.end(), {helper::kReadPass, 0});
            if (!Exchange(pass_.data(), pass_.size()))
                return 0xFF; // what a dead bus gives
            passTaken_ = now;
            // Byte 0 of the pass is the bank select, so the tracked bank is refreshed with it.
            bank_ = pass_[0];
        }
        if (const auto value = FromPass())
            return *value;
    }
    // Registers outside a pass cost one round trip each.
    pending_.push_back(port == kAddressPort ? helper::kReadAddress : helper::kReadData);
    pending_.push_back(0);
    std::uint8_t value = 0xFF;
    return Exchange(&value, 1) ? value : std::uint8_t{0xFF};
}

} // namespace zorva
