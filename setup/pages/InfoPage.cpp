/*
 * Builds the Info tab's logo label and a hidden label naming the reading sources, and gives the
 * logo its design size and its place in the tab control.
 */
#include "setup/pages/InfoPage.h"

#include "setup/Artwork.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {

InfoPage::InfoPage(QTabWidget* tabs, NamedControls& names, const Geometry& design)
    : TabPage(tabs, QStringLiteral("Info"))
{
    Picture1 = names.Add<QLabel>(this, "Picture1");
    ShowPictureWhileVisible(Picture1, PixelSize(design, "Picture1"), ZorvaLogo);
    Sources = names.Add<QLabel>(this, "Sources");
    Sources->hide();
}

void InfoPage::ShowSources(const QString& chips)
{
    Sources->setText(QStringLiteral("Readings from: ") + chips);
    // An empty chip list hides the label, so the prefix never shows on its own.
    Sources->setVisible(!chips.isEmpty());
    Sources->adjustSize();
    Sources->move(8, 8);
}

void InfoPage::DesignSizes(Geometry& g) { g["Picture1"] = {0, 0, 4500, 4200}; }

void InfoPage::Layout(Geometry& g, int T, int H)
{
    TwipRect& picture = g.at("Picture1");
    // Example: T=9000 and a 4500-wide logo give left 2250 - 80 = 2170.
    picture.left = Round((T - picture.width) / 2.0 - 80);
    picture.top = Round((H - picture.height) / 2.0 + 220);
}

} // namespace zorva
