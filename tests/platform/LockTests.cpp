/*
 * Tests PresenceLock, LockPresenceProbe and InstanceLock across processes. LockHolder starts the
 * helper program whose path comes in as ZORVA_LOCK_HOLDER and reads the one line the helper prints
 * after taking its lock. It kills the helper with SIGKILL when asked or on destruction. Every test
 * uses a fresh UUID-based name, so no test sees another's locks. The tests check that looking
 * never takes a lock, that a killed holder frees it at once, and that holds end with their objects
 * and do not pass to started programs.
 */
#include "platform/InstanceLock.h"
#include "platform/PresenceLock.h"
#include "platform/ProgramStarter.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QUuid>
#include <csignal>
#include <memory>

namespace zorva {
namespace {

// A UUID makes the name unique, so no earlier run or other test can be holding it.
QString FreshName() { return QStringLiteral("Title-") + QUuid::createUuid().toString(QUuid::Id128); }

// Another process that takes a lock and keeps it until the test kills it.
class LockHolder {
public:
    LockHolder(const char* kind, const QString& name)
    {
        // The helper prints held, not held or second once it has its lock. The test allows up to
        // 10 s for that line, and Answer stays empty if none comes.
        process_.start(QStringLiteral(ZORVA_LOCK_HOLDER), {QString::fromLatin1(kind), name});
        if (process_.waitForReadyRead(10000))
            answer_ = QString::fromLatin1(process_.readLine()).trimmed();
    }
    ~LockHolder() { Kill(); }

    const QString& Answer() const { return answer_; }

    // Returns at once if the process has already ended, so an explicit Kill and the destructor can
    // both run.
    void Kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill(); // SIGKILL: nothing of the holder runs after this
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    QString answer_;
};

TEST(PresenceLock, NobodyHoldingIsAbsent) { EXPECT_FALSE(PresenceLock::IsPresent(FreshName())); }

// While another process holds the title, it is present. Probing it twice leaves it held, and a
// PresenceLock made here is not held and cannot Retake. After the kill the title is free at once,
// and Retake succeeds.
TEST(PresenceLock, OtherProcessIsPresentUntilKilled)
{
    const QString title = FreshName();
    LockHolder holder("presence", title);
    ASSERT_EQ(holder.Answer(), "held");

    EXPECT_TRUE(PresenceLock::IsPresent(title));
    EXPECT_TRUE(PresenceLock::IsPresent(title)) << "a probe must not take the lock away";
    PresenceLock secondHolder(title);
    EXPECT_FALSE(secondHolder.Held());

    EXPECT_FALSE(secondHolder.Retake());

    holder.Kill();
    EXPECT_FALSE(PresenceLock::IsPresent(title)) << "a killed holder frees the title at once";
    EXPECT_TRUE(secondHolder.Retake()) << "a second instance takes the title over";
    EXPECT_TRUE(PresenceLock::IsPresent(title));
}

// The title is present only for the lock's lifetime. A different fresh title stays absent
// meanwhile.
TEST(PresenceLock, OwnHoldIsPresentAndEndsWithTheObject)
{
    const QString title = FreshName();
    {
        PresenceLock lock(title);
        ASSERT_TRUE(lock.Held()) << lock.Error().toStdString();
        EXPECT_TRUE(PresenceLock::IsPresent(title));
        EXPECT_FALSE(PresenceLock::IsPresent(FreshName())) << "titles are apart";
    }
    EXPECT_FALSE(PresenceLock::IsPresent(title));
}

// The child is started while the title is held and keeps running after the lock is dropped. Had it
// inherited the hold, the title would still be present. The child is killed by pid at the end.
TEST(PresenceLock, StartedProgramDoesNotInheritTheHold)
{
    const QString title = FreshName();
    auto lock = std::make_unique<PresenceLock>(title);
    const StartResult child = StartProgram("/bin/sleep", {"30"});
    ASSERT_EQ(child.kind, StartResult::Started);
    lock.reset();

    EXPECT_FALSE(PresenceLock::IsPresent(title)) << "the started program would keep us present";
    ::kill(static_cast<pid_t>(child.pid), SIGKILL);
}

// A title beginning with ../ can still be held and probed.
TEST(PresenceLock, TitleWithSlashStaysInsideTheRuntimeFolder)
{
    const QString title = QStringLiteral("../") + FreshName();
    PresenceLock lock(title);
    ASSERT_TRUE(lock.Held()) << lock.Error().toStdString();
    EXPECT_TRUE(PresenceLock::IsPresent(title));
}

// The probe is made before any holder of the title exists and still sees the holder come and go.
// It also counts a PresenceLock held in this same process.
TEST(LockPresenceProbe, SeesHoldersThatComeAndGoAfterItWasMade)
{
    LockPresenceProbe probe; // made before any presence file of these titles exists
    const QString title = FreshName();
    EXPECT_FALSE(probe.IsPresent(title));

    LockHolder holder("presence", title);
    ASSERT_EQ(holder.Answer(), "held");
    EXPECT_TRUE(probe.IsPresent(title));
    EXPECT_TRUE(probe.IsPresent(title)) << "a look must not take the lock away";
    EXPECT_FALSE(probe.IsPresent(FreshName()));

    holder.Kill();
    EXPECT_FALSE(probe.IsPresent(title));
    const PresenceLock own(title);
    EXPECT_TRUE(probe.IsPresent(title)) << "this process's own hold counts";
}

// The first InstanceLock sees no other instance. A later lock of the same name reports one, and a
// different name does not.
TEST(InstanceLock, SecondInstanceSeesTheFirst)
{
    const QString name = FreshName();
    InstanceLock first(name);
    EXPECT_FALSE(first.AnotherInstanceWasRunning()) << first.Error().toStdString();
    EXPECT_TRUE(InstanceLock(name).AnotherInstanceWasRunning());
    EXPECT_FALSE(InstanceLock(FreshName()).AnotherInstanceWasRunning());
}

TEST(InstanceLock, KilledInstanceNoLongerCounts)
{
    const QString name = FreshName();
    LockHolder other("instance", name);
    ASSERT_EQ(other.Answer(), "held");
    EXPECT_TRUE(InstanceLock(name).AnotherInstanceWasRunning());

    other.Kill();
    EXPECT_FALSE(InstanceLock(name).AnotherInstanceWasRunning());
}

// The second instance keeps the name counted after the first is destroyed, so a third still sees
// another one running.
TEST(InstanceLock, SecondInstanceStillCountsAfterTheFirstEnds)
{
    const QString name = FreshName();
    auto first = std::make_unique<InstanceLock>(name);
    InstanceLock second(name);
    ASSERT_TRUE(second.AnotherInstanceWasRunning());
    first.reset();

    EXPECT_TRUE(InstanceLock(name).AnotherInstanceWasRunning());
}

} // namespace
} // namespace zorva
