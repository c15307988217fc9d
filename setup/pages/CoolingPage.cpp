/*
 * Builds the Cooling tab: a fan selector with an icon and a name box, divisor and pulse-type
 * option groups, and an alarm frame with nominal-speed and low-limit boxes. Each control is
 * registered under its name. DesignSizes gives each name its twip size. Layout then positions the
 * controls within a tab T by H twips.
 */
#include "setup/pages/CoolingPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "setup/Artwork.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

CoolingPage::CoolingPage(QTabWidget* tabs, NamedControls& names, const Geometry& design)
    : TabPage(tabs, QStringLiteral("Cooling"))
{
    Image1 = names.Add<QLabel>(this, "Image1");
    Csatorna = names.Add<QComboBox>(this, "Csatorna");
    Csatorna->addItems({QStringLiteral("FAN 1"), QStringLiteral("FAN 2"), QStringLiteral("FAN 3")});
    Csatorna->setToolTip(QStringLiteral("Name of canal"));
    Label1 = names.Caption(this, "Label1", QStringLiteral("Name:"), kCaptionBefore);
    Nev = names.Add<QLineEdit>(this, "Nev");

    Frame2 = names.Add<QGroupBox>(this, "Frame2", QStringLiteral("Divisor:"));
    // The button groups are not registered as named controls. They only tie the options together
    // and carry their ids.
    Oszto = new QButtonGroup(this);
    Oszto1 = names.Add<QRadioButton>(Frame2, "Oszto1", QStringLiteral("1"));
    Oszto2 = names.Add<QRadioButton>(Frame2, "Oszto2", QStringLiteral("2"));
    Oszto4 = names.Add<QRadioButton>(Frame2, "Oszto4", QStringLiteral("4"));
    Oszto8 = names.Add<QRadioButton>(Frame2, "Oszto8", QStringLiteral("8"));
    // Each option's id is the divisor itself. A handler can therefore take the chosen divisor
    // straight from the toggled id without mapping buttons to values.
    Oszto->addButton(Oszto1, 1);
    Oszto->addButton(Oszto2, 2);
    Oszto->addButton(Oszto4, 4);
    Oszto->addButton(Oszto8, 8);

    Frame1 = names.Add<QGroupBox>(this, "Frame1", QStringLiteral("Type:"));
    Tip = new QButtonGroup(this);
    Tip1 = names.Add<QRadioButton>(Frame1, "Tip1", QStringLiteral("1"));
    Tip2 = names.Add<QRadioButton>(Frame1, "Tip2", QStringLiteral("2"));
    // The pulse-type ids are likewise the pulse counts 1 and 2.
    Tip->addButton(Tip1, 1);
    Tip->addButton(Tip2, 2);
    const QString pulses = QStringLiteral("Number of pulsar/circle");
    Frame1->setToolTip(pulses);
    Tip1->setToolTip(pulses);
    Tip2->setToolTip(pulses);

    Frame5 = names.Add<QGroupBox>(this, "Frame5", QStringLiteral("Alarm/analysis"));
    HutRia = names.Add<QCheckBox>(Frame5, "HutRia", QStringLiteral("Enabling"));
    Label11 = names.Caption(Frame5, "Label11", QStringLiteral("Nominal rev [1/min]:"), kCaptionBefore);
    Hnorma = names.Add<QLineEdit>(Frame5, "Hnorma");
    Alsosz = names.Caption(Frame5, "Alsosz", QStringLiteral("Alarm limit [1/min]:"), kCaptionBefore);
    Also = names.Add<QLineEdit>(Frame5, "Also");

    // Each text box is named by the caption before it.
    Label1->setBuddy(Nev);
    Label11->setBuddy(Hnorma);
    Alsosz->setBuddy(Also);
    // The fan icon is drawn at the pixel size derived from Image1's rect in the design Geometry,
    // so that Geometry must already hold Image1.
    Image1->setPixmap(FanIcon(PixelSize(design, "Image1")));
}

void CoolingPage::DesignSizes(Geometry& g)
{
    using namespace design;
    g["Image1"] = {0, 0, 900, 1200};
    g["Csatorna"] = {0, 0, 1200, 345};
    g["Label1"] = {0, 0, 600, kCaption};
    g["Nev"] = {0, 0, 1650, kBox};
    // The options keep their design places inside their frames.
    g["Frame2"] = {0, 0, 2700, 900};
    // The options are children of their frames, so these rects are frame-relative: 600 twips apart
    // at x 200, 800, 1400 and 2000. The last ends at 2500, inside the 2700-wide frame.
    g["Oszto1"] = {200, 420, 500, kCheck};
    g["Oszto2"] = {800, 420, 500, kCheck};
    g["Oszto4"] = {1400, 420, 500, kCheck};
    g["Oszto8"] = {2000, 420, 500, kCheck};
    g["Frame1"] = {0, 0, 1800, 900};
    g["Tip1"] = {250, 420, 600, kCheck};
    g["Tip2"] = {950, 420, 600, kCheck};
    g["Frame5"] = {0, 0, 4955, 1560};
    g["HutRia"] = {0, 0, 1200, kCheck};
    g["Label11"] = {0, 0, 1950, kCaption};
    g["Hnorma"] = {0, 0, 1200, kBox};
    // Beside Also as the rules place it in the designed tab size (Frame5 4955 x 1560).
    g["Alsosz"] = {1555, 996, 1950, kCaption};
    g["Also"] = {0, 0, 1200, kBox};
}

void CoolingPage::Layout(Geometry& g, int T, int H)
{
    SelectorRow(g, "Image1", "Csatorna", "Label1", "Nev", T);

    TwipRect& frame2 = g.at("Frame2");
    frame2.left = 200;
    // Frame2 is centred vertically. Frame1 shares its top and ends 400 twips short of T; with T
    // 5600 and width 1800 its left is 3400.
    frame2.top = Round((H - frame2.height) / 2.0);
    TwipRect& frame1 = g.at("Frame1");
    frame1.left = T - 400 - frame1.width;
    frame1.top = frame2.top;

    TwipRect& frame5 = g.at("Frame5");
    // Frame5 spans from 65% of H for 30% of H and is T - 600 wide. With H 4000 it starts at 2600
    // and is 1200 tall, which puts HutRia at 360 and Also at 720 inside it.
    frame5 = {200, Round(0.65 * H), T - 600, Round(0.3 * H)};
    TwipRect& hutRia = g.at("HutRia");
    hutRia.left = 200;
    hutRia.top = Round(0.3 * frame5.height);
    TwipRect& hnorma = g.at("Hnorma");
    hnorma.left = frame5.width - 200 - hnorma.width;
    // Hnorma rises by a sixth of its height. With HutRia at 360 and height 330 its top is 305, and
    // Label11 then sits at 305 + 240 / 4 = 365, ending 50 twips before Hnorma.
    hnorma.top = Round(hutRia.top - hnorma.height / 6.0);
    TwipRect& label11 = g.at("Label11");
    label11.left = hnorma.left - label11.width - 50;
    label11.top = Round(hnorma.top + label11.height / 4.0);
    TwipRect& also = g.at("Also");
    also.left = hnorma.left;
    // Alsosz is not placed here, so it keeps its design rect.
    also.top = Round(0.6 * frame5.height);
}

} // namespace zorva
