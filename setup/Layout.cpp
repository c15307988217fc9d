#include "setup/Layout.h"

#include <cmath>
#include <string_view>

namespace zorva {
namespace {

int Round(double twips) { return static_cast<int>(std::lround(twips)); }

// Puts c's vertical middle on the vertical middle of x.
void CentreOn(TwipRect& c, const TwipRect& x) { c.top = Round(x.top + (x.height - c.height) / 2.0); }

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
    l.left = v.left - l.width - 50;
    l.top = v.Bottom() - l.height;
}

// A spinner shows only its arrows, so it sits against the right edge of the box that shows its value.
void SpinnerBeside(Geometry& g, std::string_view spinner, std::string_view buddy)
{
    const TwipRect& b = g.at(std::string(buddy));
    TwipRect& s = g.at(std::string(spinner));
    s.left = b.Right();
    s.top = b.top;
    s.height = b.height;
}

// The selector row of the Cooling and Temperature tabs: the list beside the icon, the name box
// ending 550 from the tab's right edge with its label before it.
void SelectorRow(Geometry& g, std::string_view icon, std::string_view list, std::string_view label,
                 std::string_view box, int T)
{
    TwipRect& i = g.at(std::string(icon));
    TwipRect& c = g.at(std::string(list));
    TwipRect& l = g.at(std::string(label));
    TwipRect& n = g.at(std::string(box));
    i.left = 200;
    i.top = 700;
    c.left = i.Right() + 200;
    CentreOn(c, i);
    l.left = T - 600 - l.width - n.width;
    l.top = Round(c.top + l.height / 4.0);
    n.left = l.Right() + 50;
    n.top = c.top;
}

void LayoutCooling(Geometry& g, int T, int H)
{
    SelectorRow(g, "Image1", "Csatorna", "Label1", "Nev", T);

    TwipRect& frame2 = g.at("Frame2");
    frame2.left = 200;
    frame2.top = Round((H - frame2.height) / 2.0);
    TwipRect& frame1 = g.at("Frame1");
    frame1.left = T - 400 - frame1.width;
    frame1.top = frame2.top;

    TwipRect& frame5 = g.at("Frame5");
    frame5 = {200, Round(0.65 * H), T - 600, Round(0.3 * H)};
    TwipRect& hutRia = g.at("HutRia");
    hutRia.left = 200;
    hutRia.top = Round(0.3 * frame5.height);
    TwipRect& hnorma = g.at("Hnorma");
    hnorma.left = frame5.width - 200 - hnorma.width;
    hnorma.top = Round(hutRia.top - hnorma.height / 6.0);
    TwipRect& label11 = g.at("Label11");
    label11.left = hnorma.left - label11.width - 50;
    label11.top = Round(hnorma.top + label11.height / 4.0);
    TwipRect& also = g.at("Also");
    also.left = hnorma.left;
    also.top = Round(0.6 * frame5.height);
}

void LayoutTemperature(Geometry& g, int T, int H)
{
    SelectorRow(g, "Image5", "Termocsat", "Label9", "Tnev", T);

    TwipRect& frame8 = g.at("Frame8");
    frame8 = {200, g.at("Image5").Bottom() + 200, T - 550, Round(0.45 * H)};
    TwipRect& thriaeng = g.at("Thriaeng");
    thriaeng.left = 300;
    thriaeng.top = Round(0.25 * frame8.height);
    TwipRect& label13 = g.at("Label13");
    label13.left = frame8.width - label13.width - 1000;
    label13.top = thriaeng.top;
    TwipRect& thria = g.at("Thria");
    thria.left = label13.Right() + 50;
    thria.top = Round(label13.top - label13.height / 4.0);
    TwipRect& riaki = g.at("Riaki");
    riaki.left = thria.left;
    riaki.top = Round(0.65 * frame8.height);
    TwipRect& label14 = g.at("Label14");
    label14.left = riaki.left - label14.width - 50;
    label14.top = Round(riaki.top + 0.1 * riaki.height);
    SpinnerBeside(g, "fol_le1", "Thria");
}

void LayoutPower(Geometry& g, int T, int H)
{
    TwipRect& image6 = g.at("Image6");
    image6.left = 200;
    image6.top = 700;
    TwipRect& frame9 = g.at("Frame9");
    frame9 = {image6.Right() + 50, image6.top - 100, T - image6.width - 600, image6.height + 100};
    const char* boxes[] = {"Co1", "Co2", "Iocs"};
    const char* values[] = {"Co1a", "Co2a", "Ioa"};
    const char* spinners[] = {"Udc1", "Udc2", "Udio"};
    const double tops[] = {0.18, 0.45, 0.72};
    for (int i = 0; i < 3; ++i) {
        TwipRect& box = g.at(boxes[i]);
        box.left = 500;
        box.top = Round(tops[i] * frame9.height);
        TwipRect& value = g.at(values[i]);
        value.left = frame9.width - 1000;
        value.top = box.top;
        SpinnerBeside(g, spinners[i], values[i]);
    }

    TwipRect& label18 = g.at("Label18");
    label18.left = Round(T / 3.0 - label18.width / 2.0 - 200);
    label18.top = Round(H / 2.0 + 200);
    TwipRect& difT = g.at("DifT");
    difT.left = label18.Right() + 50;
    difT.top = Round(label18.top - label18.height / 4.0);
    SpinnerBeside(g, "Difup", "DifT");

    TwipRect& frame10 = g.at("Frame10");
    frame10 = {200, Round(0.65 * H), T - 550, Round(0.25 * H)};
    TwipRect& p5v = g.at("P5v");
    p5v.left = 500;
    p5v.top = Round(0.25 * frame10.height);
    TwipRect& n5v = g.at("N5v");
    n5v.left = 500;
    n5v.top = Round(0.65 * frame10.height);
    TwipRect& p12v = g.at("P12v");
    p12v.left = frame10.width - 1000;
    p12v.top = p5v.top;
    TwipRect& n12v = g.at("N12v");
    n12v.left = p12v.left;
    n12v.top = n5v.top;
}

void LayoutGeneral(Geometry& g, int T, int H)
{
    TwipRect& label10 = g.at("Label10");
    label10.left = 200;
    label10.top = 800;
    TwipRect& ido = g.at("ido");
    ido.left = label10.Right() + 50;
    ido.top = Round(label10.top - ido.height / 5.0);
    SpinnerBeside(g, "fol1", "ido");

    TwipRect& frame3 = g.at("Frame3");
    frame3 = {200, ido.Bottom() + 100, T - 500, Round(0.25 * H)};
    TwipRect& grap = g.at("Grap");
    grap.left = 200;
    grap.top = Round((frame3.height - grap.height) / 2.0);
    TwipRect& frame4 = g.at("Frame4");
    frame4 = {200, frame3.Bottom() + 100, T - 500, Round(0.25 * H)};
    TwipRect& riasztas = g.at("Riasztas");
    riasztas.left = 200;
    riasztas.top = grap.top;

    TwipRect& hBeep = g.at("HBeep");
    hBeep.left = 400;
    hBeep.top = Round(0.82 * H);
    TwipRect& hazny = g.at("Hazny");
    hazny.left = 400;
    hazny.top = Round(0.9 * H);
    TwipRect& tnull = g.at("Tnull");
    tnull.left = hBeep.width + 600;
    tnull.top = Round(0.86 * H);
}

void LayoutAnalysis(Geometry& g, int H)
{
    TwipRect& anal = g.at("Anal");
    TwipRect& jelm = g.at("Jelm");
    anal.left = 170;
    anal.top = H - anal.height - jelm.height - 200;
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
    piros.top = anal.top - piros.height - 20;
    TwipRect& kek = g.at("Kek");
    kek.left = Round((anal.left + anal.width - kek.width) / 2.0);
    kek.top = piros.top;
    TwipRect& zold = g.at("Zold");
    zold.left = anal.Right() - zold.width;
    zold.top = piros.top;
}

} // namespace

