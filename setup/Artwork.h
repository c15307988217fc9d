#pragma once
#include <QPixmap>
#include <QSize>

namespace zorva {

// The pictures of the main window, drawn in code at the size of the control that shows them.
QPixmap ThermometerIcon(QSize size);
QPixmap FanIcon(QSize size);
QPixmap VoltageIcon(QSize size);
// The Info tab's logo with the product name.
QPixmap ZorvaLogo(QSize size);

} // namespace zorva
