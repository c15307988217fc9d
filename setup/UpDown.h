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
};

} // namespace zorva
