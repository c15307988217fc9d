#pragma once
#include <QCheckBox>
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

// Sets a check box from a stored state. Its handler runs also when the box already shows the state,
// so that what the handler keeps in step (the chip's bits) follows the box from the start.
template <class Handler>
void RestoreCheckBox(QCheckBox* box, bool checked, Handler handler)
{
    if (box->isChecked() == checked)
        handler(checked);
    else
        box->setChecked(checked);
}

} // namespace zorva
