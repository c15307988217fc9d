#pragma once
#include <string>

namespace zorva {

// A lock file in the per-user runtime folder, opened close-on-exec so that a started program never
// inherits the lock. The name is percent-encoded, so any title makes one plain file name.
// Returns the descriptor, or -1 with error set. With create false a missing file gives -1 and no error.
int OpenLockFile(const std::string& name, bool create, std::string* error);

// flock that retries when interrupted by a signal.
int FlockRetrying(int fd, int operation);

// The file whose exclusive lock marks a program with this application title as running.
std::string PresenceFileName(const std::string& title);

// True while any process holds the title's presence lock, this process included. A shared try:
// probes never block each other, only a holder's exclusive lock makes it fail.
bool IsPresenceHeld(const std::string& title);

// The runtime folder opened once, for presence checks repeated while a program runs: they then make
// no folder checks of their own. Returns the descriptor (close-on-exec), or -1 with error set.
int OpenRuntimeFolder(std::string* error);

// IsPresenceHeld inside a folder from OpenRuntimeFolder.
bool IsPresenceHeldIn(int folder, const std::string& title);

} // namespace zorva
