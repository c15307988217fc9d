#pragma once
#include <QString>

namespace zorva {

// Tells, once at start, whether another instance of the same executable was already running.
// Every instance keeps a shared lock on the executable's lock file for its whole life; a starting
// instance that cannot take the lock exclusively knows that another one runs. A killed instance
// frees its share at once.
class InstanceLock {
public:
    explicit InstanceLock(const QString& executableName);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool AnotherInstanceWasRunning() const { return anotherRunning_; }
    // Set when the lock file could not be used; the instance then counts as the only one.
    const QString& Error() const { return error_; }

private:
    int fd_ = -1;
    bool anotherRunning_ = false;
    QString error_;
};

} // namespace zorva
