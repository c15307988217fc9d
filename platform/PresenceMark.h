#pragma once
#include <QString>

namespace zorva {

// Marks this process as the program with an application title for as long as it runs the chip, so
// that the other program's presence probe sees it.
class PresenceMark {
public:
    virtual ~PresenceMark() = default;
    // True once marked; otherwise Error() says why.
    virtual bool Mark() = 0;
    virtual void Unmark() = 0;
    virtual QString Error() const = 0;
};

} // namespace zorva
