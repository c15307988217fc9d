/*
 * Draws the program's icon at several sizes and runs its notification-area icon. Add stores the
 * tip and calls ShowIfAvailable. If the availability check fails, that call prints a notice to
 * stderr once and starts a one-second timer, which calls it again until a tray exists. The
 * QSystemTrayIcon is made on the first call that finds a tray; it gets the menu and turns
 * double-clicks into doubleClicked. SetTip keeps tip_ current even before the icon exists, so the
 * first show uses the latest text. Remove stops the retries and hides the icon.
 */
#include "shadow/ShadowTray.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

namespace zorva {
namespace {

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 64-unit square and scaled to the pixmap. For size 16 the factor
    // is 0.25, so the disc at (2,2,60,60) covers pixels 0.5 to 15.5.
    p.scale(size / 64.0, size / 64.0);

    // Dark red disc: the alarm colour of the program's window.
    p.setPen(QPen(QColor(90, 0, 0), 2));
    p.setBrush(QColor(200, 20, 20));
    p.drawEllipse(QRectF(2, 2, 60, 60));

    // Four fan blades round a hub.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 200));
    for (int blade = 0; blade < 4; ++blade) {
        p.save();
        // Each blade is drawn from the hub after moving the origin to the centre and turning it,
        // giving blades at 20, 110, 200 and 290 degrees. save/restore drops the transform before
        // the next blade.
        p.translate(32, 32);
        p.rotate(blade * 90.0 + 20.0);
        QPainterPath path;
        path.moveTo(0, 0);
        path.cubicTo(6, -8, 20, -14, 24, -4);
        path.cubicTo(16, -2, 8, 2, 0, 0);
        p.drawPath(path);
        p.restore();
    }
    p.setBrush(QColor(90, 0, 0));
    p.drawEllipse(QRectF(27, 27, 10, 10));
    return pixmap;
}

} // namespace

QIcon MakeShadowIcon()
{
    QIcon icon;
    // QIcon picks the nearest drawn size for each use instead of scaling one pixmap.
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

ShadowTray::ShadowTray(QMenu* menu, QObject* parent, Availability trayAvailable)
    : QObject(parent), menu_(menu), trayAvailable_(std::move(trayAvailable)), lookAgain_(new QTimer(this))
{
    lookAgain_->setInterval(kLookAgainMs);
    // The timer runs only while ShowIfAvailable finds no tray, and each timeout tries again.
    connect(lookAgain_, &QTimer::timeout, this, &ShadowTray::ShowIfAvailable);
}

void ShadowTray::Add(const QString& tip)
{
    tip_ = tip;
    ShowIfAvailable();
}

void ShadowTray::ShowIfAvailable()
{
    if (!trayAvailable_()) {
        // toldMissing_ is never reset, so the notice appears once per ShadowTray however many
        // retries fail.
        if (!toldMissing_) {
            toldMissing_ = true;
            std::fprintf(stderr,
                         "Sarvel: this desktop has no notification area yet; monitoring goes on, alarms "
                         "show in the alarm window, and the icon appears once a notification area does\n");
        }
        lookAgain_->start();
        return;
    }
    lookAgain_->stop();
    // The icon is made once; later calls only refresh its tip and show it again.
    if (!icon_) {
        icon_ = new QSystemTrayIcon(MakeShadowIcon(), this);
        icon_->setContextMenu(menu_);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                emit doubleClicked();
        });
    }
    icon_->setToolTip(tip_);
    icon_->show();
}

void ShadowTray::SetTip(const QString& tip)
{
    // A tip already on screen keeps the text it was shown with; one showing this icon's last tip
    // takes the new one at once.
    const bool shownOnScreen = icon_ && QToolTip::isVisible() && QToolTip::text() == icon_->toolTip();
    // shownOnScreen was taken before the icon's tooltip changes, because afterwards the comparison
    // would be with the new text.
    tip_ = tip;
    // Before a tray exists only tip_ changes; ShowIfAvailable applies it when it makes the icon.
    if (!icon_)
        return;
    icon_->setToolTip(tip);
    if (shownOnScreen && tip != QToolTip::text())
        QToolTip::showText(QCursor::pos(), tip);
}

void ShadowTray::Remove()
{
    // Stopping the timer keeps a pending retry from showing the icon again after Remove.
    lookAgain_->stop();
    if (icon_)
        icon_->hide();
}

} // namespace zorva
