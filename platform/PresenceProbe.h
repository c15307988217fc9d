#pragma once
#include <QString>

namespace zorva {

// Tells whether a program with the given application title ("Zorvamonitor", "Sarvel") runs.
class PresenceProbe {
public:
    virtual ~PresenceProbe() = default;
    virtual bool IsPresent(const QString& title) = 0;
};

} // namespace zorva