Geometry DesignGeometry()
{
    // Design sizes in twips. Positions here matter only for the controls no rule moves (the
    // options inside their frames, the left of the extremes and spread labels, Alsosz, Csere);
    // every other position is set by LayoutWindow and LayoutTab.
    constexpr int kRow = 285;      // value labels and the name labels beside them
    constexpr int kCaption = 240;  // captions of the editors and of the voltage values
    constexpr int kBox = 330;      // text boxes
    constexpr int kCheck = 255;    // check boxes, option buttons, legend labels
    constexpr int kButton = 375;
    constexpr int kSpinner = 255;  // width of an up-down control
    constexpr int kValue = 1350;   // temperature and fan values
    constexpr int kVoltage = 1050; // core and I/O voltages
    constexpr int kRail = 1125;    // +5 V ... -12 V
    constexpr int kExtreme = 780;
    constexpr int kInfoFrame = 1950; // Frame7 and Frame6

    Geometry g;
    // Overview column: temperatures.
    g["Image4"] = {0, 0, 480, 1200};
    for (const char* n : {"Termo1", "Termo2", "Termo3"}) g[n] = {0, 0, 1260, kRow};
    for (const char* n : {"Hof1", "Hof2", "Hof3"}) g[n] = {0, 0, kValue, kRow};
    g["Frame7"] = {0, 0, kInfoFrame, 1600};
    for (const char* n : {"T1min", "T2min", "T3min"}) g[n] = {150, 0, kExtreme, kRow};
    for (const char* n : {"T1max", "T2max", "T3max"}) g[n] = {1020, 0, kExtreme, kRow};
    // Fans.
    g["Image3"] = {0, 0, 900, 1200};
    for (const char* n : {"F1", "F2", "F3"}) g[n] = {0, 0, 1050, kRow};
    for (const char* n : {"Ertek", "ert2", "ert3"}) g[n] = {0, 0, kValue, kRow};
    g["Frame6"] = {0, 0, kInfoFrame, 1500};
    for (const char* n : {"Szor1", "Szor2", "Szor3"}) g[n] = {450, 0, 1050, kRow};
    // Voltages.
    g["Image2"] = {0, 0, 900, 1440};
    for (const char* n : {"Label2", "Label3", "Label4"}) g[n] = {0, 0, 1200, kCaption};
    for (const char* n : {"Core1", "Core2", "IO"}) g[n] = {0, 0, kVoltage, kRow};
    for (const char* n : {"Label5", "Label6", "Label7", "Label8"}) g[n] = {0, 0, 600, kCaption};
    for (const char* n : {"VP5", "VN5", "VP12", "VN12"}) g[n] = {0, 0, kRail, kRow};
    g["Hatter"] = {0, 0, 1800, 450};
    g["Tabla"] = {0, 0, 5555, 5200};
    g["Csere"] = {0, 0, 5055, 3405};

    // Tab 0, Cooling.
    g["Image1"] = {0, 0, 900, 1200};
    g["Csatorna"] = {0, 0, 1200, 345};
    g["Label1"] = {0, 0, 600, kCaption};
    g["Nev"] = {0, 0, 1650, kBox};
    g["Frame2"] = {0, 0, 2700, 900};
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

    // Tab 1, Temperature.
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

    // Tab 2, Power.
    g["Image6"] = {0, 0, 900, 1440};
    g["Frame9"] = {0, 0, 4055, 1540};
    for (const char* n : {"Co1", "Co2", "Iocs"}) g[n] = {0, 0, 1200, kCheck};
    for (const char* n : {"Co1a", "Co2a", "Ioa"}) g[n] = {0, 0, 600, kBox};
    for (const char* n : {"Udc1", "Udc2", "Udio"}) g[n] = {0, 0, kSpinner, kBox};
    g["Label18"] = {0, 0, 3150, kCaption};
    g["DifT"] = {0, 0, 600, kBox};
    g["Difup"] = {0, 0, kSpinner, kBox};
    g["Frame10"] = {0, 0, 5005, 1300};
    for (const char* n : {"P5v", "N5v", "P12v", "N12v"}) g[n] = {0, 0, 990, kCheck};

    // Tab 3, General.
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

    // Tab 4, Analysis: the graph picture is 337 x 227 pixels.
    g["Anal"] = {0, 0, 337 * kTwipsPerPixel, 227 * kTwipsPerPixel};
    for (const char* n : {"Piros", "Kek", "Zold"}) g[n] = {0, 0, 900, kCheck};
    g["Label12"] = {0, 0, 900, kCaption};
    g["Jelm"] = {0, 0, 1200, kButton};
    g["Torles"] = {0, 0, 1200, kButton};

    // Tab 5, Info.
    g["Picture1"] = {0, 0, 4500, 4200};
    return g;
}

