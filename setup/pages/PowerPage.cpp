/*
 * Builds the Power tab's controls and computes their design sizes and positions in twips. The
 * nominal rows sit inside Frame9 and the four rail boxes inside Frame10, so their rectangles are
 * measured from those frames. The tolerance caption, box and spinner sit on the page itself. The
 * constructor also gathers the alarm boxes and the nominal rows into the arrays that PowerEditors
 * looks up by channel.
 */
#include "setup/pages/PowerPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "setup/Artwork.h"
#include "setup/UpDown.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

PowerPage::PowerPage(QTabWidget* tabs, NamedControls& names, const Geometry& design)
    : TabPage(tabs, QStringLiteral("Power"))
{
    Image6 = names.Add<QLabel>(this, "Image6");
    Frame9 = names.Add<QGroupBox>(this, "Frame9", QStringLiteral("Nominal voltage"));
    Co1 = names.Add<QCheckBox>(Frame9, "Co1", QStringLiteral("CORE 1"));
    Co2 = names.Add<QCheckBox>(Frame9, "Co2", QStringLiteral("CORE 2"));
    Iocs = names.Add<QCheckBox>(Frame9, "Iocs", QStringLiteral("I/O"));
    Co1a = names.Add<QLineEdit>(Frame9, "Co1a", QStringLiteral("1.0"));
    Co2a = names.Add<QLineEdit>(Frame9, "Co2a", QStringLiteral("1.0"));
    Ioa = names.Add<QLineEdit>(Frame9, "Ioa", QStringLiteral("1.0"));
    Udc1 = names.Add<UpDown>(Frame9, "Udc1", 10, 40, 10);
    Udc2 = names.Add<UpDown>(Frame9, "Udc2", 10, 40, 10);
    // The I/O spinner's second bound is 50, where the core spinners have 40.
    Udio = names.Add<UpDown>(Frame9, "Udio", 10, 50, 10);

    Label18 = names.Caption(this, "Label18", QStringLiteral("+/ - diferencial at nominal [%]:"), kCaptionBefore);
    DifT = names.Add<QLineEdit>(this, "DifT", QStringLiteral(" 0"));
    Difup = names.Add<UpDown>(this, "Difup", 0, 10, 0);

    Frame10 = names.Add<QGroupBox>(this, "Frame10", QStringLiteral("Alarming:"));
    P5v = names.Add<QCheckBox>(Frame10, "P5v", QStringLiteral("+5 V"));
    N5v = names.Add<QCheckBox>(Frame10, "N5v", QStringLiteral("-5 V"));
    P12v = names.Add<QCheckBox>(Frame10, "P12v", QStringLiteral("+12 V"));
    N12v = names.Add<QCheckBox>(Frame10, "N12v", QStringLiteral("-12 V"));
    // The spinners alone change these values.
    for (QLineEdit* shown : {Co1a, Co2a, Ioa, DifT})
        shown->setReadOnly(true);
    // Tab goes along the rows: each switch, then its voltage.
    setTabOrder(Co1, Co1a);
    setTabOrder(Co1a, Co2);
    setTabOrder(Co2, Co2a);
    setTabOrder(Co2a, Iocs);
    setTabOrder(Iocs, Ioa);
    Co1a->setAccessibleName(QStringLiteral("CORE 1 nominal voltage"));
    Co2a->setAccessibleName(QStringLiteral("CORE 2 nominal voltage"));
    Ioa->setAccessibleName(QStringLiteral("I/O nominal voltage"));

    // The caption names the tolerance box; each spinner steps from the box showing its value.
    Label18->setBuddy(DifT);
    Udc1->StepFromKeysIn(Co1a);
    Udc2->StepFromKeysIn(Co2a);
    Udio->StepFromKeysIn(Ioa);
    Difup->StepFromKeysIn(DifT);
    Image6->setPixmap(VoltageIcon(PixelSize(design, "Image6")));

    // PowerEditors indexes this array with Index(channel), so this order ties each box to its
    // channel.
    alarmBoxes_ = {Co1, Co2, Iocs, P5v, P12v, N12v, N5v};
    // Spinner and NominalBox use the same Index on this array, so a row's position decides its
    // channel.
    nominalRows_ = {NominalVoltageRow{Co1, Co1a, Udc1}, {Co2, Co2a, Udc2}, {Iocs, Ioa, Udio}};
}

