/*
 * Checks ShadowTray against Qt's tray icon and tooltip. The icon is made only once the
 * availability function, asked again every kLookAgainMs, reports a notification area; it then
 * takes the latest tip and the given menu. Remove hides the icon, or keeps it from ever appearing.
 * The icon is found as a QSystemTrayIcon child of the owner object.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolTip>

#include "shadow/ShadowTray.h"
#include "tests/support/QtPrinters.h"

namespace zorva::test {
namespace {

// A desktop panel that starts after the shadow monitor, as at login.
TEST(ShadowTray, IconAppearsWhenTheNotificationAreaComesLate)
{
    bool available = false;
    QMenu menu;
    QObject owner;
    // Made with new under owner; findChild on owner finds the icon, so a null result means none
    // was made.
    auto* tray = new ShadowTray(&menu, &owner, [&] { return available; });
    const auto icon = [&] { return owner.findChild<QSystemTrayIcon*>(); };

    tray->Add("Shadow Zorvamonitor");
    tray->SetTip("Thermo1: 45°C ");
    // Waits past one retry while unavailable, and still no icon exists.
    QTest::qWait(ShadowTray::kLookAgainMs + 200);
    EXPECT_EQ(icon(), nullptr);

    available = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon() && icon()->isVisible(); }, 5 * ShadowTray::kLookAgainMs));
    EXPECT_EQ(icon()->toolTip(), "Thermo1: 45°C ") << "the latest tip, not the one of the start";
    EXPECT_EQ(icon()->contextMenu(), &menu);
    tray->Remove();
    EXPECT_FALSE(icon()->isVisible());
}

TEST(ShadowTray, TipOnScreenTakesEachNewTipAndOtherTipsAreLeftAlone)
{
    QMenu menu;
    QObject owner;
    auto* tray = new ShadowTray(&menu, &owner, [] { return true; });
    tray->Add("Shadow Zorvamonitor");
    tray->SetTip("Thermo1: 61°C ");
    // The pointer rests on the icon: the desktop shows the icon's tip.
    QToolTip::showText(QPoint(100, 100), owner.findChild<QSystemTrayIcon*>()->toolTip());
    ASSERT_TRUE(QToolTip::isVisible());

    // The tooltip on screen shows the icon's own tip, so the new tip replaces it in place.
    tray->SetTip("Thermo1: 45°C ");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Thermo1: 45°C ");

    QToolTip::showText(QPoint(100, 100), "a tip of another window");
    // The tooltip on screen belongs to another window, so it is left as it is.
    tray->SetTip("Thermo1: 44°C ");
    EXPECT_EQ(QToolTip::text(), "a tip of another window");
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    // Once the tooltip is hidden, a new tip does not bring it back.
    tray->SetTip("Thermo1: 43°C ");
    EXPECT_FALSE(QToolTip::isVisible()) << "no tip is put up that the user did not ask for";
}

TEST(ShadowTray, RemovedBeforeAnyNotificationAreaCameStaysAway)
{
    bool available = false;
    QMenu menu;
    QObject owner;
    auto* tray = new ShadowTray(&menu, &owner, [&] { return available; });
    tray->Add("Shadow Zorvamonitor");
    tray->Remove();
    available = true;
    // Waits past a retry with the area now available; Remove has stopped the looking, so no icon
    // is made.
    QTest::qWait(ShadowTray::kLookAgainMs + 200);
    EXPECT_EQ(owner.findChild<QSystemTrayIcon*>(), nullptr);
}

} // namespace
} // namespace zorva::test
