#pragma once
#include <QList>
#include <QProxyStyle>

class QGroupBox;
class QWidget;

namespace zorva {

// The main window's frames: a thin rounded line in the palette's mid colour, the caption set into
// the top edge 8 pixels from the left, and the line starting half a text line down, so the frame's
// whole height holds its controls. Only group boxes are drawn differently from the base style.
class FrameStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
};

// Gives the frames one shared FrameStyle, owned by owner (which must outlive the frames), and shows
// the controls inside them in the desktop's font.
void UseFrameStyle(const QList<QGroupBox*>& frames, QWidget* owner);

} // namespace zorva
