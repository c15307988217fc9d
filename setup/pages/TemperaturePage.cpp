/*
 * Builds the Temperature tab's controls and registers each one under its name with NamedControls.
 * DesignSizes gives each control its size in design twips. Layout then places the controls from
 * the tab's width T and height H. Layout reads every entry with at(), so DesignSizes must have
 * filled the table first. Places inside Frame8 are reckoned from the frame's own width and height.
 */
#include "setup/pages/TemperaturePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "setup/Artwork.h"
#include "setup/UpDown.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

TemperaturePage::TemperaturePage(QTabWidget* tabs, NamedControls& names, const Geometry& design)
    : TabPage(tabs, QStringLiteral("Temperature"))
{
    Image5 = names.Add<QLabel>(this, "Image5");
    Termocsat = names.Add<QComboBox>(this, "Termocsat");
    // The combo's index 0..2 is the thermometer 1..3 that the editors show and change.
    Termocsat->addItems({QStringLiteral("Thermo1"), QStringLiteral("Thermo2"), QStringLiteral("Thermo3")});
    Label9 = names.Caption(this, "Label9", QStringLiteral("Name:"), kCaptionBefore);
    Tnev = names.Add<QLineEdit>(this, "Tnev");

    Frame8 = names.Add<QGroupBox>(this, "Frame8", QStringLiteral("Alarm:"));
    Thriaeng = names.Add<QCheckBox>(Frame8, "Thriaeng", QStringLiteral("Enabling:"));
    Label13 = names.Caption(Frame8, "Label13", QStringLiteral("Alarm on [°C]:"), kCaptionBefore);
    Thria = names.Add<QLineEdit>(Frame8, "Thria");
    fol_le1 = names.Add<UpDown>(Frame8, "fol_le1", 0, 80, 50);
    Label14 = names.Caption(Frame8, "Label14", QStringLiteral("BEEP alarm off [°C]:"), kCaptionBefore);
    // Shows the alarm-off temperature; it follows the alarm-on value and is not typed in.
    Riaki = names.Add<QLabel>(Frame8, "Riaki");
    Riaki->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Riaki->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Each text box is named by the caption before it; the spinner steps from the box showing its value.
    Label9->setBuddy(Tnev);
    Label13->setBuddy(Thria);
    fol_le1->StepFromKeysIn(Thria);
    // The icon is drawn at Image5's design size, so `design` must already hold an Image5 entry.
    Image5->setPixmap(ThermometerIcon(PixelSize(design, "Image5")));
}

// Only the widths and heights matter here; every left and top is 0 until Layout sets it.
void TemperaturePage::DesignSizes(Geometry& g)
{
    using namespace design;
    g["Image5"] = {0, 0, 480, 1200};
    g["Termocsat"] = {0, 0, 1200, 345};
    g["Label9"] = {0, 0, 600, kCaption};
    g["Tnev"] = {0, 0, 1650, kBox};
    g["Frame8"] = {0, 0, 5005, 2340};
    g["Thriaeng"] = {0, 0, 1350, kCheck};
    g["Label13"] = {0, 0, 1500, kCaption};
    g["Thria"] = {0, 0, 600, kBox};
    g["fol_le1"] = {0, 0, kSpinner, kBox};
    g["Label14"] = {0, 0, 1950, kCaption};
    g["Riaki"] = {0, 0, 600, kBox};
}

void TemperaturePage::Layout(Geometry& g, int T, int H)
{
    // The top row goes first because the frame's top is taken from Image5's bottom.
    SelectorRow(g, "Image5", "Termocsat", "Label9", "Tnev", T);

    TwipRect& frame8 = g.at("Frame8");
    // For example, with H = 4000 the frame is 1800 twips high, starting 200 twips below the
    // picture.
    frame8 = {200, g.at("Image5").Bottom() + 200, T - 550, Round(0.45 * H)};
    TwipRect& thriaeng = g.at("Thriaeng");
    thriaeng.left = 300;
    thriaeng.top = Round(0.25 * frame8.height);
    TwipRect& label13 = g.at("Label13");
    // Label13's right edge stays 1000 twips inside the frame, leaving room for Thria and the
    // spinner. With the design width of 5005 it spans 2505..4005, and Thria spans 4055..4655.
    label13.left = frame8.width - label13.width - 1000;
    label13.top = thriaeng.top;
    TwipRect& thria = g.at("Thria");
    thria.left = label13.Right() + 50;
    // The box sits a quarter of the caption's height above the caption's top.
    thria.top = Round(label13.top - label13.height / 4.0);
    TwipRect& riaki = g.at("Riaki");
    riaki.left = thria.left;
    riaki.top = Round(0.65 * frame8.height);
    TwipRect& label14 = g.at("Label14");
    // Label14 ends 50 twips before Riaki and sits a tenth of Riaki's height lower.
    label14.left = riaki.left - label14.width - 50;
    label14.top = Round(riaki.top + 0.1 * riaki.height);
    // The spinner is placed last, once Thria's place is final.
    SpinnerBeside(g, "fol_le1", "Thria");
}

} // namespace zorva
