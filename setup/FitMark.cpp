/*
 * Tints an editor light red, or gives back the application palette's colour in the role it paints.
 */
#include "setup/FitMark.h"

#include <QApplication>
#include <QLineEdit>

namespace zorva {

void MarkFit(QWidget* editor, bool fits)
{
    const QPalette::ColorRole role = qobject_cast<QLineEdit*>(editor) ? QPalette::Base : QPalette::Window;
    QPalette palette = editor->palette();
    palette.setColor(role, fits ? QApplication::palette(editor).color(role) : QColor(255, 128, 128));
    editor->setPalette(palette);
    // Other widgets fill in their Window colour only when auto-fill is on.
    if (role == QPalette::Window)
        editor->setAutoFillBackground(true);
}

} // namespace zorva
