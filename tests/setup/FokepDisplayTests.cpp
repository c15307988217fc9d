/*
 * Drives a FokepDisplay built over a Fokep window and a HistoryGraph, and checks what each call
 * leaves on screen. It covers value texts and alarm colours on the named labels, and extremes and
 * spreads routed by channel number. It also covers the names and descriptions assistive technology
 * reads, the divisor radio group, and the graph picture on the Analysis tab. Finally it checks the
 * look, lifetime and placement of the top-level RiWindow alarm. Each test gets a fresh fixture,
 * and TearDown removes leftover alarm windows so tests do not see each other's windows.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "monitor/HistoryGraph.h"
#include "setup/Fokep.h"
#include "setup/FokepDisplay.h"
#include "setup/RiWindow.h"

namespace zorva {
namespace {

class FokepDisplayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Alarm windows are top-level and outlive the main window; leave none behind.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Ri")
                w->close();
        // Delivering the posted DeferredDelete events destroys any window already queued for
        // deletion, so the next test's OpenAlarms starts from none rather than finding a
        // closed-but-alive alarm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Collects only visible RiWindow top-levels. A closed window still waiting for deletion
    // remains a top-level widget but is left out, which lets tests tell a closed alarm from a
    // destroyed one.
    static QList<RiWindow*> OpenAlarms()
    {
        QList<RiWindow*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* ri = qobject_cast<RiWindow*>(w); ri && ri->isVisible())
                open << ri;
        return open;
    }

    // Searches all descendants of the window by object name and returns nullptr for an unknown
    // name, so callers that dereference without an assert need the name to exist.
    QLabel* Label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

    // Members are constructed top to bottom, so display is built with references to a window and
    // graph that already exist, and it is destroyed before them.
    Fokep window;
    HistoryGraph graph;
    FokepDisplay display{window, graph};
};

// For each of the thirteen readings this checks the Reading-to-label routing, then the alarm and
// normal backgrounds. Normal is set after Alarm, so a pass shows the purple is restored and not
// merely left at its starting value.
TEST_F(FokepDisplayTest, ValuesAndColoursLandOnTheirLabels)
{
    const std::pair<Reading, const char*> labels[] = {{Reading::Temp1, "Hof1"},  {Reading::Temp2, "Hof2"},
                                                      {Reading::Temp3, "Hof3"},  {Reading::Fan1, "Ertek"},
                                                      {Reading::Fan2, "ert2"},   {Reading::Fan3, "ert3"},
                                                      {Reading::Core1, "Core1"}, {Reading::Core2, "Core2"},
                                                      {Reading::IO, "IO"},       {Reading::P5, "VP5"},
                                                      {Reading::N5, "VN5"},      {Reading::P12, "VP12"},
                                                      {Reading::N12, "VN12"}};
    for (const auto& [value, name] : labels) {
        QLabel* label = Label(name);
        ASSERT_NE(label, nullptr) << name;
        // Each label gets a text naming itself, so a reading routed to the wrong label would leave
        // the expected label without its own text.
        const QString text = QStringLiteral("shown in ") + QString::fromLatin1(name);
        display.ShowValue(value, text);
        EXPECT_EQ(label->text(), text);
        display.SetColour(value, LabelColour::Alarm);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 128, 128)) << name;
        display.SetColour(value, LabelColour::Normal);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(64, 0, 64)) << name;
    }
}

// Channels are numbered from 1. ShowExtremes(2, ...) writes T2min and T2max and leaves T1 and T3
// at their designed min and max captions, and ShowSpread(3, ...) changes only Szor3, leaving Szor1
// at "---".
TEST_F(FokepDisplayTest, ExtremesAndSpreadsLandOnTheirChannelsLabels)
{
    display.ShowExtremes(2, QStringLiteral("20.00°"), QStringLiteral("45.00°"));
    display.ShowSpread(3, QStringLiteral("2.50 %"));
    EXPECT_EQ(Label("T2min")->text(), QStringLiteral("20.00°"));
    EXPECT_EQ(Label("T2max")->text(), QStringLiteral("45.00°"));
    EXPECT_EQ(Label("T1min")->text(), "min");
    EXPECT_EQ(Label("T3max")->text(), "max");
    EXPECT_EQ(Label("Szor3")->text(), "2.50 %");
    EXPECT_EQ(Label("Szor1")->text(), "---");

    // Out-of-range channels, 4 above the three thermometers and 0 below the first spread, are
    // expected to change no label at all.
    display.ShowExtremes(4, "x", "y"); // no such thermometer
    display.ShowSpread(0, "x");
    for (const char* name : {"T1min", "T2min", "T3min"})
        EXPECT_NE(Label(name)->text(), "x") << name;
    for (const char* name : {"Szor1", "Szor2"})
        EXPECT_NE(Label(name)->text(), "x") << name;
}

// Returns the text a screen reader gets through the widget's accessible interface: Name by
// default, Description for the alarm state. The interface is dereferenced unchecked, so the widget
// must exist.
QString Spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(widget)->text(what);
}

// What assistive technology reads from the labels: the channel as its caption shows it, and the value.
TEST_F(FokepDisplayTest, ReadersHearEachValueWithItsChannel)
{
    // Each case pairs a label's shown text with the expected spoken name, which is the channel's
    // caption followed by the value. For example " 4500 1/min" on Ertek is read as "FAN1: 4500
    // 1/min", the caption's colon kept and the leading space not doubled.
    const struct {
        Reading label;
        const char* name;
        QString shown;
        QString spoken;
    } cases[] = {
        {Reading::Temp1, "Hof1", QStringLiteral("61.00°C"), QStringLiteral("Thermo1: 61.00°C")},
        {Reading::Fan1, "Ertek", QStringLiteral(" 4500 1/min"), QStringLiteral("FAN1: 4500 1/min")},
        {Reading::Fan3, "ert3", QStringLiteral("Stop/Lack"), QStringLiteral("FAN3: Stop/Lack")},
        {Reading::Core2, "Core2", QStringLiteral("2.21 V"), QStringLiteral("Core2: 2.21 V")},
        {Reading::N12, "VN12", QStringLiteral("-11.94 V"), QStringLiteral("-12V: -11.94 V")},
        {Reading::IO, "IO", QStringLiteral("3.30 V"), QStringLiteral("I/O: 3.30 V")},
    };
    for (const auto& c : cases) {
        display.ShowValue(c.label, c.shown);
        EXPECT_EQ(Spoken(Label(c.name)), c.spoken) << c.name;
    }

    // Renaming the Thermo2 caption must change the spoken prefix on the very next ShowValue, so
    // the name is taken from the caption at call time.
    window.Overview().Termo2->setText(QStringLiteral("CPU")); // the user's name
    display.ShowValue(Reading::Temp2, QStringLiteral("40.50°C"));
    EXPECT_EQ(Spoken(Label("Hof2")), "CPU: 40.50°C");

    // Extremes are read as the same caption plus " min" or " max", spreads as the fan caption plus
    // " spread", and the divisor on the Frame2 group box as "FAN1 divisor:" plus the value.
    display.ShowExtremes(2, QStringLiteral("20.00°"), QStringLiteral("45.00°"));
    EXPECT_EQ(Spoken(Label("T2min")), "CPU min: 20.00°");
    EXPECT_EQ(Spoken(Label("T2max")), "CPU max: 45.00°");
    display.ShowSpread(3, QStringLiteral("2.50 %"));
    EXPECT_EQ(Spoken(Label("Szor3")), "FAN3 spread: 2.50 %");
    display.ShowDivisor(4);
    EXPECT_EQ(Spoken(window.Cooling().Frame2), "FAN1 divisor: 4");
}

// The alarm is not a colour only: the label's description says it while the label is in alarm.
// (That its change reaches a screen reader as an event is tested on a real accessibility bus.)
TEST_F(FokepDisplayTest, AlarmColourIsSpoken)
{
    // The description is empty while Normal and reads "alarm" only while Alarm. The ert2 check
    // shows it is kept per label, and the last check shows that returning to Normal clears it.
    QLabel* fan = Label("Ertek");
    EXPECT_EQ(Spoken(fan, QAccessible::Description), "");
    display.SetColour(Reading::Fan1, LabelColour::Alarm);
    EXPECT_EQ(Spoken(fan, QAccessible::Description), "alarm");
    EXPECT_EQ(Spoken(Label("ert2"), QAccessible::Description), "") << "only the alarmed label";
    display.SetColour(Reading::Fan1, LabelColour::Normal);
    EXPECT_EQ(Spoken(fan, QAccessible::Description), "");
}

// ShowDivisor must mark the option without emitting any of the signals a user's click would, so
// handlers connected to the group or to a single button do not run.
TEST_F(FokepDisplayTest, DivisorIsMarkedWithoutRunningTheOptionHandlers)
{
    QButtonGroup* options = window.Cooling().Oszto;
    QSignalSpy groupToggles(options, &QButtonGroup::idToggled);
    QSignalSpy optionClicks(options, &QButtonGroup::idClicked);
    QSignalSpy oszto4Toggles(window.Cooling().Oszto4, &QRadioButton::toggled);

    display.ShowDivisor(4);
    EXPECT_EQ(options->checkedId(), 4);
    display.ShowDivisor(8);
    EXPECT_EQ(options->checkedId(), 8);
    // In an exclusive QButtonGroup a checked button cannot simply be unchecked, so clearing the
    // mark for an unknown divisor needs exclusivity lifted. The clicks below check it is back for
    // the user.
    display.ShowDivisor(3); // no such divisor: no option is marked
    EXPECT_EQ(options->checkedButton(), nullptr);
    EXPECT_EQ(groupToggles.count(), 0);
    EXPECT_EQ(oszto4Toggles.count(), 0);
    EXPECT_EQ(optionClicks.count(), 0);

    // The options still exclude each other for the user afterwards.
    window.show();
    QTest::mouseClick(window.Cooling().Oszto1, Qt::LeftButton);
    QTest::mouseClick(window.Cooling().Oszto2, Qt::LeftButton);
    EXPECT_EQ(options->checkedId(), 2);
    EXPECT_FALSE(window.Cooling().Oszto1->isChecked());
}

// Plots 40 ticks of a rising FAN1 curve, 4000 up to 4390, then reports the change. The Analysis
// tab, index 4, must show the AnalView at the graph's designed size with exactly the graph's
// pixels.
TEST_F(FokepDisplayTest, GraphPictureShowsTheHistoryGraph)
{
    for (int tick = 0; tick < 40; ++tick) {
        graph.Scroll();
        graph.PlotFan(1, static_cast<std::int16_t>(4000 + tick * 10), 4500);
    }
    display.GraphChanged();
    AnalView* anal = window.Analysis().Anal;
    window.show();
    window.Tabla()->setCurrentIndex(4);
    ASSERT_EQ(anal->size(), QSize(HistoryGraph::kDesignedWidth, HistoryGraph::kDesignedHeight));
    // Both images are converted to RGB32 so the comparison is of pixels, not of image formats.
    const QImage shown = anal->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, graph.Image().convertToFormat(QImage::Format_RGB32));
}

// Checks the alarm window's title, colours, frame buttons and child widgets. It then checks that a
// second ShowAlarm while the window is open reuses that same window.
TEST_F(FokepDisplayTest, AlarmWindowShowsTheLinesAndIsReusedWhileOpen)
{
    display.ShowAlarm(QStringLiteral("Thermo1: Alarm:52°C !\r\n"));
    ASSERT_EQ(OpenAlarms().size(), 1);
    RiWindow* ri = OpenAlarms().front();
    EXPECT_EQ(ri->objectName(), "Ri");
    EXPECT_EQ(ri->windowTitle(), "Pop-up alarm!");
    EXPECT_EQ(ri->palette().color(QPalette::Window), QColor(192, 0, 0));
    const Qt::WindowFlags flags = ri->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    auto* heading = ri->findChild<QLabel*>("Label1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "ATTENTION!!!");
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(heading->palette().color(QPalette::Window), QColor(255, 192, 192));
    auto* szov = ri->findChild<QPlainTextEdit*>("Szov");
    ASSERT_NE(szov, nullptr);
    EXPECT_TRUE(szov->isReadOnly());
    EXPECT_EQ(szov->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(szov->palette().color(QPalette::Base), QColor(255, 224, 192));
    // The CR LF line ending shows as a single newline in the text edit.
    EXPECT_EQ(szov->toPlainText(), QStringLiteral("Thermo1: Alarm:52°C !\n"));
    auto* ok = ri->findChild<QPushButton*>("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");

    display.ShowAlarm(QStringLiteral("FAN1: (Cooling) Alarm:0 1/min\r\n"));
    // Still exactly one visible alarm, the same object, and the old line is replaced rather than
    // appended.
    EXPECT_EQ(OpenAlarms(), QList<RiWindow*>{ri});
    EXPECT_EQ(szov->toPlainText(), QStringLiteral("FAN1: (Cooling) Alarm:0 1/min\n"));
    EXPECT_EQ(display.Alarm(), ri);
}

// Ok hides the alarm at once and destroys it once deferred deletions run. The QPointer then turns
// null and display.Alarm() must report nullptr, so the next ShowAlarm builds a fresh window
// showing only "b".
TEST_F(FokepDisplayTest, OkClosesTheAlarmAndTheNextAlarmOpensANewOne)
{
    display.ShowAlarm(QStringLiteral("a\r\n"));
    QPointer<RiWindow> first = display.Alarm();
    ASSERT_TRUE(first);
    QTest::mouseClick(first->findChild<QPushButton*>("Ok"), Qt::LeftButton);
    EXPECT_TRUE(OpenAlarms().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first); // discarded, not just hidden
    EXPECT_EQ(display.Alarm(), nullptr);

    display.ShowAlarm(QStringLiteral("b\r\n"));
    ASSERT_EQ(OpenAlarms().size(), 1);
    EXPECT_EQ(OpenAlarms().front()->findChild<QPlainTextEdit*>("Szov")->toPlainText(), "b\n");
}

TEST_F(FokepDisplayTest, AlarmRightAfterOkIsANewWindowThatStaysOpen)
{
    // The tick can come before the closed window is deleted; the new lines must not vanish with it.
    display.ShowAlarm(QStringLiteral("a\r\n"));
    // The next alarm arrives before the Ok-closed window's deletion runs. Flushing afterwards must
    // destroy only the old window, leaving a new one open with "b" that the display still points
    // to.
    QTest::mouseClick(display.Alarm()->Ok(), Qt::LeftButton);
    display.ShowAlarm(QStringLiteral("b\r\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OpenAlarms().size(), 1);
    EXPECT_EQ(OpenAlarms().front()->Szov()->toPlainText(), "b\n");
    EXPECT_EQ(display.Alarm(), OpenAlarms().front());
}

// CloseAlarm is called with no window, with an open one, and again after closing. None of these
// may leave an alarm visible.
TEST_F(FokepDisplayTest, CloseAlarmClosesAnOpenAlarmAndIsHarmlessOtherwise)
{
    display.CloseAlarm();
    display.ShowAlarm(QStringLiteral("a\r\n"));
    display.CloseAlarm();
    EXPECT_TRUE(OpenAlarms().isEmpty());
    display.CloseAlarm();
    EXPECT_TRUE(OpenAlarms().isEmpty());
}

// Activating the main window while the alarm is active must close the alarm. Each wait makes sure
// the activation really happened before the check.
TEST_F(FokepDisplayTest, AlarmClosesWhenTheUserTurnsToTheMainWindow)
{
    window.show();
    display.ShowAlarm(QStringLiteral("a\r\n"));
    QPointer<RiWindow> ri = display.Alarm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ri.data()));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(OpenAlarms().isEmpty());
}

// With the main window hidden, the alarm is centred on the screen's free area. Otherwise it goes
// beside the main window where there is room and centres over it where there is not, always
// staying inside the free area.
TEST_F(FokepDisplayTest, AlarmAppearsBesideTheMainWindowWhereTheScreenHasRoom)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const int frameSlack = 10; // the window frame is known only once the window shows
    display.ShowAlarm(QStringLiteral("a\r\n"));
    EXPECT_LE((display.Alarm()->frameGeometry().center() - free.center()).manhattanLength(), frameSlack)
        << "main window hidden: centred on the screen";
    display.CloseAlarm();

    struct Case {
        const char* where;
        QRect window;
        bool beside;
    };
    // The first window starts 30 pixels from the left edge and the second ends 30 from the right,
    // each half the free width. The third leaves only 40 pixels of free width beside it, and there
    // the alarm is expected centred over it.
    const Case cases[] = {
        {"room on the right", QRect(free.left() + 30, free.top() + 20, free.width() / 2, free.height() / 2), true},
        {"room on the left",
         QRect(free.right() - free.width() / 2 - 30, free.top() + 20, free.width() / 2, free.height() / 2), true},
        {"no room", QRect(free.left(), free.top(), free.width() - 40, free.height() / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        window.setGeometry(c.window);
        window.show();
        display.ShowAlarm(QStringLiteral("a\r\n"));
        RiWindow* ri = display.Alarm();
        EXPECT_TRUE(free.contains(ri->frameGeometry()));
        if (c.beside)
            EXPECT_FALSE(ri->frameGeometry().intersects(window.frameGeometry())) << "it covers the values";
        else
            EXPECT_LE((ri->frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), frameSlack);
        display.CloseAlarm();
        // Flushes the closed alarm so the next case starts with no window left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A first alarm takes the focus. A later ShowAlarm on the window still open must update its text
// but not activate it while another program is active. The 500 ms wait gives any activation time
// to arrive before checking it did not.
TEST_F(FokepDisplayTest, StandingAlarmComesForwardWithoutTakingTheFocusFromAnotherProgram)
{
    display.ShowAlarm(QStringLiteral("a\r\n"));
    QPointer<RiWindow> ri = display.Alarm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ri.data())) << "a new alarm takes the focus";
    // The user turns to another program, a window that is none of this program's widgets.
    QWindow otherProgram;
    otherProgram.show();
    otherProgram.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    ASSERT_TRUE(ri && ri->isVisible());

    display.ShowAlarm(QStringLiteral("b\r\n"));
    EXPECT_FALSE(QTest::qWaitFor([&] { return ri && ri->isActiveWindow(); }, 500)) << "the next tick took the focus "
                                                                                      "from the other program";
    ASSERT_TRUE(ri && ri->isVisible());
    EXPECT_EQ(ri->Szov()->toPlainText(), "b\n");
}

} // namespace
} // namespace zorva
