/*
 * Shows a whole-number spinner as bare up and down arrows with its own field hidden. A buddy text
 * box installs it as an event filter, so arrow and page keys pressed in the buddy step the
 * spinner's value.
 */
#include "setup/UpDown.h"

#include <QKeyEvent>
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

void UpDown::StepFromKeysIn(QWidget* buddy) { buddy->installEventFilter(this); }

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QSpinBox::eventFilter(watched, event);
    // Handled keys return true, so the buddy never receives them. stepBy clamps to the range, so
    // Page Up from 25 in 1..30 gives 30.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up: stepBy(1); return true;
    case Qt::Key_Down: stepBy(-1); return true;
    case Qt::Key_PageUp: stepBy(10); return true;
    case Qt::Key_PageDown: stepBy(-10); return true;
    default: return QSpinBox::eventFilter(watched, event);
    }
}

} // namespace zorva
