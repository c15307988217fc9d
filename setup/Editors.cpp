/*
 * Keeps the editors of all four tabs and keeps the Cooling and Temperature tabs in step with their
 * channel lists. A change in either list, or a call to SelectFan or SelectThermometer, refills
 * both of those tabs through Refresh.
 */
#include "setup/Editors.h"

#include <QComboBox>

namespace zorva {

Editors::Editors(SetupContext context)
    : context_(context), cooling_(context), temperature_(context), power_(context), general_(context)
{
    connect(context_.window.Cooling().Csatorna, &QComboBox::currentIndexChanged, this, [this](int index) {
        context_.state.selectedFan = index + 1;
        Refresh();
    });
    connect(context_.window.Temperature().Termocsat, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

void Editors::SelectFan(int fan)
{
    // Setting the index the list already shows emits no currentIndexChanged, so this case calls
    // Refresh directly.
    if (context_.window.Cooling().Csatorna->currentIndex() == fan - 1)
        Refresh();
    else
        context_.window.Cooling().Csatorna->setCurrentIndex(fan - 1);
}

void Editors::SelectThermometer(int thermometer)
{
    if (context_.window.Temperature().Termocsat->currentIndex() == thermometer - 1)
        Refresh();
    else
        context_.window.Temperature().Termocsat->setCurrentIndex(thermometer - 1);
}

void Editors::Refresh()
{
    cooling_.Refresh();
    temperature_.Refresh();
}

} // namespace zorva
