#pragma once
#include "chip/Sensors.h"

namespace zorva {

// A chip whose driver counts a fan's pulses per turn itself takes the program's choice for each fan
// (the W83781D has no register for it: there it is the program's own factor).
class FanPulsesTaker {
public:
    virtual void TakeFanPulses(const FanPulses& pulses) = 0;

protected:
    ~FanPulsesTaker() = default;
};

} // namespace zorva
