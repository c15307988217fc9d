#include "setup/ClickableLabel.h"

#include <QMouseEvent>

namespace zorva {

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // Taken here, so the press never reaches the window behind as a background click.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace zorva
