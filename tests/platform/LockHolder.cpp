// platform_lock_holder presence|instance NAME: takes the lock, prints "held" (or, for an instance,
// "second" when another instance was running), then waits to be killed.
#include "platform/InstanceLock.h"
#include "platform/PresenceLock.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<zorva::PresenceLock> presence;
    std::unique_ptr<zorva::InstanceLock> instance;
    if (std::strcmp(argv[1], "presence") == 0) {
        presence = std::make_unique<zorva::PresenceLock>(name);
        std::puts(presence->Held() ? "held" : "not held");
    } else {
        instance = std::make_unique<zorva::InstanceLock>(name);
        std::puts(instance->AnotherInstanceWasRunning() ? "second" : "held");
    }
    std::fflush(stdout);
    for (;;)
        ::pause();
}
