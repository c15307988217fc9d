#pragma once
#include <QObject>

#include "setup/pages/CoolingEditors.h"
#include "setup/pages/GeneralEditors.h"
#include "setup/pages/PowerEditors.h"
#include "setup/pages/TemperatureEditors.h"

namespace zorva {

// Every editor of the main window's tabs, and the two channel lists whose selection fills the
// Cooling and Temperature tabs.
class Editors : public QObject {
    Q_OBJECT
public:
    explicit Editors(SetupContext context);

    // Chooses fan n (1..3) in Csatorna, thermometer n in Termocsat. The editors of both tabs are
    // filled again also when the list already showed that channel.
    void SelectFan(int fan);
    void SelectThermometer(int thermometer);

    CoolingEditors& Cooling() { return cooling_; }
    TemperatureEditors& Temperature() { return temperature_; }
    PowerEditors& Power() { return power_; }
    GeneralEditors& General() { return general_; }

private:
    void Refresh();

    SetupContext context_;
    CoolingEditors cooling_;
    TemperatureEditors temperature_;
    PowerEditors power_;
    GeneralEditors general_;
};

} // namespace zorva
