/*
 * Tests the shadow monitor's alarm window on its own. The tests cover its controls, the signals
 * sent by its button and menu actions, and how repeated ShowAlarmWindow calls treat the scroll
 * position, visibility and keyboard focus. Each test builds a bare SarvelWindow, drives it
 * directly, and counts its signals with QSignalSpy.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "shadow/SarvelWindow.h"

namespace zorva::test {
namespace {

TEST(SarvelWindow, ControlsAndTheirRequests)
{
    SarvelWindow window;
    EXPECT_EQ(window.objectName(), "Sarvel");
    // At 15 twips per pixel, 5568/15 is 371.2, which becomes 371, and 2580/15 is 172.
    EXPECT_EQ(window.size(), QSize(371, 172)); // 5568 x 2580 twips
    // Neither the minimize hint nor the maximize hint may be set.
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "ATTENTION!!!");
    auto* szov = window.findChild<QPlainTextEdit*>("Szov");
    ASSERT_NE(szov, nullptr);
    EXPECT_TRUE(szov->isReadOnly());
    EXPECT_EQ(szov->toolTip(), "Üzenet lista");

    window.ShowAlarmWindow("FAN1: (Cooling) Alarm:0 1/min\r\nCore1 Alarm:2.08 V!\r\n");
    EXPECT_TRUE(window.isVisible());
    // The CRLF line ends arrive in the text box as plain newlines.
    EXPECT_EQ(szov->toPlainText(), "FAN1: (Cooling) Alarm:0 1/min\nCore1 Alarm:2.08 V!\n");
    window.HideAlarmWindow();
    EXPECT_FALSE(window.isVisible());

    // The spies are attached before any click, so every count starts at zero.
    QSignalSpy handOver(&window, &SarvelWindow::handOverRequested);
    QSignalSpy setup(&window, &SarvelWindow::setupChosen);
    QSignalSpy exit(&window, &SarvelWindow::exitChosen);
    auto* gomb = window.findChild<QPushButton*>("Gomb");
    ASSERT_NE(gomb, nullptr);
    EXPECT_EQ(gomb->text(), "Setup");
    // HideAlarmWindow put the window away, so it is shown again before the button can take a mouse
    // click.
    window.show();
    QTest::mouseClick(gomb, Qt::LeftButton);
    // The Setup button asks for a hand-over, while the menu action of the same name sends
    // setupChosen.
    EXPECT_EQ(handOver.count(), 1);

    auto* mbeall = window.findChild<QAction*>("Mbeall");
    auto* mkilep = window.findChild<QAction*>("Mkilep");
    ASSERT_TRUE(mbeall && mkilep);
    EXPECT_EQ(mbeall->text(), "Setup");
    EXPECT_EQ(mkilep->text(), "Exit");
    // trigger() sends each action's signal without the menu being opened.
    mbeall->trigger();
    mkilep->trigger();
    EXPECT_EQ(setup.count(), 1);
    EXPECT_EQ(exit.count(), 1);
}

// The alarm comes back every tick: the window must stay readable and dismissable without ending the
// monitor.
TEST(SarvelWindow, StandingAlarmKeepsTheScrollPlaceAndClosingOnlyPutsItAway)
{
    SarvelWindow window;
    QSignalSpy exit(&window, &SarvelWindow::exitChosen);
    auto* szov = window.findChild<QPlainTextEdit*>("Szov");
    ASSERT_NE(szov, nullptr);
    const auto lines = [](int degrees) {
        QString text;
        // Thirteen lines overflow the text box at this window size, which the next assertion
        // checks.
        for (int i = 0; i < 13; ++i)
            text += QString("Line %1 Alarm! %2°C!\r\n").arg(i).arg(degrees);
        return text;
    };

    window.ShowAlarmWindow(lines(60));
    QScrollBar* scroll = szov->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    // The view is scrolled to the bottom; the next calls, with the same and then changed text,
    // must leave it there.
    scroll->setValue(scroll->maximum());
    for (const int degrees : {60, 61}) {
        window.ShowAlarmWindow(lines(degrees));
        EXPECT_EQ(scroll->value(), scroll->maximum()) << degrees;
    }
    EXPECT_TRUE(szov->toPlainText().contains("61°C!"));

    // Closing only hides the window: exitChosen is never sent.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(exit.count(), 0);
}

TEST(SarvelWindow, StandingAlarmComesForwardWithoutTakingTheFocusFromAnotherProgram)
{
    SarvelWindow window;
    window.ShowAlarmWindow("Thermo1: Alarm! 60°C!\r\n");
    // The first appearance of an alarm makes the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "an alarm that appears takes the focus";
    // The user turns to another program, a window that is none of this program's widgets.
    QWindow otherProgram;
    otherProgram.show();
    otherProgram.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));

    window.ShowAlarmWindow("Thermo1: Alarm! 61°C!\r\n");
    // qWaitFor returns false once 500 ms pass without the window becoming active.
    EXPECT_FALSE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 500)) << "the next tick took the focus from "
                                                                                   "the other program";
    EXPECT_TRUE(window.isVisible());

    // A hide followed by a show counts as a new alarm, so the window takes the focus again.
    window.HideAlarmWindow();
    window.ShowAlarmWindow("Thermo1: Alarm! 62°C!\r\n");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "an alarm that comes back after a quiet tick is new";
}

} // namespace
} // namespace zorva::test
