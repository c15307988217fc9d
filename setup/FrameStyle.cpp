/*
 * Draws group boxes as thin rounded frames with the caption set into the top edge. It also reports
 * matching frame, contents and caption rectangles, so children are laid out inside the line.
 * Drawing and subControlRect share CaptionRect and LineTop, so the painted line and caption always
 * match the rectangles Qt is given. Any other complex control, or an option that is not a group
 * box, goes to the base style unchanged. UseFrameStyle hands one owned style to many frames.
 */
#include "setup/FrameStyle.h"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace zorva {
namespace {

// Pixels from the frame's left edge to where the gap for the caption begins; the caption's box
// starts kCaptionPadding further in.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
constexpr qreal kCornerRadius = 3;

// Half a line of the desktop's font, whatever the frame's own font.
int LineTop() { return qRound(QFontMetrics(QApplication::font()).height() * 0.5); }

// The caption's box: a space wider than its text, which is centred in it.
QRect CaptionRect(const QStyleOptionGroupBox& box)
{
    const QFontMetrics& metrics = box.fontMetrics;
    // Takes the larger of the plain advance and the mnemonic-aware size of the text plus a space,
    // so the box is always at least a little wider than the text drawn in it.
    const int width = std::max(metrics.horizontalAdvance(box.text),
                               metrics.size(Qt::TextShowMnemonic, box.text + QLatin1Char(' ')).width());
    return {box.rect.left() + kCaptionLeft + kCaptionPadding, box.rect.top(), width, metrics.height()};
}

// A one-pixel line around rect with rounded corners, antialiased: each edge a filled strip between
// its corners, then its two corner arcs; bottom, right, left and top in turn, as they overlap.
void DrawRoundedLine(QPainter* painter, const QRect& rect, const QColor& colour)
{
    const qreal r = kCornerRadius;
    const qreal left = rect.x(), top = rect.y(), right = left + rect.width(), bottom = top + rect.height();
    // Arc boxes are shifted half a pixel so the one-pixel pen falls on pixel centres. For example,
    // a rect at x 0 and 100 wide with r 3 gives arcRight = 100 - 6 + 0.5 = 94.5.
    const qreal arcLeft = left + 0.5, arcRight = right - 2 * r + 0.5, arcTop = top + 0.5,
                arcBottom = bottom - 2 * r + 0.5;
    struct Arc {
        qreal x, y;
        int start, span;
    };
    struct Edge {
        QRectF strip;
        Arc first, second;
    };
    const Edge edges[] = {
        {{left + r, bottom - 1, rect.width() - 2 * r, 1},
         {arcLeft, arcBottom, -90, -45},
         {arcRight, arcBottom, -90, 45}},
        {{right - 1, top + r, 1, rect.height() - 2 * r}, {arcRight, arcTop, 45, -45}, {arcRight, arcBottom, 315, 45}},
        {{left, top + r, 1, rect.height() - 2 * r}, {arcLeft, arcTop, 135, 45}, {arcLeft, arcBottom, 180, 45}},
        {{left + r, top, rect.width() - 2 * r, 1}, {arcLeft, arcTop, 135, -45}, {arcRight, arcTop, 45, 45}},
    };
    // Saves the caller's pen, brush and render hints, which the loop changes for every edge.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPen arcPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap);
    for (const Edge& edge : edges) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRect(edge.strip);
        painter->setPen(arcPen);
        painter->setBrush(Qt::NoBrush);
        for (const Arc& arc : {edge.first, edge.second})
            painter->drawArc(QRectF(arc.x, arc.y, 2 * r - 1, 2 * r - 1), arc.start * 16, arc.span * 16);
    }
    painter->restore();
}

} // namespace

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = CaptionRect(*box);
    const bool hasCaption = !box->text.isEmpty();
    painter->save();
    if (hasCaption)
        painter->setClipRegion(QRegion(box->rect) - caption.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0));
    DrawRoundedLine(painter, subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget),
                    box->palette.color(QPalette::Mid));
    // The clip is dropped before the text is drawn; otherwise the caption would be clipped away
    // along with the line.
    painter->restore();
    if (!hasCaption)
        return;
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Shortcut underlines are shown only when the style says so.
    if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget))
        alignment |= Qt::TextHideMnemonic;
    QPalette palette = box->palette;
    if (box->textColor.isValid())
        palette.setColor(QPalette::WindowText, box->textColor);
    proxy()->drawItemText(painter, caption, alignment, palette, box->state & State_Enabled, box->text,
                          QPalette::WindowText);
}

QRect FrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // The line starts half a text line down, so the caption box at the top crosses it.
    const QRect line = box->rect.adjusted(0, LineTop(), 0, 0);
    switch (sub) {
    case SC_GroupBoxFrame: return line;
    // Contents sit one pixel inside the line on every side.
    case SC_GroupBoxContents: return line.adjusted(1, 1, -1, -1);
    case SC_GroupBoxLabel: return CaptionRect(*box);
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

void UseFrameStyle(const QList<QGroupBox*>& frames, QWidget* owner)
{
    // One instance serves every frame and is deleted with owner; a frame that outlives owner would
    // keep a dangling style.
    auto* style = new FrameStyle;
    style->setParent(owner);
    for (QGroupBox* frame : frames) {
        frame->setStyle(style);
        // Only direct children get the desktop font, while the window itself keeps its design
        // font.
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setFont(QApplication::font());
    }
}

} // namespace zorva
