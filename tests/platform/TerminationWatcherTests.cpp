/*
 * Raises SIGTERM, SIGINT and SIGHUP in turn at a TerminationWatcher. Each must become exactly one
 * terminationRequested carrying the signal number, emitted later from the event loop rather than
 * inside the handler.
 */
#include "platform/TerminationWatcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

namespace zorva {
namespace {

TEST(TerminationWatcher, SignalsBecomeOneRequestOnTheEventLoop)
{
    TerminationWatcher watcher;
    QSignalSpy requests(&watcher, &TerminationWatcher::terminationRequested);
    // The spy is cleared so each signal is counted on its own. raise returns only after the
    // handler has run, so an empty spy right after it proves the emission is deferred.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        requests.clear();
        ASSERT_EQ(std::raise(signal), 0); // the process lives on: the handler only takes note
        EXPECT_TRUE(requests.isEmpty()) << "the request comes from the event loop, not the handler";
        ASSERT_TRUE(requests.wait(5000)) << signal;
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().first().toInt(), signal);
    }
}

} // namespace
} // namespace zorva
