#include "setup/UpDown.h"

#include <QLineEdit>

namespace zorva {

UpDown::UpDown(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setValue(value);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The number itself is the buddy box's job: the spinner's own field is neither shown nor typed in.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    setFocusPolicy(Qt::ClickFocus);
}

QSize UpDown::sizeHint() const { return {17, 22}; }

QSize UpDown::minimumSizeHint() const { return {12, 16}; }

} // namespace zorva
