#pragma once
#include <QObject>

#include "setup/SetupContext.h"

namespace zorva {

class GeneralPage;

// The General tab's settings: the cycle period, the pop-up switch and the chip's two beep switches.
class GeneralEditors : public QObject {
    Q_OBJECT
public:
    explicit GeneralEditors(SetupContext context);

    // Start-up: the stored period is applied even when the spinner already holds it.
    void RestorePeriod(int seconds);
    // Start-up: the chip's beep bits follow the stored switches even where a box shows them already.
    void RestoreBeeps(bool hardware, bool caseOpen);

private:
    void PeriodChanged(int seconds);
    void HardwareBeepSwitched(bool on);
    void CaseOpenBeepSwitched(bool on);

    SetupContext context_;
    const GeneralPage& page_;
};

} // namespace zorva
