/*
 * Builds the window's left column of readings and lays it out in twips. The constructor makes
 * every icon, label, frame and the button through NamedControls, so each is kept by name.
 * DesignSizes fills in the widths and heights, and Layout then fills in the positions from top to
 * bottom. Each group's top comes from the bottom of the icon above it, so the groups must be
 * placed in that order.
 */
#include "setup/pages/OverviewColumn.h"

#include <string>
#include <string_view>

#include <QGroupBox>
#include <QPushButton>

#include "monitor/MonitorDisplay.h"
#include "setup/Artwork.h"
#include "setup/ClickableLabel.h"
#include "setup/pages/DesignSizes.h"
#include "setup/pages/LabelPaint.h"
#include "setup/pages/LayoutRules.h"

namespace zorva {
namespace {

const QColor kValueText(255, 255, 128);
const QColor kExtremeBackground(192, 255, 192);
const QColor kSpreadBackground(192, 255, 255);

// Value labels are clickable, bold and centred, with pale yellow text on the shared normal colour;
// the given text shows until something else sets it.
ClickableLabel* AddValueLabel(QWidget* window, NamedControls& names, const char* name, const QString& text)
{
    ClickableLabel* label = names.Add<ClickableLabel>(window, name, text);
    label->setFont(ValueFont());
    label->setAlignment(Qt::AlignCenter);
    PaintLabel(label, kNormalColour, kValueText);
    return label;
}

// Name labels beside an icon: the first at its top, the second centred on it, the third with its
// bottom on the icon's bottom.
void NamesBeside(Geometry& g, const TwipRect& icon, std::string_view first, std::string_view second,
                 std::string_view third)
{
    TwipRect& a = g.at(std::string(first));
    TwipRect& b = g.at(std::string(second));
    TwipRect& c = g.at(std::string(third));
    a.left = icon.Right() + 50;
    a.top = icon.top;
    b.left = a.left;
    CentreOn(b, icon);
    c.left = a.left;
    // The third label's bottom lines up with the icon's bottom: an icon at 200 and 1200 high puts
    // it at 1400 minus its height.
    c.top = icon.Bottom() - c.height;
}

// A value label right of its name label + 50, at its top.
void ValueBeside(Geometry& g, std::string_view value, std::string_view name)
{
    const TwipRect& n = g.at(std::string(name));
    TwipRect& v = g.at(std::string(value));
    v.left = n.Right() + 50;
    v.top = n.top;
}

// A name label 50 left of its value, its bottom on the value's bottom.
void LabelLeftOf(Geometry& g, std::string_view label, std::string_view value)
{
    const TwipRect& v = g.at(std::string(value));
    TwipRect& l = g.at(std::string(label));
    // Example: a value at left 3000 and a 600-wide label put the label at 2350.
    l.left = v.left - l.width - 50;
    l.top = v.Bottom() - l.height;
}

} // namespace

OverviewColumn::OverviewColumn(QWidget* window, NamedControls& names, const Geometry& design)
{
    // Thermometer and fan names are left-aligned and vertically centred, unlike the voltage
    // captions, which use kCaptionBefore.
    constexpr Qt::Alignment kName = Qt::AlignLeft | Qt::AlignVCenter;

    Image4 = names.Add<ClickableLabel>(window, "Image4");
    Termo1 = names.Caption(window, "Termo1", QStringLiteral("Thermo1:"), kName);
    Termo2 = names.Caption(window, "Termo2", QStringLiteral("Thermo2:"), kName);
    Termo3 = names.Caption(window, "Termo3", QStringLiteral("Thermo3:"), kName);
    Hof1 = AddValueLabel(window, names, "Hof1", QStringLiteral("Thermo"));
    Hof2 = AddValueLabel(window, names, "Hof2", QStringLiteral("Thermo"));
    Hof3 = AddValueLabel(window, names, "Hof3", QStringLiteral("Thermo"));
    Frame7 = names.Add<QGroupBox>(window, "Frame7", QStringLiteral("Min/Max"));
    Frame7->setToolTip(QStringLiteral("Szélsőséges értékek"));
    // Pointer and name tables let one loop make all six extremes; even indices are the min labels
    // and odd ones the max labels.
    QLabel** extremes[] = {&T1min, &T1max, &T2min, &T2max, &T3min, &T3max};
    const char* extremeNames[] = {"T1min", "T1max", "T2min", "T2max", "T3min", "T3max"};
    for (int i = 0; i < 6; ++i) {
        const QString text = i % 2 ? QStringLiteral("max") : QStringLiteral("min");
        // The label is parented to Frame7, so its rectangle is measured from the frame's corner;
        // this is why Layout sets the tops as fractions of the frame height.
        QLabel* label = names.Add<QLabel>(Frame7, extremeNames[i], text);
        label->setToolTip(QStringLiteral("Extreme"));
        label->setAlignment(Qt::AlignCenter);
        PaintLabel(label, kExtremeBackground, kNormalColour);
        *extremes[i] = label;
    }

    Image3 = names.Add<ClickableLabel>(window, "Image3");
    F1 = names.Caption(window, "F1", QStringLiteral("FAN1:"), kName);
    F2 = names.Caption(window, "F2", QStringLiteral("FAN2:"), kName);
    F3 = names.Caption(window, "F3", QStringLiteral("FAN3:"), kName);
    Ertek = AddValueLabel(window, names, "Ertek", QStringLiteral("Fan1"));
    ert2 = AddValueLabel(window, names, "ert2", QStringLiteral("Fan2"));
    ert3 = AddValueLabel(window, names, "ert3", QStringLiteral("Fan3"));
    Frame6 = names.Add<QGroupBox>(window, "Frame6", QStringLiteral("Max spread:"));
    ClickableLabel** spreads[] = {&Szor1, &Szor2, &Szor3};
    const char* spreadNames[] = {"Szor1", "Szor2", "Szor3"};
    for (int i = 0; i < 3; ++i) {
        // Spread labels start with kNoSpreadText and, as children of Frame6, are placed relative
        // to that frame.
        ClickableLabel* label = names.Add<ClickableLabel>(Frame6, spreadNames[i], kNoSpreadText);
        label->setToolTip(QStringLiteral("Divergence the nominal in %"));
        label->setAlignment(Qt::AlignCenter);
        PaintLabel(label, kSpreadBackground, kNormalColour);
        *spreads[i] = label;
    }

    Image2 = names.Add<ClickableLabel>(window, "Image2");
    Label2 = names.Caption(window, "Label2", QStringLiteral("Core1:"), kCaptionBefore);
    Label3 = names.Caption(window, "Label3", QStringLiteral("Core2:"), kCaptionBefore);
    Label4 = names.Caption(window, "Label4", QStringLiteral("I/O:"), kCaptionBefore);
    Core1 = AddValueLabel(window, names, "Core1", QStringLiteral("Core1"));
    Core2 = AddValueLabel(window, names, "Core2", QStringLiteral("Core2"));
    IO = AddValueLabel(window, names, "IO", QStringLiteral("I/O"));
    Label5 = names.Caption(window, "Label5", QStringLiteral("+5V:"), kCaptionBefore);
    Label6 = names.Caption(window, "Label6", QStringLiteral("-5V:"), kCaptionBefore);
    Label7 = names.Caption(window, "Label7", QStringLiteral("+12V:"), kCaptionBefore);
    Label8 = names.Caption(window, "Label8", QStringLiteral("-12V:"), kCaptionBefore);
    VP5 = AddValueLabel(window, names, "VP5", QStringLiteral("+5V"));
    VN5 = AddValueLabel(window, names, "VN5", QStringLiteral("-5V"));
    VP12 = AddValueLabel(window, names, "VP12", QStringLiteral("+12V"));
    VN12 = AddValueLabel(window, names, "VN12", QStringLiteral("-12V"));
    // Only the four rail values get this tooltip; the core and I/O values have none.
    for (QLabel* rail : {VP5, VN5, VP12, VN12})
        rail->setToolTip(QStringLiteral("Topical"));

    Hatter = names.Add<QPushButton>(window, "Hatter", QStringLiteral("Shadow monitor"));
    Hatter->setToolTip(QStringLiteral("Start of background monitor "));

    // Icons are drawn at their design size in pixels, so the design geometry must already hold
    // Image4, Image3 and Image2 when the constructor runs.
    Image4->setPixmap(ThermometerIcon(PixelSize(design, "Image4")));
    Image3->setPixmap(FanIcon(PixelSize(design, "Image3")));
    Image2->setPixmap(VoltageIcon(PixelSize(design, "Image2")));
}

void OverviewColumn::DesignSizes(Geometry& g)
{
    using namespace design;
    constexpr int kValue = 1350;   // temperature and fan values
    constexpr int kVoltage = 1050; // core and I/O voltages
    constexpr int kRail = 1125;    // +5 V ... -12 V
    constexpr int kExtreme = 780;
    constexpr int kInfoFrame = 1950; // Frame7 and Frame6

    // Positions here matter only for the extremes and spread labels' left edges.
    g["Image4"] = {0, 0, 480, 1200};
    for (const char* n : {"Termo1", "Termo2", "Termo3"})
        g[n] = {0, 0, 1260, kRow};
    for (const char* n : {"Hof1", "Hof2", "Hof3"})
        g[n] = {0, 0, kValue, kRow};
    g["Frame7"] = {0, 0, kInfoFrame, 1600};
    // The min column starts 150 into Frame7 and the max column starts at 1020; at 780 wide the max
    // column ends at 1800, inside the 1950 frame.
    for (const char* n : {"T1min", "T2min", "T3min"})
        g[n] = {150, 0, kExtreme, kRow};
    for (const char* n : {"T1max", "T2max", "T3max"})
        g[n] = {1020, 0, kExtreme, kRow};
    g["Image3"] = {0, 0, 900, 1200};
    for (const char* n : {"F1", "F2", "F3"})
        g[n] = {0, 0, 1050, kRow};
    for (const char* n : {"Ertek", "ert2", "ert3"})
        g[n] = {0, 0, kValue, kRow};
    g["Frame6"] = {0, 0, kInfoFrame, 1500};
    // Spread labels run from 450 to 1500 inside the 1950-wide Frame6.
    for (const char* n : {"Szor1", "Szor2", "Szor3"})
        g[n] = {450, 0, 1050, kRow};
    g["Image2"] = {0, 0, 900, 1440};
    // clang-format off
    for (const char* n : {"Label2", "Label3", "Label4"}) g[n] = {0, 0, 1200, kCaption};
    for (const char* n : {"Core1", "Core2", "IO"}) g[n] = {0, 0, kVoltage, kRow};
    for (const char* n : {"Label5", "Label6", "Label7", "Label8"}) g[n] = {0, 0, 600, kCaption};
    for (const char* n : {"VP5", "VN5", "VP12", "VN12"}) g[n] = {0, 0, kRail, kRow};
    // clang-format on
    g["Hatter"] = {0, 0, 1800, 450};
}

void OverviewColumn::Layout(Geometry& g, int W)
{
    // Example: W=12000 gives a margin of 120 twips.
    const int margin = Round(0.01 * W);
    const TwipRect& image2Size = g.at("Image2");

    // 1. Temperatures.
    TwipRect& image4 = g.at("Image4");
    image4.top = 200;
    // The thermometer is centred in a strip as wide as the voltage icon. Widths 900 and 480 put it
    // 210 right of the margin, where the fan and voltage icons start.
    image4.left = Round(margin + (image2Size.width - image4.width) / 2.0);
    NamesBeside(g, image4, "Termo1", "Termo2", "Termo3");
    ValueBeside(g, "Hof1", "Termo1");
    ValueBeside(g, "Hof2", "Termo2");
    ValueBeside(g, "Hof3", "Termo3");
    TwipRect& frame7 = g.at("Frame7");
    frame7.left = g.at("Hof1").Right() + 100;
    frame7.top = image4.top - 200;
    // The frame reaches 200 above and 200 below the icon, so a 1200-high icon gives 1600, the
    // frame's design height.
    frame7.height = image4.height + 400;
    const double extremeRows[] = {0.16, 0.44, 0.72};
    const char* lowest[] = {"T1min", "T2min", "T3min"};
    const char* highest[] = {"T1max", "T2max", "T3max"};
    for (int i = 0; i < 3; ++i) {
        // Example: a frame height of 1600 puts the rows at 256, 704 and 1152 from the frame's top.
        const int top = Round(extremeRows[i] * frame7.height);
        g.at(lowest[i]).top = top;
        g.at(highest[i]).top = top;
    }

    // 2. Fans.
    TwipRect& image3 = g.at("Image3");
    image3.left = margin;
    // The fan group hangs from the thermometer icon's bottom, so image4 must be placed first.
    image3.top = image4.Bottom() + 400;
    NamesBeside(g, image3, "F1", "F2", "F3");
    ValueBeside(g, "Ertek", "F1");
    ValueBeside(g, "ert2", "F2");
    ValueBeside(g, "ert3", "F3");
    TwipRect& frame6 = g.at("Frame6");
    frame6.left = g.at("Ertek").Right() + 100;
    frame6.top = image3.top - 200;
    // An icon 1200 high gives a 1500-high frame and spread tops of 225, 645 and 1095.
    frame6.height = image3.height + 300;
    g.at("Szor1").top = Round(0.15 * frame6.height);
    g.at("Szor2").top = Round(0.43 * frame6.height);
    g.at("Szor3").top = Round(0.73 * frame6.height);

    // 3. Voltages.
    TwipRect& image2 = g.at("Image2");
    image2.left = margin;
    image2.top = image3.Bottom() + 300;
    TwipRect& core1 = g.at("Core1");
    // Core values end 50 short of the fan values' right edge.
    core1.left = g.at("Ertek").Right() - 50 - core1.width;
    core1.top = image2.top;
    TwipRect& core2 = g.at("Core2");
    core2.left = core1.left;
    CentreOn(core2, image2);
    TwipRect& io = g.at("IO");
    io.left = core1.left;
    io.top = image2.Bottom() - io.height;
    TwipRect& label2 = g.at("Label2");
    label2.left = core1.left - label2.width - 50;
    // The caption's top sits a quarter of its own height below the value's top.
    label2.top = Round(core1.top + label2.height / 4.0);
    TwipRect& label3 = g.at("Label3");
    label3.left = label2.left;
    CentreOn(label3, image2);
    TwipRect& label4 = g.at("Label4");
    label4.left = io.left - label4.width - 50;
    // The caption's bottom sits a quarter of its height above the icon's bottom.
    label4.top = Round(image2.Bottom() - 1.25 * label4.height);

    TwipRect& vp5 = g.at("VP5");
    // The rail values end on Frame6's right edge.
    vp5.left = frame6.Right() - vp5.width;
    vp5.top = image2.top;
    const char* rails[] = {"VN5", "VP12", "VN12"};
    for (int i = 0; i < 3; ++i) {
        TwipRect& rail = g.at(rails[i]);
        rail.left = vp5.left;
        // The rails split the icon's height into quarters: with a height of 1440 the tops fall 0,
        // 360, 720 and 1080 below the icon's top.
        rail.top = Round(image2.top + (i + 1) * image2.height / 4.0);
    }
    LabelLeftOf(g, "Label5", "VP5");
    LabelLeftOf(g, "Label6", "VN5");
    LabelLeftOf(g, "Label7", "VP12");
    LabelLeftOf(g, "Label8", "VN12");

    // 4. The hand-over button, centred on a quarter of the width.
    TwipRect& hatter = g.at("Hatter");
    // Example: W=12000 and a width of 1800 give left 2100.
    hatter.left = Round(0.25 * W - hatter.width / 2.0);
    hatter.top = image2.Bottom() + 100;
}

} // namespace zorva
