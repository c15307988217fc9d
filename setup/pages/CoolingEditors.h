#pragma once
#include <QObject>
#include <QString>

#include "setup/SetupContext.h"

namespace zorva {

class CoolingPage;
struct FanRow;

// The Cooling tab: name, nominal speed, low-speed limit, alarm switch, type and divisor of the
// fan chosen in Csatorna. Every edit lands at once in the monitoring state and, where the chip
// keeps a copy, in the chip.
class CoolingEditors : public QObject {
    Q_OBJECT
public:
    explicit CoolingEditors(SetupContext context);

    // Fills the editors from the chosen fan's values; each editor whose value changes runs its
    // own handler.
    void Refresh();

    // Puts fan n's name (1..3) into its name label and, when that changes the caption,
    // shows or hides the fan's labels.
    void ShowName(int fan, const QString& name);

private:
    int Fan() const { return context_.state.selectedFan; }
    std::size_t Index() const { return static_cast<std::size_t>(Fan() - 1); }
    const FanRow& Row(int fan) const;

    void NameChanged(const QString& text);
    void NominalChanged(const QString& text);
    void LowLimitChanged(const QString& text);
    void AlarmSwitched(bool on);
    void ApplyLowLimit();
    void NameLabelChanged(int fan);

    SetupContext context_;
    const CoolingPage& page_;
};

} // namespace zorva
