#pragma once
#include <QColor>
#include <QFont>

class QLabel;

namespace zorva {

inline const QColor kNormalColour(64, 0, 64);
inline const QColor kAlarmColour(255, 128, 128);

// A label painted in its own colours; a greyed (disabled) label still shows grey text.
void PaintLabel(QLabel* label, const QColor& background, const QColor& text);
void SetTextColour(QLabel* label, const QColor& text);
// The bold font of the overview's value labels.
QFont ValueFont();

} // namespace zorva
