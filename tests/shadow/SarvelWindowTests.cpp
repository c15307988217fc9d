#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "shadow/SarvelWindow.h"

namespace zorva::test {
namespace {

TEST(SarvelWindow, ControlsAndTheirRequests)
{
    SarvelWindow window;
    EXPECT_EQ(window.objectName(), "Sarvel");
    EXPECT_EQ(window.size(), QSize(371, 172)); // 5568 x 2580 twips
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "ATTENTION!!!");
    auto* szov = window.findChild<QPlainTextEdit*>("Szov");
    ASSERT_NE(szov, nullptr);
    EXPECT_TRUE(szov->isReadOnly());
    EXPECT_EQ(szov->toolTip(), "Üzenet lista");

    window.ShowAlarmWindow("FAN1: (Cooling) Alarm:0 1/min\r\nCore1 Alarm:2.08 V!\r\n");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(szov->toPlainText(), "FAN1: (Cooling) Alarm:0 1/min\nCore1 Alarm:2.08 V!\n");
    window.HideAlarmWindow();
    EXPECT_FALSE(window.isVisible());

    QSignalSpy handOver(&window, &SarvelWindow::handOverRequested);
    QSignalSpy setup(&window, &SarvelWindow::setupChosen);
    QSignalSpy exit(&window, &SarvelWindow::exitChosen);
    auto* gomb = window.findChild<QPushButton*>("Gomb");
    ASSERT_NE(gomb, nullptr);
    EXPECT_EQ(gomb->text(), "Setup");
    window.show();
    QTest::mouseClick(gomb, Qt::LeftButton);
    EXPECT_EQ(handOver.count(), 1);

    auto* mbeall = window.findChild<QAction*>("Mbeall");
    auto* mkilep = window.findChild<QAction*>("Mkilep");
    ASSERT_TRUE(mbeall && mkilep);
    EXPECT_EQ(mbeall->text(), "Setup");
    EXPECT_EQ(mkilep->text(), "Exit");
    mbeall->trigger();
    mkilep->trigger();
    EXPECT_EQ(setup.count(), 1);
    EXPECT_EQ(exit.count(), 1);
}

} // namespace
} // namespace zorva::test
