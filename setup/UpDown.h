#pragma once
#include <QSpinBox>

namespace zorva {

// A spinner of whole numbers that shows only its two arrows; its value is shown by a text box
// beside it, which the owner keeps up to date.
class UpDown : public QSpinBox {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int value, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The buddy box steps this spinner with the arrow keys (Up/Down one step, Page Up/Down ten), so
    // a keyboard user changes the value where it is shown; the spinner itself takes no Tab stop.
    void StepFromKeysIn(QWidget* buddy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zorva