void LayoutWindow(Geometry& g, int W)
{
    const int margin = Round(0.01 * W);
    const TwipRect& image2Size = g.at("Image2");

    // 1. Temperatures.
    TwipRect& image4 = g.at("Image4");
    image4.top = 200;
    image4.left = Round(margin + (image2Size.width - image4.width) / 2.0);
    NamesBeside(g, image4, "Termo1", "Termo2", "Termo3");
    ValueBeside(g, "Hof1", "Termo1");
    ValueBeside(g, "Hof2", "Termo2");
    ValueBeside(g, "Hof3", "Termo3");
    TwipRect& frame7 = g.at("Frame7");
    frame7.left = g.at("Hof1").Right() + 100;
    frame7.top = image4.top - 200;
    frame7.height = image4.height + 400;
    const double extremeRows[] = {0.16, 0.44, 0.72};
    const char* lowest[] = {"T1min", "T2min", "T3min"};
    const char* highest[] = {"T1max", "T2max", "T3max"};
    for (int i = 0; i < 3; ++i) {
        const int top = Round(extremeRows[i] * frame7.height);
        g.at(lowest[i]).top = top;
        g.at(highest[i]).top = top;
    }

    // 2. Fans.
    TwipRect& image3 = g.at("Image3");
    image3.left = margin;
    image3.top = image4.Bottom() + 400;
    NamesBeside(g, image3, "F1", "F2", "F3");
    ValueBeside(g, "Ertek", "F1");
    ValueBeside(g, "ert2", "F2");
    ValueBeside(g, "ert3", "F3");
    TwipRect& frame6 = g.at("Frame6");
    frame6.left = g.at("Ertek").Right() + 100;
    frame6.top = image3.top - 200;
    frame6.height = image3.height + 300;
    g.at("Szor1").top = Round(0.15 * frame6.height);
    g.at("Szor2").top = Round(0.43 * frame6.height);
    g.at("Szor3").top = Round(0.73 * frame6.height);

    // 3. Voltages.
    TwipRect& image2 = g.at("Image2");
    image2.left = margin;
    image2.top = image3.Bottom() + 300;
    TwipRect& core1 = g.at("Core1");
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
    label2.top = Round(core1.top + label2.height / 4.0);
    TwipRect& label3 = g.at("Label3");
    label3.left = label2.left;
    CentreOn(label3, image2);
    TwipRect& label4 = g.at("Label4");
    label4.left = io.left - label4.width - 50;
    label4.top = Round(image2.Bottom() - 1.25 * label4.height);

    TwipRect& vp5 = g.at("VP5");
    vp5.left = frame6.Right() - vp5.width;
    vp5.top = image2.top;
    const char* rails[] = {"VN5", "VP12", "VN12"};
    for (int i = 0; i < 3; ++i) {
        TwipRect& rail = g.at(rails[i]);
        rail.left = vp5.left;
        rail.top = Round(image2.top + (i + 1) * image2.height / 4.0);
    }
    LabelLeftOf(g, "Label5", "VP5");
    LabelLeftOf(g, "Label6", "VN5");
    LabelLeftOf(g, "Label7", "VP12");
    LabelLeftOf(g, "Label8", "VN12");

    // 4. The hand-over button, centred on a quarter of the width.
    TwipRect& hatter = g.at("Hatter");
    hatter.left = Round(0.25 * W - hatter.width / 2.0);
    hatter.top = image2.Bottom() + 100;

    // 5. The tab control follows the graph and the logo, not the window.
    TwipRect& tabla = g.at("Tabla");
    tabla = {frame7.Right() + 50, 100, g.at("Anal").width + 500, g.at("Picture1").height + 1000};
}

void LayoutTab(Geometry& g, int index, int T, int H)
{
    switch (index) {
    case 0: LayoutCooling(g, T, H); break;
    case 1: LayoutTemperature(g, T, H); break;
    case 2: LayoutPower(g, T, H); break;
    case 3: LayoutGeneral(g, T, H); break;
    case 4: LayoutAnalysis(g, H); break;
    default: break; // the Info tab keeps its logo where start-up put it
    }
}

TwipSize InitialWindowSize(const Geometry& g)
{
    const int width = g.at("Label2").width + g.at("Image2").width + g.at("ert3").width +
                      g.at("Frame7").width + g.at("Anal").width + 1000;
    const int height = g.at("Image4").height + 200 + 300 + g.at("Image3").height + 300 +
                       g.at("Image2").height + g.at("Hatter").height + 700;
    return {width, height};
}

void CentrePicture1(Geometry& g)
{
    const TwipRect& tabla = g.at("Tabla");
    TwipRect& picture = g.at("Picture1");
    picture.left = Round((tabla.width - picture.width) / 2.0 - 80);
    picture.top = Round((tabla.height - picture.height) / 2.0 + 220);
}

} // namespace zorva
