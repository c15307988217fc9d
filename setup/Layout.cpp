#include "setup/Layout.h"

#include "setup/pages/AnalysisPage.h"
#include "setup/pages/CoolingPage.h"
#include "setup/pages/GeneralPage.h"
#include "setup/pages/InfoPage.h"
#include "setup/pages/OverviewColumn.h"
#include "setup/pages/PowerPage.h"
#include "setup/pages/TemperaturePage.h"

namespace zorva {

Geometry DesignGeometry()
{
    // Positions here matter only for the controls no rule moves (the options inside their frames,
    // the left of the extremes and spread labels, Alsosz, Csere); every other position is set by
    // LayoutWindow and LayoutTab.
    Geometry g;
    OverviewColumn::DesignSizes(g);
    g["Tabla"] = {0, 0, 5555, 5200};
    g["Csere"] = {0, 0, 5055, 3405};
    CoolingPage::DesignSizes(g);
    TemperaturePage::DesignSizes(g);
    PowerPage::DesignSizes(g);
    GeneralPage::DesignSizes(g);
    AnalysisPage::DesignSizes(g);
    InfoPage::DesignSizes(g);
    return g;
}

void LayoutWindow(Geometry& g, int W)
{
    OverviewColumn::Layout(g, W);
    // The tab control follows the graph and the logo, not the window.
    g.at("Tabla") = {g.at("Frame7").Right() + 50, 100, g.at("Anal").width + 500, g.at("Picture1").height + 1000};
}

void LayoutTab(Geometry& g, int index, int T, int H)
{
    switch (index) {
    case 0: CoolingPage::Layout(g, T, H); break;
    case 1: TemperaturePage::Layout(g, T, H); break;
    case 2: PowerPage::Layout(g, T, H); break;
    case 3: GeneralPage::Layout(g, T, H); break;
    case 4: AnalysisPage::Layout(g, H); break;
    default: break; // the Info tab keeps its logo where start-up put it
    }
}

TwipSize InitialWindowSize(const Geometry& g)
{
    const int width = g.at("Label2").width + g.at("Image2").width + g.at("ert3").width + g.at("Frame7").width +
                      g.at("Anal").width + 1000;
    const int height = g.at("Image4").height + 200 + 300 + g.at("Image3").height + 300 + g.at("Image2").height +
                       g.at("Hatter").height + 700;
    return {width, height};
}

void CentrePicture1(Geometry& g)
{
    const TwipRect& tabla = g.at("Tabla");
    InfoPage::Layout(g, tabla.width, tabla.height);
}

} // namespace zorva
