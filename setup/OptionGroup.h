#pragma once
#include <QAbstractButton>
#include <QButtonGroup>

namespace zorva {

// Checks the option with the given id, or none when no option has it.
inline void CheckOption(QButtonGroup* group, int id)
{
    if (QAbstractButton* match = group->button(id)) {
        match->setChecked(true);
        return;
    }
    // An exclusive group keeps one option checked; drop that rule to clear them all.
    group->setExclusive(false);
    for (QAbstractButton* option : group->buttons())
        option->setChecked(false);
    group->setExclusive(true);
}

} // namespace zorva
