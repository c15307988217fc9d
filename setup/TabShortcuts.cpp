#include "setup/TabShortcuts.h"

#include <QTabWidget>

#include "setup/ClickableLabel.h"
#include "setup/Editors.h"

namespace zorva {

TabShortcuts::TabShortcuts(Fokep& window, const FokepControls& c, Editors& editors)
{
    QTabWidget* tabla = c.Tabla;
    const auto showTab = [tabla](int tab) { return [tabla, tab] { tabla->setCurrentIndex(tab); }; };

    ClickableLabel* const fans[] = {c.Ertek, c.ert2, c.ert3};
    ClickableLabel* const thermometers[] = {c.Hof1, c.Hof2, c.Hof3};
    for (int n = 1; n <= 3; ++n) {
        connect(fans[n - 1], &ClickableLabel::clicked, this, [&editors, tabla, n] {
            editors.SelectFan(n);
            tabla->setCurrentIndex(Cooling);
        });
        connect(thermometers[n - 1], &ClickableLabel::clicked, this, [&editors, tabla, n] {
            editors.SelectThermometer(n);
            tabla->setCurrentIndex(Temperature);
        });
    }
    connect(c.Image3, &ClickableLabel::clicked, this, showTab(Cooling));
    connect(c.Image4, &ClickableLabel::clicked, this, showTab(Temperature));
    for (ClickableLabel* voltage : {c.Core1, c.Core2, c.IO, c.VP5, c.VP12, c.VN5, c.VN12, c.Image2})
        connect(voltage, &ClickableLabel::clicked, this, showTab(Power));
    connect(&window, &Fokep::backgroundClicked, this, showTab(General));
    for (ClickableLabel* spread : {c.Szor1, c.Szor2, c.Szor3})
        connect(spread, &ClickableLabel::clicked, this, showTab(Analysis));
}

} // namespace zorva
