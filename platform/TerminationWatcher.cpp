/*
 * Turns SIGTERM, SIGINT and SIGHUP into Qt signals by writing each caught signal's number as one
 * byte to a socket pair whose read end a QSocketNotifier watches. The constructor publishes the
 * write end in a global atomic, connects the notifier to Drain, and only then installs the
 * handler, keeping the old actions in previous_. Drain reads the bytes and emits
 * terminationRequested once per byte. A session manager's save request is emitted directly as
 * kSessionEnd. The destructor undoes this in reverse.
 */
#include "platform/TerminationWatcher.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace zorva {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may only make async-signal-safe calls: it writes the signal number to the socket
// and the event loop does the rest.
std::atomic<int> gWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnSignal(int signal)
{
    // send may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const int fd = gWriteFd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // MSG_DONTWAIT drops the byte rather than blocking inside the handler when the buffer is
        // full; MSG_NOSIGNAL avoids a SIGPIPE.
        [[maybe_unused]] const auto written = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent)
{
    int fds[2];
    // If this fails, readFd_ stays -1: no handlers are installed, only the session-end path works,
    // and the destructor returns at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0) {
        readFd_ = fds[0];
        writeFd_ = fds[1];
        // Published before the handlers exist, so a signal caught right after sigaction already
        // finds the socket.
        gWriteFd.store(writeFd_);
        notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::Drain);

        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // Calls interrupted by these signals resume rather than failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &previous_[i]);
    }
#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { emit terminationRequested(kSessionEnd); });
#endif
}

TerminationWatcher::~TerminationWatcher()
{
    // The old handlers come back first, then gWriteFd is cleared, and only then are the sockets
    // closed.
    if (readFd_ < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    gWriteFd.store(-1);
    delete notifier_;
    ::close(readFd_);
    ::close(writeFd_);
}

void TerminationWatcher::Drain()
{
    unsigned char received[32];
    const ssize_t count = ::read(readFd_, received, sizeof received);
    // A receiver may destroy the watcher; what is left unread comes with the next notification.
    const QPointer<TerminationWatcher> alive(this);
    for (ssize_t i = 0; i < count && alive; ++i)
        emit terminationRequested(received[i]);
}

} // namespace zorva
