#include <gtest/gtest.h>

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "shadow/ShadowTray.h"

namespace zorva::test {
namespace {

// A desktop panel that starts after the shadow monitor, as at login.
TEST(ShadowTray, IconAppearsWhenTheNotificationAreaComesLate)
{
    bool available = false;
    QMenu menu;
    QObject owner;
    auto* tray = new ShadowTray(&menu, &owner, [&] { return available; });
    const auto icon = [&] { return owner.findChild<QSystemTrayIcon*>(); };

    tray->Add("Shadow Zorvamonitor");
    tray->SetTip("Thermo1: 45°C ");
    QTest::qWait(ShadowTray::kLookAgainMs + 200);
    EXPECT_EQ(icon(), nullptr);

    available = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon() && icon()->isVisible(); }, 5 * ShadowTray::kLookAgainMs));
    EXPECT_EQ(icon()->toolTip(), "Thermo1: 45°C ") << "the latest tip, not the one of the start";
    EXPECT_EQ(icon()->contextMenu(), &menu);
    tray->Remove();
    EXPECT_FALSE(icon()->isVisible());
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
    QTest::qWait(ShadowTray::kLookAgainMs + 200);
    EXPECT_EQ(owner.findChild<QSystemTrayIcon*>(), nullptr);
}

} // namespace
} // namespace zorva::test
