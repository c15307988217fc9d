#pragma once
#include "platform/ProgramStarter.h"

#include <QList>

namespace zorva::testing {

// Starts nothing: records each start and gives the scripted result.
class FakeProgramStarter : public ProgramStarter {
public:
    struct Call {
        QString path;
        QStringList args;
        bool operator==(const Call&) const = default;
    };

    StartResult Start(const QString& path, const QStringList& args) override
    {
        calls.append({path, args});
        return result;
    }

    StartResult result{StartResult::Started, 4242, {}};
    QList<Call> calls;
};

} // namespace zorva::testing
