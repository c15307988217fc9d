/*
 * Connects clicks on the main window's value labels, pictures and background to its tab widget, so
 * each shortcut opens the tab that edits what was clicked.
 */
#include "setup/TabShortcuts.h"

#include <QTabWidget>

#include "setup/ClickableLabel.h"
#include "setup/Editors.h"

namespace zorva {

TabShortcuts::TabShortcuts(Fokep& window, Editors& editors)
{
    QTabWidget* tabla = window.Tabla();
    const OverviewColumn& c = window.Overview();
    const ChannelRows& rows = window.Rows();
    // Makes a fresh slot for one tab index; the indices follow the order of the Tab enum.
    const auto showTab = [tabla](int tab) { return [tabla, tab] { tabla->setCurrentIndex(tab); }; };

    for (int n = 1; n <= 3; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // The fan is selected before the tab changes, so the Cooling tab opens on the clicked fan.
        connect(rows.fans[i].value, &ClickableLabel::clicked, this, [&editors, tabla, n] {
            editors.SelectFan(n);
            tabla->setCurrentIndex(Cooling);
        });
        connect(rows.thermometers[i].value, &ClickableLabel::clicked, this, [&editors, tabla, n] {
            editors.SelectThermometer(n);
            tabla->setCurrentIndex(Temperature);
        });
    }
    connect(c.Image3, &ClickableLabel::clicked, this, showTab(Cooling));
    connect(c.Image4, &ClickableLabel::clicked, this, showTab(Temperature));
    for (ClickableLabel* voltage : {c.Core1, c.Core2, c.IO, c.VP5, c.VP12, c.VN5, c.VN12, c.Image2})
        connect(voltage, &ClickableLabel::clicked, this, showTab(Power));
    // A click on the window's empty background opens General.
    connect(&window, &Fokep::backgroundClicked, this, showTab(General));
    for (const FanRow& fan : rows.fans)
        connect(fan.spread, &ClickableLabel::clicked, this, showTab(Analysis));
}

} // namespace zorva