void PowerPage::DesignSizes(Geometry& g)
{
    using namespace design;
    g["Image6"] = {0, 0, 900, 1440};
    g["Frame9"] = {0, 0, 4055, 1540};
    for (const char* n : {"Co1", "Co2", "Iocs"})
        g[n] = {0, 0, 1200, kCheck};
    for (const char* n : {"Co1a", "Co2a", "Ioa"})
        g[n] = {0, 0, 600, kBox};
    for (const char* n : {"Udc1", "Udc2", "Udio"})
        g[n] = {0, 0, kSpinner, kBox};
    g["Label18"] = {0, 0, 3150, kCaption};
    g["DifT"] = {0, 0, 600, kBox};
    g["Difup"] = {0, 0, kSpinner, kBox};
    g["Frame10"] = {0, 0, 5005, 1300};
    for (const char* n : {"P5v", "N5v", "P12v", "N12v"})
        g[n] = {0, 0, 990, kCheck};
}

void PowerPage::Layout(Geometry& g, int T, int H)
{
    TwipRect& image6 = g.at("Image6");
    image6.left = 200;
    image6.top = 700;
    TwipRect& frame9 = g.at("Frame9");
    // Example: T=9000 and a 900-wide icon at 200 give a frame at left 1150 and top 600, 7500 wide
    // and 1540 high.
    frame9 = {image6.Right() + 50, image6.top - 100, T - image6.width - 600, image6.height + 100};
    const char* boxes[] = {"Co1", "Co2", "Iocs"};
    const char* values[] = {"Co1a", "Co2a", "Ioa"};
    const char* spinners[] = {"Udc1", "Udc2", "Udio"};
    const double tops[] = {0.18, 0.45, 0.72};
    for (int i = 0; i < 3; ++i) {
        TwipRect& box = g.at(boxes[i]);
        box.left = 500;
        // A frame 1540 high gives row tops of 277, 693 and 1109.
        box.top = Round(tops[i] * frame9.height);
        TwipRect& value = g.at(values[i]);
        // The value box starts 1000 from the frame's right edge, so a 600-wide box leaves 400 for
        // its spinner.
        value.left = frame9.width - 1000;
        value.top = box.top;
        // SpinnerBeside reads the value box's final rectangle, so it must come after the value box
        // is placed.
        SpinnerBeside(g, spinners[i], values[i]);
    }

    TwipRect& label18 = g.at("Label18");
    // Example: T=9000 and a 3150-wide caption give left 1225; H=6000 gives top 3200.
    label18.left = Round(T / 3.0 - label18.width / 2.0 - 200);
    label18.top = Round(H / 2.0 + 200);
    TwipRect& difT = g.at("DifT");
    difT.left = label18.Right() + 50;
    // The caption ends up a quarter of its height lower than the box, the same relation
    // SelectorRow uses.
    difT.top = Round(label18.top - label18.height / 4.0);
    SpinnerBeside(g, "Difup", "DifT");

    TwipRect& frame10 = g.at("Frame10");
    // Example: T=9000 and H=6000 give a frame at 200, 3900, 8450 wide and 1500 high.
    frame10 = {200, Round(0.65 * H), T - 550, Round(0.25 * H)};
    TwipRect& p5v = g.at("P5v");
    p5v.left = 500;
    // In a 1500-high frame the two rows start at 375 and 975.
    p5v.top = Round(0.25 * frame10.height);
    TwipRect& n5v = g.at("N5v");
    n5v.left = 500;
    n5v.top = Round(0.65 * frame10.height);
    TwipRect& p12v = g.at("P12v");
    // The +12 and -12 boxes start 1000 from the frame's right edge, like the value boxes in
    // Frame9.
    p12v.left = frame10.width - 1000;
    p12v.top = p5v.top;
    TwipRect& n12v = g.at("N12v");
    n12v.left = p12v.left;
    n12v.top = n5v.top;
}

} // namespace zorva
