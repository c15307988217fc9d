#pragma once

namespace zorva {

// A chip whose limits and switches belong to its own driver and the board's firmware. The Setup
// program holds its writes back while it restores its stored values at start-up, so the board
// keeps what it has until the user changes a setting.
class DriverWriteHold {
public:
    virtual void HoldDriverWrites(bool hold) = 0;

protected:
    ~DriverWriteHold() = default;
};

} // namespace zorva
