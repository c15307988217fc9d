#pragma once

class QWidget;

namespace zorva {

// Paints an editor light red (255, 128, 128) when the chip could not hold the count its value
// gave, and back in its normal colour otherwise: a text box's typing area, a check box's
// background.
void MarkFit(QWidget* editor, bool fits);

} // namespace zorva
