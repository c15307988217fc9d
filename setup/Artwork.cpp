/*
 * Draws the window's icons and logo with QPainter into pixmaps of the caller's size, with their
 * measures scaled to that size. The icons start from Blank's transparent pixmap and use
 * CentredSquare for round shapes. The logo paints its own background instead.
 * ShowPictureWhileVisible installs a filter that draws a picture when its label is shown and drops
 * it when the label is hidden.
 */
#include "setup/Artwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zorva {
namespace {

const QColor kPurple(64, 0, 64);
const QColor kYellow(255, 255, 128);

// An unfilled QPixmap holds undefined pixels, so every icon starts from this transparent one.
QPixmap Blank(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The largest centred square of the size, for the pictures that are round by nature.
QRectF CentredSquare(QSize size, double margin)
{
    // Example: size 40 x 30 with margin 1 gives side 28, placed at (6, 1).
    const double side = std::min(size.width(), size.height()) - 2 * margin;
    return {(size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side};
}

// The label is its QObject parent, so the filter lives as long as the label and is deleted with
// it; the bare new in ShowPictureWhileVisible relies on this.
class PictureWhileVisible : public QObject {
public:
    PictureWhileVisible(QLabel* label, QSize size, QPixmap (*draw)(QSize))
        : QObject(label), label_(label), size_(size), draw_(draw)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            label_->setPixmap(draw_(size_));
        else if (event->type() == QEvent::Hide)
            label_->setPixmap(QPixmap());
        // Returning false lets the label still handle Show and Hide as usual.
        return false;
    }

private:
    QLabel* label_;
    QSize size_;
    QPixmap (*draw_)(QSize);
};

} // namespace

void ShowPictureWhileVisible(QLabel* label, QSize size, QPixmap (*draw)(QSize))
{
    new PictureWhileVisible(label, size, draw);
}

// The tube sits at 0.4 of the width so the scale marks fit on its right. Example: 20 x 40 gives
// bulb min(12.4, 12) = 12, tube 5.4 and centre x 8.
QPixmap ThermometerIcon(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double bulb = std::min(w * 0.62, h * 0.3);
    const double tube = bulb * 0.45;
    const double cx = w * 0.4;
    const QRectF bulbRect(cx - bulb / 2, h - bulb - 2, bulb, bulb);

    QPainterPath glass;
    // The tube reaches 4 pixels into the bulb, and simplified() merges the two outlines so the pen
    // draws one shape without a seam.
    glass.addRoundedRect(QRectF(cx - tube / 2, 2, tube, h - bulb), tube / 2, tube / 2);
    glass.addEllipse(bulbRect);
    glass = glass.simplified();
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(235, 240, 250));
    p.drawPath(glass);

    // The mercury: a red column rising from the bulb.
    QRadialGradient red(bulbRect.center() - QPointF(bulb * 0.15, bulb * 0.15), bulb * 0.6);
    red.setColorAt(0, QColor(255, 120, 120));
    red.setColorAt(1, QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    // Inset by 3 pixels so a rim of glass stays visible around the red.
    p.drawEllipse(bulbRect.adjusted(3, 3, -3, -3));
    const double column = tube * 0.45;
    // The column always tops out at 35% of the height; its length, h - bulb - level + 4, carries
    // it down into the red bulb so no gap shows.
    const double level = h * 0.35;
    p.setBrush(QColor(210, 0, 0));
    p.drawRect(QRectF(cx - column / 2, level, column, h - bulb - level + 4));

    // Scale marks on the right of the tube.
    p.setPen(QPen(QColor(60, 60, 70), 1));
    // Marks every 6 pixels above the bulb; y / 6 alternates odd and even, so the long (8) and
    // short (5) marks alternate: y 8 gives 1, short, and y 14 gives 2, long.
    for (double y = 8; y < h - bulb - 4; y += 6) {
        const bool major = static_cast<int>(y / 6) % 2 == 0;
        p.drawLine(QPointF(cx + tube / 2 + 2, y), QPointF(cx + tube / 2 + (major ? 8 : 5), y));
    }
    return pixmap;
}

QPixmap FanIcon(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF housing = CentredSquare(size, 1);
    const double side = housing.width();

    // The square housing with its mounting holes.
    QLinearGradient metal(housing.topLeft(), housing.bottomRight());
    metal.setColorAt(0, QColor(150, 150, 165));
    metal.setColorAt(1, QColor(70, 70, 85));
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(metal);
    p.drawRoundedRect(housing, side * 0.12, side * 0.12);
    p.setBrush(QColor(30, 30, 40));
    const double hole = side * 0.09;
    for (const QPointF& corner : {housing.topLeft(), housing.topRight(), housing.bottomLeft(), housing.bottomRight()}) {
        // Each hole sits 12% of the side inward from its corner, the same amount as the corner
        // rounding.
        const QPointF inward((corner.x() < housing.center().x() ? 1 : -1) * side * 0.12,
                             (corner.y() < housing.center().y() ? 1 : -1) * side * 0.12);
        p.drawEllipse(corner + inward, hole / 2, hole / 2);
    }

    // The opening and five swept blades around the hub.
    const QPointF centre = housing.center();
    const double radius = side * 0.42;
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(20, 40, 90), 0.8));
    p.setBrush(QColor(90, 150, 230));
    for (int blade = 0; blade < 5; ++blade) {
        // Five blades, 72 degrees apart; each runs from a quarter of the radius out to 95% and
        // back, spanning 0.9 radians.
        const double a = blade * 2 * std::numbers::pi / 5;
        auto at = [&](double angle, double r) { return centre + QPointF(std::cos(angle) * r, std::sin(angle) * r); };
        QPainterPath path;
        path.moveTo(at(a, radius * 0.25));
        path.quadTo(at(a + 0.2, radius * 0.8), at(a + 0.55, radius * 0.95));
        path.quadTo(at(a + 0.85, radius * 0.6), at(a + 0.9, radius * 0.25));
        path.closeSubpath();
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(QColor(180, 180, 190));
    // The hub's 0.28 radius covers the blades' inner ends at 0.25.
    p.drawEllipse(centre, radius * 0.28, radius * 0.28);
    return pixmap;
}

