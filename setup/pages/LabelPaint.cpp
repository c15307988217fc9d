/*
 * Colours labels through their palettes and supplies the bold font shared by the overview's value
 * labels. PaintLabel also turns on background filling, without which the Window colour would not
 * be drawn.
 */
#include "setup/pages/LabelPaint.h"

#include <QLabel>

namespace zorva {
namespace {

const QColor kGreyedText(128, 128, 128);

} // namespace

void PaintLabel(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    // Active and Inactive both get the colour, so the label looks the same whether or not its
    // window has focus.
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGreyedText);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void SetTextColour(QLabel* label, const QColor& text)
{
    // Leaves the background and the grey disabled text as PaintLabel set them.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    label->setPalette(palette);
}

QFont ValueFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

} // namespace zorva
