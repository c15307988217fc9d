/*
 * Builds the General tab: a read-only period box stepped by an UpDown spinner, two framed Enabling
 * switches, the chip's two beep boxes and the extremes-clear button. Each control is registered
 * under its name. DesignSizes gives each name its twip size. Layout then stacks the period row,
 * the two frames and the beep row down a tab T by H twips.
 */
#include "setup/pages/GeneralPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "setup/UpDown.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

GeneralPage::GeneralPage(QTabWidget* tabs, NamedControls& names) : TabPage(tabs, QStringLiteral("General"))
{
    Label10 = names.Caption(this, "Label10", QStringLiteral("Sample rate [s]:"), kCaptionBefore);
    // The box starts showing the spinner's initial 2. Being read-only, it changes only as the
    // spinner's value changes.
    ido = names.Add<QLineEdit>(this, "ido", QStringLiteral(" 2"));
    ido->setReadOnly(true);
    // The spinner runs from 1 to 30 seconds and starts at 2.
    fol1 = names.Add<UpDown>(this, "fol1", 1, 30, 2);

    Frame3 = names.Add<QGroupBox>(this, "Frame3", QStringLiteral("Graphics analysis:"));
    Grap = names.Add<QCheckBox>(Frame3, "Grap", QStringLiteral("Enabling"));
    Grap->setToolTip(QStringLiteral("Bearing analysis"));
    Frame4 = names.Add<QGroupBox>(this, "Frame4", QStringLiteral("Accidental alarm"));
    Riasztas = names.Add<QCheckBox>(Frame4, "Riasztas", QStringLiteral("Enabling"));

    HBeep = names.Add<QCheckBox>(this, "HBeep", QStringLiteral("Hardware BEEP"));
    Hazny = names.Add<QCheckBox>(this, "Hazny", QStringLiteral("Casse open beep"));
    Tnull = names.Add<QPushButton>(this, "Tnull", QStringLiteral("Min/Max Clear"));
    Tnull->setToolTip(QStringLiteral("Temperature min/max clear"));

    // The caption names the period box, whose spinner steps from it.
    Label10->setBuddy(ido);
    fol1->StepFromKeysIn(ido);
}

void GeneralPage::DesignSizes(Geometry& g)
{
    using namespace design;
    g["Label10"] = {0, 0, 1500, kCaption};
    g["ido"] = {0, 0, 600, kBox};
    g["fol1"] = {0, 0, kSpinner, kBox};
    g["Frame3"] = {0, 0, 5055, 1300};
    g["Grap"] = {0, 0, 1200, kCheck};
    g["Frame4"] = {0, 0, 5055, 1300};
    g["Riasztas"] = {0, 0, 1200, kCheck};
    g["HBeep"] = {0, 0, 2100, kCheck};
    g["Hazny"] = {0, 0, 2100, kCheck};
    g["Tnull"] = {0, 0, 1800, kButton};
}

void GeneralPage::Layout(Geometry& g, int T, int H)
{
    TwipRect& label10 = g.at("Label10");
    label10.left = 200;
    label10.top = 800;
    TwipRect& ido = g.at("ido");
    ido.left = label10.Right() + 50;
    // ido starts 50 twips after the caption, at 200 + 1500 + 50 = 1750. It rises by a fifth of its
    // height, 330 / 5 = 66, to a top of 734.
    ido.top = Round(label10.top - ido.height / 5.0);
    SpinnerBeside(g, "fol1", "ido");

    TwipRect& frame3 = g.at("Frame3");
    // Both frames are T - 500 wide and a quarter of H tall, each 100 twips below what precedes it.
    // With H 4000 each is 1000 tall.
    frame3 = {200, ido.Bottom() + 100, T - 500, Round(0.25 * H)};
    TwipRect& grap = g.at("Grap");
    grap.left = 200;
    // Grap is centred vertically in Frame3. Riasztas copies that top, which centres it too because
    // both frames have the same height.
    grap.top = Round((frame3.height - grap.height) / 2.0);
    TwipRect& frame4 = g.at("Frame4");
    frame4 = {200, frame3.Bottom() + 100, T - 500, Round(0.25 * H)};
    TwipRect& riasztas = g.at("Riasztas");
    riasztas.left = 200;
    riasztas.top = grap.top;

    TwipRect& hBeep = g.at("HBeep");
    hBeep.left = 400;
    // The beep boxes sit at 82% and 90% of H, with the button at 86% between them. H 4000 gives
    // tops 3280, 3600 and 3440.
    hBeep.top = Round(0.82 * H);
    TwipRect& hazny = g.at("Hazny");
    hazny.left = 400;
    hazny.top = Round(0.9 * H);
    TwipRect& tnull = g.at("Tnull");
    // Tnull starts at HBeep's width plus 600, i.e. 2700, which is 200 twips past HBeep's right
    // edge at 400 + 2100.
    tnull.left = hBeep.width + 600;
    tnull.top = Round(0.86 * H);
}

} // namespace zorva
