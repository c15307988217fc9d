#pragma once
#include <QSpinBox>

namespace zorva {

// Sets a spinner from a stored value. Its change handling runs also when it already holds the
// value, so that everything the handler derives from it is in place.
template <class Handler>
void RestoreSpinner(QSpinBox* spinner, int value, Handler handler)
{
    if (spinner->value() == value)
        handler(value);
    else
        spinner->setValue(value);
}

} // namespace zorva
