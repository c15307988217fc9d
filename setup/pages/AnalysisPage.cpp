/*
 * Builds the Analysis tab's graph, three colour-coded fan legends, a scale caption and two
 * buttons, and registers each control under its name. DesignSizes records each control's size in
 * twips under the same names. Layout then places the controls in a tab H twips high. Layout looks
 * each name up with at(), so it relies on DesignSizes having filled the Geometry first.
 */
#include "setup/pages/AnalysisPage.h"

#include <QPushButton>

#include "setup/AnalView.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LabelPaint.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

AnalysisPage::AnalysisPage(QTabWidget* tabs, NamedControls& names) : TabPage(tabs, QStringLiteral("Analysis"))
{
    Anal = names.Add<AnalView>(this, "Anal");
    Piros = names.Add<QLabel>(this, "Piros", QStringLiteral("FAN1"));
    Kek = names.Add<QLabel>(this, "Kek", QStringLiteral("FAN2"));
    Zold = names.Add<QLabel>(this, "Zold", QStringLiteral("FAN3"));
    SetTextColour(Piros, QColor(255, 0, 0));
    SetTextColour(Kek, QColor(0, 0, 255));
    SetTextColour(Zold, QColor(0, 128, 0));
    // The bold legend font is derived from Piros's font, so all three legends share its family and
    // size.
    QFont legend = Piros->font();
    legend.setBold(true);
    for (QLabel* l : {Piros, Kek, Zold})
        l->setFont(legend);
    Kek->setAlignment(Qt::AlignCenter);
    Zold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label12 = names.Caption(this, "Label12", QStringLiteral("2%/div"), Qt::AlignLeft | Qt::AlignVCenter);
    Jelm = names.Add<QPushButton>(this, "Jelm", QStringLiteral("Explain"));
    Torles = names.Add<QPushButton>(this, "Torles", QStringLiteral("Clear"));
}

void AnalysisPage::DesignSizes(Geometry& g)
{
    using namespace design;
    // The graph picture is 337 x 227 pixels.
    g["Anal"] = {0, 0, 337 * kTwipsPerPixel, 227 * kTwipsPerPixel};
    for (const char* n : {"Piros", "Kek", "Zold"})
        g[n] = {0, 0, 900, kCheck};
    g["Label12"] = {0, 0, 900, kCaption};
    g["Jelm"] = {0, 0, 1200, kButton};
    g["Torles"] = {0, 0, 1200, kButton};
}

void AnalysisPage::Layout(Geometry& g, int H)
{
    TwipRect& anal = g.at("Anal");
    TwipRect& jelm = g.at("Jelm");
    anal.left = 170;
    // The graph's bottom ends one button height plus 200 twips above H. That leaves 100 twips
    // between the graph and the button row and 100 below the buttons.
    anal.top = H - anal.height - jelm.height - 200;
    // Explain is centred on the span from x = 0 to the graph's right edge, not on the graph alone:
    // (170 + graph width - button width) / 2, rounded.
    jelm.left = Round((anal.left + anal.width - jelm.width) / 2.0);
    jelm.top = anal.Bottom() + 100;
    TwipRect& torles = g.at("Torles");
    torles.left = anal.Right() - torles.width;
    torles.top = jelm.top;
    TwipRect& label12 = g.at("Label12");
    label12.left = anal.left;
    label12.top = jelm.top;

    TwipRect& piros = g.at("Piros");
    piros.left = anal.left;
    // The legends sit 20 twips above the graph: left-aligned with it, centred by the same rule as
    // Explain, and flush with its right edge. This matches the text alignment each legend was
    // given.
    piros.top = anal.top - piros.height - 20;
    TwipRect& kek = g.at("Kek");
    kek.left = Round((anal.left + anal.width - kek.width) / 2.0);
    kek.top = piros.top;
    TwipRect& zold = g.at("Zold");
    zold.left = anal.Right() - zold.width;
    zold.top = piros.top;
}

} // namespace zorva
