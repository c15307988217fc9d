#pragma once
#include <QPixmap>
#include <QSize>

class QLabel;

namespace zorva {

// The pictures of the main window, drawn in code at the size of the control that shows them.
QPixmap ThermometerIcon(QSize size);
QPixmap FanIcon(QSize size);
QPixmap VoltageIcon(QSize size);
// The Info tab's logo with the product name.
QPixmap ZorvaLogo(QSize size);

// Gives label the picture draw(size) only while the label is shown: a large picture on a page out
// of sight holds no memory, and is drawn again when its page comes back.
void ShowPictureWhileVisible(QLabel* label, QSize size, QPixmap (*draw)(QSize));

} // namespace zorva
