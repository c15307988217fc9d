#pragma once
#include "platform/PresenceMark.h"
#include "platform/PresenceProbe.h"

#include <chrono>
#include <optional>

#include <QString>

namespace zorva {

// Marks this process as the running program with an application title, for as long as the object
// lives: an exclusive advisory lock on a per-title file in the runtime folder. The kernel drops the
// lock the moment the process ends, however it ends, so no stale mark is ever left behind.
class PresenceLock {
public:
    explicit PresenceLock(const QString& title);
    ~PresenceLock();
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

    // False when another process already holds the title (a second instance) or the lock file
    // could not be opened; Error() then says why.
    bool Held() const { return fd_ >= 0; }
    const QString& Error() const { return error_; }
    // Takes the title once its holder has gone (a second instance that runs on); true when held.
    bool Retake();

    // True while any process holds the title's lock, this process included: a process that holds
    // the title sees itself present.
    static bool IsPresent(const QString& title);

private:
    bool Take(std::chrono::milliseconds grace);

    QString title_;
    int fd_ = -1;
    QString error_;
};

// The probe programs use outside tests: looks at the presence locks. The runtime folder is checked
// and opened once, so a look made every tick costs only the presence file's open and lock try.
class LockPresenceProbe : public PresenceProbe {
public:
    LockPresenceProbe();
    ~LockPresenceProbe() override;
    LockPresenceProbe(const LockPresenceProbe&) = delete;
    LockPresenceProbe& operator=(const LockPresenceProbe&) = delete;

    bool IsPresent(const QString& title) override;

private:
    int folder_; // -1 when the folder could not be opened: each look then checks it anew
};

// The mark programs use outside tests: a presence lock held from Mark() to Unmark().
class LockPresenceMark : public PresenceMark {
public:
    explicit LockPresenceMark(const QString& title) : title_(title) {}
    bool Mark() override
    {
        if (!lock_ || !lock_->Held())
            lock_.emplace(title_);
        return lock_->Held();
    }
    void Unmark() override { lock_.reset(); }
    QString Error() const override { return lock_ ? lock_->Error() : QString(); }

private:
    QString title_;
    std::optional<PresenceLock> lock_;
};

} // namespace zorva
