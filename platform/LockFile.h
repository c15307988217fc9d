#pragma once
#include <QString>

namespace zorva {

// A lock file in the per-user runtime folder, opened close-on-exec so that a started program never
// inherits the lock. The name is percent-encoded, so any title makes one plain file name.
// Returns the descriptor, or -1 with error set. With create false a missing file gives -1 and no error.
int OpenLockFile(const QString& name, bool create, QString* error);

// flock that retries when interrupted by a signal.
int FlockRetrying(int fd, int operation);

} // namespace zorva
