/*
 * Checks the Fokep main window as built: each named control's class, caption, tool tip and parent
 * frame, and the tabs, combo items, spinner ranges and idle timer. It also checks the designed
 * colours, that nothing overlaps or sticks out, and that captions fit. The rest covers how clicks,
 * resizing, tab switches, Tab focus order and arrow keys behave. The kControls table drives the
 * type, caption, overlap and fit checks, and its names decide which children the overlap check
 * considers. Each test gets a fresh window from the FokepTest fixture and looks controls up by
 * name with Find, which records a failure for a missing name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "setup/Fokep.h"

namespace zorva {
namespace {

// One row of kControls: object name, class name matched through inherits(), expected caption and
// expected tool tip. A null text or tool tip skips that check.
struct ControlCase {
    const char* name;
    const char* type;
    const char* text; // caption, title or label text; nullptr where none is designed
    const char* toolTip = nullptr;
};

// Every control of the main window as a user finds it.
const ControlCase kControls[] = {
    {"Image4", "zorva::ClickableLabel", nullptr},
    {"Termo1", "QLabel", "Thermo1:"},
    {"Termo2", "QLabel", "Thermo2:"},
    {"Termo3", "QLabel", "Thermo3:"},
    {"Hof1", "zorva::ClickableLabel", "Thermo"},
    {"Hof2", "zorva::ClickableLabel", "Thermo"},
    {"Hof3", "zorva::ClickableLabel", "Thermo"},
    {"Frame7", "QGroupBox", "Min/Max", "Szélsőséges értékek"},
    {"T1min", "QLabel", "min", "Extreme"},
    {"T1max", "QLabel", "max", "Extreme"},
    {"T2min", "QLabel", "min", "Extreme"},
    {"T2max", "QLabel", "max", "Extreme"},
    {"T3min", "QLabel", "min", "Extreme"},
    {"T3max", "QLabel", "max", "Extreme"},
    {"Image3", "zorva::ClickableLabel", nullptr},
    {"F1", "QLabel", "FAN1:"},
    {"F2", "QLabel", "FAN2:"},
    {"F3", "QLabel", "FAN3:"},
    {"Ertek", "zorva::ClickableLabel", "Fan1"},
    {"ert2", "zorva::ClickableLabel", "Fan2"},
    {"ert3", "zorva::ClickableLabel", "Fan3"},
    {"Frame6", "QGroupBox", "Max spread:"},
    {"Szor1", "zorva::ClickableLabel", "---", "Divergence the nominal in %"},
    {"Szor2", "zorva::ClickableLabel", "---", "Divergence the nominal in %"},
    {"Szor3", "zorva::ClickableLabel", "---", "Divergence the nominal in %"},
    {"Image2", "zorva::ClickableLabel", nullptr},
    {"Label2", "QLabel", "Core1:"},
    {"Label3", "QLabel", "Core2:"},
    {"Label4", "QLabel", "I/O:"},
    {"Core1", "zorva::ClickableLabel", "Core1"},
    {"Core2", "zorva::ClickableLabel", "Core2"},
    {"IO", "zorva::ClickableLabel", "I/O"},
    {"Label5", "QLabel", "+5V:"},
    {"Label6", "QLabel", "-5V:"},
    {"Label7", "QLabel", "+12V:"},
    {"Label8", "QLabel", "-12V:"},
    {"VP5", "zorva::ClickableLabel", "+5V", "Topical"},
    {"VN5", "zorva::ClickableLabel", "-5V", "Topical"},
    {"VP12", "zorva::ClickableLabel", "+12V", "Topical"},
    {"VN12", "zorva::ClickableLabel", "-12V", "Topical"},
    {"Hatter", "QPushButton", "Shadow monitor", "Start of background monitor "},
    {"Tabla", "QTabWidget", nullptr},
    // Cooling
    {"Image1", "QLabel", nullptr},
    {"Csatorna", "QComboBox", nullptr, "Name of canal"},
    {"Label1", "QLabel", "Name:"},
    {"Nev", "QLineEdit", nullptr},
    {"Frame2", "QGroupBox", "Divisor:"},
    {"Oszto1", "QRadioButton", "1"},
    {"Oszto2", "QRadioButton", "2"},
    {"Oszto4", "QRadioButton", "4"},
    {"Oszto8", "QRadioButton", "8"},
    {"Frame1", "QGroupBox", "Type:"},
    {"Tip1", "QRadioButton", "1", "Number of pulsar/circle"},
    {"Tip2", "QRadioButton", "2", "Number of pulsar/circle"},
    {"Frame5", "QGroupBox", "Alarm/analysis"},
    {"HutRia", "QCheckBox", "Enabling"},
    {"Label11", "QLabel", "Nominal rev [1/min]:"},
    {"Hnorma", "QLineEdit", nullptr},
    {"Alsosz", "QLabel", "Alarm limit [1/min]:"},
    {"Also", "QLineEdit", nullptr},
    // Temperature
    {"Image5", "QLabel", nullptr},
    {"Termocsat", "QComboBox", nullptr},
    {"Label9", "QLabel", "Name:"},
    {"Tnev", "QLineEdit", nullptr},
    {"Frame8", "QGroupBox", "Alarm:"},
    {"Thriaeng", "QCheckBox", "Enabling:"},
    {"Label13", "QLabel", "Alarm on [°C]:"},
    {"Thria", "QLineEdit", nullptr},
    {"fol_le1", "zorva::UpDown", nullptr},
    {"Label14", "QLabel", "BEEP alarm off [°C]:"},
    {"Riaki", "QLabel", nullptr},
    // Power
    {"Image6", "QLabel", nullptr},
    {"Frame9", "QGroupBox", "Nominal voltage"},
    {"Co1", "QCheckBox", "CORE 1"},
    {"Co2", "QCheckBox", "CORE 2"},
    {"Iocs", "QCheckBox", "I/O"},
    {"Co1a", "QLineEdit", nullptr},
    {"Co2a", "QLineEdit", nullptr},
    {"Ioa", "QLineEdit", nullptr},
    {"Udc1", "zorva::UpDown", nullptr},
    {"Udc2", "zorva::UpDown", nullptr},
    {"Udio", "zorva::UpDown", nullptr},
    {"Label18", "QLabel", "+/ - diferencial at nominal [%]:"},
    {"DifT", "QLineEdit", nullptr},
    {"Difup", "zorva::UpDown", nullptr},
    {"Frame10", "QGroupBox", "Alarming:"},
    {"P5v", "QCheckBox", "+5 V"},
    {"N5v", "QCheckBox", "-5 V"},
    {"P12v", "QCheckBox", "+12 V"},
    {"N12v", "QCheckBox", "-12 V"},
    // General
    {"Label10", "QLabel", "Sample rate [s]:"},
    {"ido", "QLineEdit", nullptr},
    {"fol1", "zorva::UpDown", nullptr},
    {"Frame3", "QGroupBox", "Graphics analysis:"},
    {"Grap", "QCheckBox", "Enabling", "Bearing analysis"},
    {"Frame4", "QGroupBox", "Accidental alarm"},
    {"Riasztas", "QCheckBox", "Enabling"},
    {"HBeep", "QCheckBox", "Hardware BEEP"},
    {"Hazny", "QCheckBox", "Casse open beep"},
    {"Tnull", "QPushButton", "Min/Max Clear", "Temperature min/max clear"},
    // Analysis
    {"Anal", "zorva::AnalView", nullptr},
    {"Piros", "QLabel", "FAN1"},
    {"Kek", "QLabel", "FAN2"},
    {"Zold", "QLabel", "FAN3"},
    {"Label12", "QLabel", "2%/div"},
    {"Jelm", "QPushButton", "Explain"},
    {"Torles", "QPushButton", "Clear"},
    // Info
    {"Picture1", "QLabel", nullptr},
    {"Csere", "QLabel", nullptr},
};

// Returns the text a user sees on a control: label text, button text (check boxes and radio
// buttons included through QAbstractButton), or group box title. Anything else, such as a line
// edit or combo box, gives an empty string.
QString Caption(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return frame->title();
    return {};
}

class FokepTest : public ::testing::Test {
protected:
    // Finds a named descendant of type W. A missing or wrongly typed name records a non-fatal
    // failure and returns nullptr, so callers that go on to dereference need the name to exist.
    template <class W = QWidget>
    W* Find(const char* name)
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    Fokep window;
};

// Classes are matched with inherits, so a subclass of the expected class passes too. Texts are
// decoded as UTF-8 so accented captions and tool tips compare correctly.
TEST_F(FokepTest, EveryControlHasItsTypeCaptionAndToolTip)
{
    EXPECT_EQ(window.objectName(), "Fokep");
    for (const ControlCase& c : kControls) {
        QWidget* w = Find(c.name);
        // A missing control has already failed inside Find, so the rest of its checks are skipped
        // rather than run on null.
        if (!w)
            continue;
        EXPECT_TRUE(w->inherits(c.type)) << c.name << " is a " << w->metaObject()->className();
        if (c.text) {
            EXPECT_EQ(Caption(w), QString::fromUtf8(c.text)) << c.name;
        }
        if (c.toolTip) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip)) << c.name;
        }
    }
    // The frame that holds a control is its parent.
    EXPECT_EQ(Find("T2max")->parentWidget(), Find("Frame7"));
    EXPECT_EQ(Find("Szor3")->parentWidget(), Find("Frame6"));
    EXPECT_EQ(Find("Oszto8")->parentWidget(), Find("Frame2"));
    EXPECT_EQ(Find("Tip2")->parentWidget(), Find("Frame1"));
    EXPECT_EQ(Find("Also")->parentWidget(), Find("Frame5"));
    EXPECT_EQ(Find("Riaki")->parentWidget(), Find("Frame8"));
    EXPECT_EQ(Find("Udio")->parentWidget(), Find("Frame9"));
    EXPECT_EQ(Find("N12v")->parentWidget(), Find("Frame10"));
    EXPECT_EQ(Find("Grap")->parentWidget(), Find("Frame3"));
    EXPECT_EQ(Find("Riasztas")->parentWidget(), Find("Frame4"));
}

TEST_F(FokepTest, ListsTabsSpinnersAndTimerAreAsDesigned)
{
    auto* tabla = Find<QTabWidget>("Tabla");
    const QStringList tabs{"Cooling", "Temperature", "Power", "General", "Analysis", "Info"};
    ASSERT_EQ(tabla->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(tabla->tabText(i), tabs[i]);

    // Collects a combo box's item texts in order, so the comparison also catches a wrong item
    // order.
    const auto items = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    EXPECT_EQ(items(Find<QComboBox>("Csatorna")), (QStringList{"FAN 1", "FAN 2", "FAN 3"}));
    EXPECT_EQ(items(Find<QComboBox>("Termocsat")), (QStringList{"Thermo1", "Thermo2", "Thermo3"}));

    struct SpinnerCase {
        const char* name;
        int minimum, maximum, value;
    };
    // Each spinner's range, start value and step of 1. For example fol1 runs from 1 to 30 starting
    // at 2, which SpinnerArrowsStepTheValue relies on.
    for (const SpinnerCase& s :
         {SpinnerCase{"fol1", 1, 30, 2}, SpinnerCase{"Difup", 0, 10, 0}, SpinnerCase{"Udc1", 10, 40, 10},
          SpinnerCase{"Udc2", 10, 40, 10}, SpinnerCase{"Udio", 10, 50, 10}, SpinnerCase{"fol_le1", 0, 80, 50}}) {
        auto* spinner = Find<QSpinBox>(s.name);
        EXPECT_EQ(spinner->minimum(), s.minimum) << s.name;
        EXPECT_EQ(spinner->maximum(), s.maximum) << s.name;
        EXPECT_EQ(spinner->value(), s.value) << s.name;
        EXPECT_EQ(spinner->singleStep(), 1) << s.name;
    }
    // These boxes only show a spinner's value and so are read-only. Their values change through
    // the spinner arrows and the arrow keys tested at the end.
    for (const char* shown : {"ido", "DifT", "Co1a", "Co2a", "Ioa"})
        EXPECT_TRUE(Find<QLineEdit>(shown)->isReadOnly()) << shown;

    // Timer1 has a 2000 ms interval but is not started by building the window.
    auto* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_FALSE(timer->isActive());

    window.show();
    // Anal and Csere share the same 337 by 227 size, and Csere starts hidden.
    EXPECT_EQ(Find("Anal")->size(), QSize(337, 227));
    EXPECT_EQ(Find("Csere")->size(), QSize(337, 227));
    EXPECT_TRUE(Find("Csere")->isHidden());
    // The logo is held only while the Info tab shows it.
    auto* logo = Find<QLabel>("Picture1");
    EXPECT_TRUE(logo->pixmap().isNull());
    QTabBar* strip = Find<QTabWidget>("Tabla")->tabBar();
    // Clicking the tab strip takes the user's path rather than setCurrentIndex. Tab 5 is Info and
    // tab 0 Cooling: the logo pixmap matches the label's size while Info shows and is dropped on
    // leaving it.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(5).center());
    EXPECT_EQ(logo->pixmap().size(), logo->size());
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    EXPECT_TRUE(logo->pixmap().isNull());
}

// Value labels have a purple background with light text, while the extreme and spread labels use
// purple as text colour instead. autoFillBackground must be on, or the Window colour would not be
// painted behind the text.
TEST_F(FokepTest, LabelsCarryTheirDesignedColours)
{
    struct ColourCase {
        const char* name;
        QColor background;
        QColor text;
    };
    const QColor purple(64, 0, 64);
    const ColourCase cases[] = {
        {"Hof1", purple, QColor(255, 255, 128)},  {"ert3", purple, QColor(255, 255, 128)},
        {"VN12", purple, QColor(255, 255, 128)},  {"T2max", QColor(192, 255, 192), purple},
        {"Szor1", QColor(192, 255, 255), purple},
    };
    for (const ColourCase& c : cases) {
        QWidget* w = Find(c.name);
        EXPECT_TRUE(w->autoFillBackground()) << c.name;
        EXPECT_EQ(w->palette().color(QPalette::Window), c.background) << c.name;
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText), c.text) << c.name;
    }
    EXPECT_EQ(Find("Piros")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Find("Kek")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Find("Zold")->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    auto* core1 = Find<QLabel>("Core1");
    // SetValueColour is static and takes any label: true gives the alarm background and false
    // restores the purple, the same pair tested for FokepDisplay::SetColour.
    Fokep::SetValueColour(core1, true);
    EXPECT_EQ(core1->palette().color(QPalette::Window), QColor(255, 128, 128));
    Fokep::SetValueColour(core1, false);
    EXPECT_EQ(core1->palette().color(QPalette::Window), purple);
}

// On every tab, no two controls on the same surface overlap and each lies inside what holds it.
TEST_F(FokepTest, NothingOverlapsOrSticksOutOnAnyTab)
{
    window.show();
    QSet<QString> named;
    for (const ControlCase& c : kControls)
        named.insert(QString::fromLatin1(c.name));
    // Only direct children named in kControls and not hidden are compared, so unnamed helpers and
    // the hidden Csere are left out. Each must lie inside the surface, and each pair is tested
    // once for intersection.
    const auto check = [&](QWidget* surface, const QString& where) {
        QList<QWidget*> children;
        for (QWidget* child : surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (named.contains(child->objectName()) && !child->isHidden())
                children << child;
        for (int i = 0; i < children.size(); ++i) {
            EXPECT_TRUE(surface->rect().contains(children[i]->geometry()))
                << where.toStdString() << ": " << children[i]->objectName().toStdString() << " sticks out";
            for (int j = i + 1; j < children.size(); ++j)
                EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                    << where.toStdString() << ": " << children[i]->objectName().toStdString() << " overlaps "
                    << children[j]->objectName().toStdString();
        }
    };
    check(&window, "window");
    // Frame7 and Frame6 sit on the window itself, not on a tab page, so they are checked apart
    // from the frames found on each page.
    for (QGroupBox* frame : {Find<QGroupBox>("Frame7"), Find<QGroupBox>("Frame6")})
        check(frame, frame->objectName());

    auto* tabla = Find<QTabWidget>("Tabla");
    for (int tab = 0; tab < tabla->count(); ++tab) {
        // Each tab is made current first so its page is laid out as the user sees it before being
        // measured.
        tabla->setCurrentIndex(tab);
        QWidget* page = tabla->widget(tab);
        check(page, tabla->tabText(tab));
        for (QGroupBox* frame : page->findChildren<QGroupBox*>())
            check(frame, frame->objectName());
    }
}

// Group boxes and controls without a designed caption are skipped. Every remaining control must be
// at least one font line tall and as wide as its needed width.
TEST_F(FokepTest, EveryCaptionFitsItsControl)
{
    window.show();
    for (const ControlCase& c : kControls) {
        QWidget* w = Find(c.name);
        if (!w || !c.text || qobject_cast<QGroupBox*>(w))
            continue;
        QSize needed = w->sizeHint();
        // A push button only needs its caption's width plus 8 pixels rather than its full size
        // hint. For example a caption 92 pixels wide needs a button at least 100 wide.
        if (qobject_cast<QPushButton*>(w)) {
            needed = QSize(w->fontMetrics().horizontalAdvance(Caption(w)) + 8, w->fontMetrics().height());
        }
        EXPECT_LE(needed.width(), w->width()) << c.name;
        EXPECT_LE(w->fontMetrics().height(), w->height()) << c.name;
    }
}

// Nothing of a check box shows past its caption, and a rule that places a control by a box's width
// uses the width the user sees.
TEST_F(FokepTest, CheckBoxesEndWithTheirCaptionsAndTnullKeepsItsGapToHBeep)
{
    window.show();
    // A check box whose width equals its size hint ends where its caption ends, so none of it
    // shows past the text.
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        EXPECT_EQ(box->width(), box->sizeHint().width()) << box->objectName().toStdString();

    // Tab 3 is General, where HBeep and Tnull are shown.
    Find<QTabWidget>("Tabla")->setCurrentIndex(3);
    QWidget* hBeep = Find("HBeep");
    // Tnull's left is HBeep's width + 600 with HBeep at 400: 200 past HBeep's caption.
    EXPECT_NEAR(Find("Tnull")->x(), hBeep->x() + hBeep->sizeHint().width() + TwipsToPixels(200), 1);
}

// Each value label and icon must emit its own clicked signal exactly once, and the window must not
// also report a background click for it.
TEST_F(FokepTest, ClickingValueLabelsAndIconsReportsClicks)
{
    window.show();
    for (const char* name :
         {"Hof1", "Hof3", "Ertek", "ert2", "Core1", "IO", "VP5", "VN12", "Szor2", "Image2", "Image3", "Image4"}) {
        auto* label = Find<ClickableLabel>(name);
        QSignalSpy clicks(label, &ClickableLabel::clicked);
        QSignalSpy background(&window, &Fokep::backgroundClicked);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 1) << name;
        EXPECT_EQ(background.count(), 0) << name;
    }
}

TEST_F(FokepTest, OnlyAClickOnTheBareWindowIsABackgroundClick)
{
    window.show();
    QSignalSpy background(&window, &Fokep::backgroundClicked);
    QTest::mouseClick(Find("Termo2"), Qt::LeftButton); // a plain label: not the background
    QTest::mouseClick(Find("Frame7"), Qt::LeftButton);
    EXPECT_EQ(background.count(), 0);

    // Two pixels in from the window's bottom-left corner, asserted empty with childAt, is bare
    // window. Only that click counts, not clicks on a plain label or a group box.
    QPoint bare(2, window.height() - 2);
    ASSERT_EQ(window.childAt(bare), nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, bare);
    EXPECT_EQ(background.count(), 1);
}

TEST_F(FokepTest, SpinnerArrowsStepTheValue)
{
    window.show();
    auto* tabla = Find<QTabWidget>("Tabla");
    tabla->setCurrentIndex(3);
    auto* fol1 = Find<QSpinBox>("fol1");
    // The spinner is no wider than its arrows. The upper quarter hits the up arrow and the lower
    // quarter the down arrow: from 2, one up gives 3, and two downs give 1, the minimum.
    ASSERT_LE(fol1->width(), 20); // arrows only
    QTest::mouseClick(fol1, Qt::LeftButton, {}, QPoint(fol1->width() / 2, fol1->height() / 4));
    EXPECT_EQ(fol1->value(), 3);
    QTest::mouseClick(fol1, Qt::LeftButton, {}, QPoint(fol1->width() / 2, fol1->height() * 3 / 4));
    QTest::mouseClick(fol1, Qt::LeftButton, {}, QPoint(fol1->width() / 2, fol1->height() * 3 / 4));
    EXPECT_EQ(fol1->value(), 1);
}

// Widening the window by 400 pixels moves Image3 by 4 and Hatter by 100, so each control follows
// its own placement rule rather than one shift. Switching tabs away and back must not move Jelm.
TEST_F(FokepTest, WindowFollowsItsLayoutOnResizeAndTabSwitch)
{
    window.show();
    auto* image3 = Find("Image3");
    auto* hatter = Find("Hatter");
    const int image3Left = image3->x();
    const int hatterLeft = hatter->x();
    window.resize(window.width() + 400, window.height());
    EXPECT_EQ(image3->x(), image3Left + 4);
    EXPECT_EQ(hatter->x(), hatterLeft + 100);

    auto* tabla = Find<QTabWidget>("Tabla");
    tabla->setCurrentIndex(4);
    const QRect jelm = Find("Jelm")->geometry();
    tabla->setCurrentIndex(0);
    tabla->setCurrentIndex(4);
    EXPECT_EQ(Find("Jelm")->geometry(), jelm);
    // Measured on the tab control, tab strip included.
    const QPoint jelmBottom = Find("Jelm")->mapTo(tabla, QPoint(0, jelm.height()));
    // Jelm's bottom must end 100 twips above the tab control's bottom, within one pixel for
    // rounding.
    EXPECT_NEAR(jelmBottom.y(), tabla->height() - TwipsToPixels(100), 1);
}

// Tab from the tab strip walks each tab's editors in the order they are laid out, then the hand-over
// button in the overview column, and back to the tab strip.
TEST_F(FokepTest, TabWalksEveryEditorOfEachTabInLayoutOrder)
{
    // One expected chain per tab, in tab order. The Info tab has no editors, so from the strip Tab
    // goes straight to Hatter.
    const QStringList chains[] = {
        {"Csatorna", "Nev", "Oszto1", "Tip1", "HutRia", "Hnorma", "Also"},
        {"Termocsat", "Tnev", "Thriaeng", "Thria"},
        {"Co1", "Co1a", "Co2", "Co2a", "Iocs", "Ioa", "DifT", "P5v", "N5v", "P12v", "N12v"},
        {"ido", "Grap", "Riasztas", "HBeep", "Hazny", "Tnull"},
        {"Jelm", "Torles"},
        {},
    };
    window.show();
    QApplication::setActiveWindow(&window);
    QTabBar* tabs = window.Tabla()->tabBar();
    for (int tab = 0; tab < 6; ++tab) {
        window.Tabla()->setCurrentIndex(tab);
        tabs->setFocus();
        QStringList walked;
        // The walk stops once focus comes back to the strip after at least one step. It is capped
        // at 20 steps so a chain that never returns ends the test instead of hanging it.
        for (int i = 0; i < 20 && (walked.isEmpty() || QApplication::focusWidget() != tabs); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        // Every chain ends with Hatter, which sits outside the tabs, and then the tab strip
        // itself.
        const QStringList expected = chains[tab] + QStringList{QStringLiteral("Hatter"), tabs->objectName()};
        EXPECT_EQ(walked, expected) << "tab " << tab;
    }
}

// The spinners take no Tab stop; their values are stepped with the arrow keys in the boxes that
// show them, and each box is named by its caption.
TEST_F(FokepTest, ArrowKeysInAValueBoxStepItsSpinner)
{
    const struct {
        const char* box;
        const char* spinner;
        const char* spokenName;
    } cases[] = {
        {"Thria", "fol_le1", "Alarm on [°C]:"},
        {"Co1a", "Udc1", "CORE 1 nominal voltage"},
        {"Co2a", "Udc2", "CORE 2 nominal voltage"},
        {"Ioa", "Udio", "I/O nominal voltage"},
        {"DifT", "Difup", "+/ - diferencial at nominal [%]:"},
        {"ido", "fol1", "Sample rate [s]:"},
    };
    for (const auto& c : cases) {
        auto* box = Find<QLineEdit>(c.box);
        auto* spinner = Find<QSpinBox>(c.spinner);
        // Starting mid-range, for example fol1 at (1+30)/2 = 15, keeps most steps inside the
        // range. The clamp covers narrow ranges such as Difup 0..10: starting at 5, Up gives 6,
        // PageDown clamps to 0, Down stays at 0, and PageUp gives 10.
        spinner->setValue((spinner->minimum() + spinner->maximum()) / 2);
        for (const auto& [key, step] :
             {std::pair{Qt::Key_Up, 1}, {Qt::Key_PageDown, -10}, {Qt::Key_Down, -1}, {Qt::Key_PageUp, 10}}) {
            // The expected value is taken from the spinner's value just before each key, so the
            // four steps build on each other.
            const int expected = std::clamp(spinner->value() + step, spinner->minimum(), spinner->maximum());
            QTest::keyClick(box, key);
            EXPECT_EQ(spinner->value(), expected) << c.box << " key " << key;
        }
        // Each box is named after the caption the user reads beside it. For the voltage boxes this
        // is the check box caption followed by " nominal voltage".
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QString::fromUtf8(c.spokenName))
            << c.box;
    }
}

} // namespace
} // namespace zorva