// The terminal cap, from 3% to 11% of the height, is drawn before the body so that the body's
// outline covers its lower edge.
QPixmap VoltageIcon(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    // A battery standing upright, with a lightning bolt across it.
    const QRectF body(w * 0.2, h * 0.1, w * 0.6, h * 0.86);
    p.setPen(QPen(QColor(30, 30, 40), 1.5));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(w * 0.38, h * 0.03, w * 0.24, h * 0.08), 2, 2);
    QLinearGradient casing(body.topLeft(), body.topRight());
    casing.setColorAt(0, QColor(40, 140, 60));
    casing.setColorAt(0.5, QColor(110, 210, 120));
    casing.setColorAt(1, QColor(30, 110, 50));
    p.setBrush(casing);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);

    QPainterPath bolt;
    // Bolt points are fractions of the body, so the bolt scales with it.
    const auto pt = [&](double x, double y) {
        return QPointF(body.left() + x * body.width(), body.top() + y * body.height());
    };
    bolt.moveTo(pt(0.62, 0.08));
    bolt.lineTo(pt(0.18, 0.55));
    bolt.lineTo(pt(0.47, 0.55));
    bolt.lineTo(pt(0.35, 0.93));
    bolt.lineTo(pt(0.84, 0.42));
    bolt.lineTo(pt(0.54, 0.42));
    bolt.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 0), 1.2));
    p.setBrush(QColor(255, 220, 40));
    p.drawPath(bolt);
    return pixmap;
}

// The pixmap is not cleared first, because the gradient fill covers all of it.
QPixmap ZorvaLogo(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(110, 20, 110));
    sky.setColorAt(1, QColor(24, 0, 32));
    p.fillRect(pixmap.rect(), sky);

    // A chip with its pins, the thing this program watches.
    const double chip = std::min(w, h) * 0.36;
    const QRectF body((w - chip) / 2, h * 0.12, chip, chip);
    p.setPen(QPen(kYellow, 2));
    const int pins = 7;
    for (int i = 0; i < pins; ++i) {
        const double t = body.left() + chip * (i + 0.5) / pins;
        const double s = body.top() + chip * (i + 0.5) / pins;
        p.drawLine(QPointF(t, body.top() - 8), QPointF(t, body.top()));
        p.drawLine(QPointF(t, body.bottom()), QPointF(t, body.bottom() + 8));
        p.drawLine(QPointF(body.left() - 8, s), QPointF(body.left(), s));
        p.drawLine(QPointF(body.right(), s), QPointF(body.right() + 8, s));
    }
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(90, 90, 100));
    p.drawEllipse(QPointF(body.left() + 10, body.top() + 10), 3, 3);

    // A trace of a fan's speed across the chip, in the graph's colours.
    QPainterPath trace;
    trace.moveTo(body.left() + 8, body.center().y() + 6);
    for (int i = 1; i <= 8; ++i) {
        // Eight segments, 8 pixels in from each side; odd points rise 10 and even points fall 8,
        // and every third point is damped to 40%, so i = 3 gives -4.
        const double x = body.left() + 8 + (chip - 16) * i / 8.0;
        trace.lineTo(x, body.center().y() + ((i % 2) ? -10.0 : 8.0) * (i % 3 == 0 ? 0.4 : 1.0));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 90, 90), 2));
    p.drawPath(trace);

    QFont small(QStringLiteral("Arial"));
    // Kept at 9 pixels or more so the chip's name stays legible on small logos.
    small.setPixelSize(std::max(9, static_cast<int>(chip / 8)));
    small.setBold(true);
    p.setFont(small);
    p.setPen(QColor(200, 200, 210));
    p.drawText(body.adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("W83781D"));

    // The product name.
    QFont title(QStringLiteral("Arial"));
    title.setBold(true);
    title.setPixelSize(static_cast<int>(h * 0.12));
    p.setFont(title);
    const QRectF nameRect(0, h * 0.6, w, h * 0.16);
    // The name is drawn twice: first a translucent black copy 2 pixels down and right as a shadow,
    // then the yellow text on top.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(nameRect.translated(2, 2), Qt::AlignCenter, QStringLiteral("Zorvamonitor"));
    p.setPen(kYellow);
    p.drawText(nameRect, Qt::AlignCenter, QStringLiteral("Zorvamonitor"));

    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(static_cast<int>(h * 0.055));
    p.setFont(line);
    p.setPen(QColor(230, 200, 240));
    p.drawText(QRectF(0, h * 0.77, w, h * 0.08), Qt::AlignCenter, QStringLiteral("Temperatures, fans and voltages"));
    p.drawText(QRectF(0, h * 0.85, w, h * 0.08), Qt::AlignCenter, QStringLiteral("at a glance"));

    // The border is half a pixel in, so the 1-pixel pen falls on whole pixels.
    p.setPen(QPen(kPurple.lighter(250), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return pixmap;
}

} // namespace zorva
