#pragma once
#include <QObject>
#include <QString>

#include "setup/SetupContext.h"

namespace zorva {

class TemperaturePage;
struct ThermometerRow;

// The Temperature tab: name, alarm-on temperature and alarm switch of the thermometer chosen in
// Termocsat. The chip's limits for that sensor follow every change.
class TemperatureEditors : public QObject {
    Q_OBJECT
public:
    explicit TemperatureEditors(SetupContext context);

    // Fills the editors from the chosen thermometer's values; each editor whose value changes
    // runs its own handler.
    void Refresh();

    // Puts thermometer n's name (1..3) into its name label and, when that changes
    // the caption, shows or hides the thermometer's labels.
    void ShowName(int thermometer, const QString& name);

    // Puts the alarm-on temperature into the spinner and its text boxes without touching the chip
    // when the spinner already holds it.
    void ShowLimit(std::uint8_t limit);

private:
    int Thermometer() const;
    std::size_t Index() const { return static_cast<std::size_t>(Thermometer() - 1); }
    const ThermometerRow& Row(int thermometer) const;

    void NameChanged(const QString& text);
    void AlarmOnTextChanged(const QString& text);
    void AlarmOnChanged(int value);
    void AlarmSwitched(bool on);
    void ApplyLimit();
    void NameLabelChanged(int thermometer);

    SetupContext context_;
    const TemperaturePage& page_;
};

} // namespace zorva
