#include "setup/Fokep.h"

#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "setup/AnalView.h"
#include "setup/Artwork.h"
#include "setup/ClickableLabel.h"
#include "setup/FrameStyle.h"
#include "setup/UpDown.h"

namespace zorva {
namespace {

const QColor kNormalColour(64, 0, 64);
const QColor kAlarmColour(255, 128, 128);
const QColor kValueText(255, 255, 128);
const QColor kExtremeBackground(192, 255, 192);
const QColor kSpreadBackground(192, 255, 255);
const QColor kGreyedText(128, 128, 128);

// A label painted in its own colours; a greyed (disabled) label still shows grey text.
void PaintLabel(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGreyedText);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void SetTextColour(QLabel* label, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    label->setPalette(palette);
}

QFont ValueFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

// Tabs with less room around their captions, so all six share the tab control's fixed width.
class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace) return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QRect ToPixels(const TwipRect& r)
{
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

} // namespace

Fokep::Fokep(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fokep"));
    // The design sizes are made for this font; the window does not follow the desktop's font.
    QFont designFont(QStringLiteral("Arial"));
    designFont.setStyleHint(QFont::SansSerif);
    designFont.setPointSize(8);
    setFont(designFont);
    geometry_ = DesignGeometry();

    BuildOverview();
    c_.Tabla = Add<QTabWidget>(this, "Tabla");
    const QString captions[] = {QStringLiteral("Cooling"), QStringLiteral("Temperature"), QStringLiteral("Power"),
                                QStringLiteral("General"), QStringLiteral("Analysis"), QStringLiteral("Info")};
    QWidget* pages[6];
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget;
        // The pages show the desktop's font; the overview keeps the design font.
        pages[i]->setFont(QApplication::font());
        c_.Tabla->addTab(pages[i], captions[i]);
    }
    pageStack_ = pages[0]->parentWidget();
    auto* narrowTabs = new NarrowTabs;
    narrowTabs->setParent(c_.Tabla->tabBar());
    c_.Tabla->tabBar()->setStyle(narrowTabs);
    BuildCooling(pages[0]);
    BuildTemperature(pages[1]);
    BuildPower(pages[2]);
    BuildGeneral(pages[3]);
    BuildAnalysis(pages[4]);
    BuildInfo(pages[5]);
    // Frame captions sit on the frame's edge, so the frame's whole height holds its controls.
    UseFrameStyle(findChildren<QGroupBox*>(), this);
    FitCheckBoxesToCaptions();
    ConnectKeyboard();

    c_.Csere = Add<QLabel>(this, "Csere");
    c_.Csere->hide();
    c_.Timer1 = new QTimer(this);
    c_.Timer1->setObjectName(QStringLiteral("Timer1"));
    c_.Timer1->setInterval(2000);

    PaintPictures();
    // The stack of pages moves when the tab strip is laid out; the tab controls follow it.
    pageStack_->installEventFilter(this);
    connect(c_.Tabla, &QTabWidget::currentChanged, this, &Fokep::LayOutTab);
    SizeToDesign();
    LayOutTab(c_.Tabla->currentIndex());
}

void Fokep::ConnectKeyboard()
{
    // Each text box is named by the caption before it, and a spinner steps from the box that shows
    // its value, so every setting is reached and changed from the keyboard.
    const std::pair<QLabel*, QWidget*> buddies[] = {{c_.Label1, c_.Nev},   {c_.Label11, c_.Hnorma},
                                                    {c_.Alsosz, c_.Also},  {c_.Label9, c_.Tnev},
                                                    {c_.Label13, c_.Thria}, {c_.Label18, c_.DifT},
                                                    {c_.Label10, c_.ido}};
    for (const auto& [caption, box] : buddies)
        caption->setBuddy(box);
    const std::pair<UpDown*, QWidget*> steps[] = {{c_.fol_le1, c_.Thria}, {c_.Udc1, c_.Co1a}, {c_.Udc2, c_.Co2a},
                                                  {c_.Udio, c_.Ioa},      {c_.Difup, c_.DifT}, {c_.fol1, c_.ido}};
    for (const auto& [spinner, box] : steps)
        spinner->StepFromKeysIn(box);
}

template <class W, class... Args>
W* Fokep::Add(QWidget* parent, const char* name, Args&&... args)
{
    W* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    byName_[name] = widget;
    return widget;
}

QLabel* Fokep::Caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment align)
{
    QLabel* label = Add<QLabel>(parent, name, text);
    label->setAlignment(align);
    return label;
}

ClickableLabel* Fokep::ValueLabel(const char* name, const QString& text)
{
    ClickableLabel* label = Add<ClickableLabel>(this, name, text);
    label->setFont(ValueFont());
    label->setAlignment(Qt::AlignCenter);
    PaintLabel(label, kNormalColour, kValueText);
    return label;
}

void Fokep::BuildOverview()
{
    constexpr Qt::Alignment kName = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment kBefore = Qt::AlignRight | Qt::AlignTop;

    c_.Image4 = Add<ClickableLabel>(this, "Image4");
    c_.Termo1 = Caption(this, "Termo1", QStringLiteral("Thermo1:"), kName);
    c_.Termo2 = Caption(this, "Termo2", QStringLiteral("Thermo2:"), kName);
    c_.Termo3 = Caption(this, "Termo3", QStringLiteral("Thermo3:"), kName);
    c_.Hof1 = ValueLabel("Hof1", QStringLiteral("Thermo"));
    c_.Hof2 = ValueLabel("Hof2", QStringLiteral("Thermo"));
    c_.Hof3 = ValueLabel("Hof3", QStringLiteral("Thermo"));
    c_.Frame7 = Add<QGroupBox>(this, "Frame7", QStringLiteral("Min/Max"));
    c_.Frame7->setToolTip(QStringLiteral("Szélsőséges értékek"));
    QLabel** extremes[] = {&c_.T1min, &c_.T1max, &c_.T2min, &c_.T2max, &c_.T3min, &c_.T3max};
    const char* extremeNames[] = {"T1min", "T1max", "T2min", "T2max", "T3min", "T3max"};
    for (int i = 0; i < 6; ++i) {
        QLabel* label = Add<QLabel>(c_.Frame7, extremeNames[i], i % 2 ? QStringLiteral("max") : QStringLiteral("min"));
        label->setToolTip(QStringLiteral("Extreme"));
        label->setAlignment(Qt::AlignCenter);
        PaintLabel(label, kExtremeBackground, kNormalColour);
        *extremes[i] = label;
    }

    c_.Image3 = Add<ClickableLabel>(this, "Image3");
    c_.F1 = Caption(this, "F1", QStringLiteral("FAN1:"), kName);
    c_.F2 = Caption(this, "F2", QStringLiteral("FAN2:"), kName);
    c_.F3 = Caption(this, "F3", QStringLiteral("FAN3:"), kName);
    c_.Ertek = ValueLabel("Ertek", QStringLiteral("Fan1"));
    c_.ert2 = ValueLabel("ert2", QStringLiteral("Fan2"));
    c_.ert3 = ValueLabel("ert3", QStringLiteral("Fan3"));
    c_.Frame6 = Add<QGroupBox>(this, "Frame6", QStringLiteral("Max spread:"));
    ClickableLabel** spreads[] = {&c_.Szor1, &c_.Szor2, &c_.Szor3};
    const char* spreadNames[] = {"Szor1", "Szor2", "Szor3"};
    for (int i = 0; i < 3; ++i) {
        ClickableLabel* label = Add<ClickableLabel>(c_.Frame6, spreadNames[i], QStringLiteral("---"));
        label->setToolTip(QStringLiteral("Divergence the nominal in %"));
        label->setAlignment(Qt::AlignCenter);
        PaintLabel(label, kSpreadBackground, kNormalColour);
        *spreads[i] = label;
    }

    c_.Image2 = Add<ClickableLabel>(this, "Image2");
    c_.Label2 = Caption(this, "Label2", QStringLiteral("Core1:"), kBefore);
    c_.Label3 = Caption(this, "Label3", QStringLiteral("Core2:"), kBefore);
    c_.Label4 = Caption(this, "Label4", QStringLiteral("I/O:"), kBefore);
    c_.Core1 = ValueLabel("Core1", QStringLiteral("Core1"));
    c_.Core2 = ValueLabel("Core2", QStringLiteral("Core2"));
    c_.IO = ValueLabel("IO", QStringLiteral("I/O"));
    c_.Label5 = Caption(this, "Label5", QStringLiteral("+5V:"), kBefore);
    c_.Label6 = Caption(this, "Label6", QStringLiteral("-5V:"), kBefore);
    c_.Label7 = Caption(this, "Label7", QStringLiteral("+12V:"), kBefore);
    c_.Label8 = Caption(this, "Label8", QStringLiteral("-12V:"), kBefore);
    c_.VP5 = ValueLabel("VP5", QStringLiteral("+5V"));
    c_.VN5 = ValueLabel("VN5", QStringLiteral("-5V"));
    c_.VP12 = ValueLabel("VP12", QStringLiteral("+12V"));
    c_.VN12 = ValueLabel("VN12", QStringLiteral("-12V"));
    for (QLabel* rail : {c_.VP5, c_.VN5, c_.VP12, c_.VN12}) rail->setToolTip(QStringLiteral("Topical"));

    c_.Hatter = Add<QPushButton>(this, "Hatter", QStringLiteral("Shadow monitor"));
    c_.Hatter->setToolTip(QStringLiteral("Start of background monitor "));
}

void Fokep::BuildCooling(QWidget* page)
{
    constexpr Qt::Alignment kBefore = Qt::AlignRight | Qt::AlignTop;
    c_.Image1 = Add<QLabel>(page, "Image1");
    c_.Csatorna = Add<QComboBox>(page, "Csatorna");
    c_.Csatorna->addItems({QStringLiteral("FAN 1"), QStringLiteral("FAN 2"), QStringLiteral("FAN 3")});
    c_.Csatorna->setToolTip(QStringLiteral("Name of canal"));
    c_.Label1 = Caption(page, "Label1", QStringLiteral("Name:"), kBefore);
    c_.Nev = Add<QLineEdit>(page, "Nev");

    c_.Frame2 = Add<QGroupBox>(page, "Frame2", QStringLiteral("Divisor:"));
    c_.Oszto = new QButtonGroup(this);
    c_.Oszto1 = Add<QRadioButton>(c_.Frame2, "Oszto1", QStringLiteral("1"));
    c_.Oszto2 = Add<QRadioButton>(c_.Frame2, "Oszto2", QStringLiteral("2"));
    c_.Oszto4 = Add<QRadioButton>(c_.Frame2, "Oszto4", QStringLiteral("4"));
    c_.Oszto8 = Add<QRadioButton>(c_.Frame2, "Oszto8", QStringLiteral("8"));
    c_.Oszto->addButton(c_.Oszto1, 1);
    c_.Oszto->addButton(c_.Oszto2, 2);
    c_.Oszto->addButton(c_.Oszto4, 4);
    c_.Oszto->addButton(c_.Oszto8, 8);

    c_.Frame1 = Add<QGroupBox>(page, "Frame1", QStringLiteral("Type:"));
    c_.Tip = new QButtonGroup(this);
    c_.Tip1 = Add<QRadioButton>(c_.Frame1, "Tip1", QStringLiteral("1"));
    c_.Tip2 = Add<QRadioButton>(c_.Frame1, "Tip2", QStringLiteral("2"));
    c_.Tip->addButton(c_.Tip1, 1);
    c_.Tip->addButton(c_.Tip2, 2);
    const QString pulses = QStringLiteral("Number of pulsar/circle");
    c_.Frame1->setToolTip(pulses);
    c_.Tip1->setToolTip(pulses);
    c_.Tip2->setToolTip(pulses);

    c_.Frame5 = Add<QGroupBox>(page, "Frame5", QStringLiteral("Alarm/analysis"));
    c_.HutRia = Add<QCheckBox>(c_.Frame5, "HutRia", QStringLiteral("Enabling"));
    c_.Label11 = Caption(c_.Frame5, "Label11", QStringLiteral("Nominal rev [1/min]:"), kBefore);
    c_.Hnorma = Add<QLineEdit>(c_.Frame5, "Hnorma");
    c_.Alsosz = Caption(c_.Frame5, "Alsosz", QStringLiteral("Alarm limit [1/min]:"), kBefore);
    c_.Also = Add<QLineEdit>(c_.Frame5, "Also");
}

void Fokep::BuildTemperature(QWidget* page)
{
    constexpr Qt::Alignment kBefore = Qt::AlignRight | Qt::AlignTop;
    c_.Image5 = Add<QLabel>(page, "Image5");
    c_.Termocsat = Add<QComboBox>(page, "Termocsat");
    c_.Termocsat->addItems({QStringLiteral("Thermo1"), QStringLiteral("Thermo2"), QStringLiteral("Thermo3")});
    c_.Label9 = Caption(page, "Label9", QStringLiteral("Name:"), kBefore);
    c_.Tnev = Add<QLineEdit>(page, "Tnev");

    c_.Frame8 = Add<QGroupBox>(page, "Frame8", QStringLiteral("Alarm:"));
    c_.Thriaeng = Add<QCheckBox>(c_.Frame8, "Thriaeng", QStringLiteral("Enabling:"));
    c_.Label13 = Caption(c_.Frame8, "Label13", QStringLiteral("Alarm on [°C]:"), kBefore);
    c_.Thria = Add<QLineEdit>(c_.Frame8, "Thria");
    c_.fol_le1 = Add<UpDown>(c_.Frame8, "fol_le1", 0, 80, 50);
    c_.Label14 = Caption(c_.Frame8, "Label14", QStringLiteral("BEEP alarm off [°C]:"), kBefore);
    // Shows the alarm-off temperature; it follows the alarm-on value and is not typed in.
    c_.Riaki = Add<QLabel>(c_.Frame8, "Riaki");
    c_.Riaki->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c_.Riaki->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Fokep::BuildPower(QWidget* page)
{
    c_.Image6 = Add<QLabel>(page, "Image6");
    c_.Frame9 = Add<QGroupBox>(page, "Frame9", QStringLiteral("Nominal voltage"));
    c_.Co1 = Add<QCheckBox>(c_.Frame9, "Co1", QStringLiteral("CORE 1"));
    c_.Co2 = Add<QCheckBox>(c_.Frame9, "Co2", QStringLiteral("CORE 2"));
    c_.Iocs = Add<QCheckBox>(c_.Frame9, "Iocs", QStringLiteral("I/O"));
    c_.Co1a = Add<QLineEdit>(c_.Frame9, "Co1a", QStringLiteral("1.0"));
    c_.Co2a = Add<QLineEdit>(c_.Frame9, "Co2a", QStringLiteral("1.0"));
    c_.Ioa = Add<QLineEdit>(c_.Frame9, "Ioa", QStringLiteral("1.0"));
    c_.Udc1 = Add<UpDown>(c_.Frame9, "Udc1", 10, 40, 10);
    c_.Udc2 = Add<UpDown>(c_.Frame9, "Udc2", 10, 40, 10);
    c_.Udio = Add<UpDown>(c_.Frame9, "Udio", 10, 50, 10);

    c_.Label18 = Caption(page, "Label18", QStringLiteral("+/ - diferencial at nominal [%]:"), Qt::AlignRight | Qt::AlignTop);
    c_.DifT = Add<QLineEdit>(page, "DifT", QStringLiteral(" 0"));
    c_.Difup = Add<UpDown>(page, "Difup", 0, 10, 0);

    c_.Frame10 = Add<QGroupBox>(page, "Frame10", QStringLiteral("Alarming:"));
    c_.P5v = Add<QCheckBox>(c_.Frame10, "P5v", QStringLiteral("+5 V"));
    c_.N5v = Add<QCheckBox>(c_.Frame10, "N5v", QStringLiteral("-5 V"));
    c_.P12v = Add<QCheckBox>(c_.Frame10, "P12v", QStringLiteral("+12 V"));
    c_.N12v = Add<QCheckBox>(c_.Frame10, "N12v", QStringLiteral("-12 V"));
    // The spinners alone change these values.
    for (QLineEdit* shown : {c_.Co1a, c_.Co2a, c_.Ioa, c_.DifT}) shown->setReadOnly(true);
    // Tab goes along the rows: each switch, then its voltage.
    setTabOrder(c_.Co1, c_.Co1a);
    setTabOrder(c_.Co1a, c_.Co2);
    setTabOrder(c_.Co2, c_.Co2a);
    setTabOrder(c_.Co2a, c_.Iocs);
    setTabOrder(c_.Iocs, c_.Ioa);
    c_.Co1a->setAccessibleName(QStringLiteral("CORE 1 nominal voltage"));
    c_.Co2a->setAccessibleName(QStringLiteral("CORE 2 nominal voltage"));
    c_.Ioa->setAccessibleName(QStringLiteral("I/O nominal voltage"));
}

void Fokep::BuildGeneral(QWidget* page)
{
    c_.Label10 = Caption(page, "Label10", QStringLiteral("Sample rate [s]:"), Qt::AlignRight | Qt::AlignTop);
    c_.ido = Add<QLineEdit>(page, "ido", QStringLiteral(" 2"));
    c_.ido->setReadOnly(true);
    c_.fol1 = Add<UpDown>(page, "fol1", 1, 30, 2);

    c_.Frame3 = Add<QGroupBox>(page, "Frame3", QStringLiteral("Graphics analysis:"));
    c_.Grap = Add<QCheckBox>(c_.Frame3, "Grap", QStringLiteral("Enabling"));
    c_.Grap->setToolTip(QStringLiteral("Bearing analysis"));
    c_.Frame4 = Add<QGroupBox>(page, "Frame4", QStringLiteral("Accidental alarm"));
    c_.Riasztas = Add<QCheckBox>(c_.Frame4, "Riasztas", QStringLiteral("Enabling"));

    c_.HBeep = Add<QCheckBox>(page, "HBeep", QStringLiteral("Hardware BEEP"));
    c_.Hazny = Add<QCheckBox>(page, "Hazny", QStringLiteral("Casse open beep"));
    c_.Tnull = Add<QPushButton>(page, "Tnull", QStringLiteral("Min/Max Clear"));
    c_.Tnull->setToolTip(QStringLiteral("Temperature min/max clear"));
}

void Fokep::BuildAnalysis(QWidget* page)
{
    c_.Anal = Add<AnalView>(page, "Anal");
    c_.Piros = Add<QLabel>(page, "Piros", QStringLiteral("FAN1"));
    c_.Kek = Add<QLabel>(page, "Kek", QStringLiteral("FAN2"));
    c_.Zold = Add<QLabel>(page, "Zold", QStringLiteral("FAN3"));
    SetTextColour(c_.Piros, QColor(255, 0, 0));
    SetTextColour(c_.Kek, QColor(0, 0, 255));
    SetTextColour(c_.Zold, QColor(0, 128, 0));
    QFont legend = c_.Piros->font();
    legend.setBold(true);
    for (QLabel* l : {c_.Piros, c_.Kek, c_.Zold}) l->setFont(legend);
    c_.Kek->setAlignment(Qt::AlignCenter);
    c_.Zold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c_.Label12 = Caption(page, "Label12", QStringLiteral("2%/div"), Qt::AlignLeft | Qt::AlignVCenter);
    c_.Jelm = Add<QPushButton>(page, "Jelm", QStringLiteral("Explain"));
    c_.Torles = Add<QPushButton>(page, "Torles", QStringLiteral("Clear"));
}

void Fokep::BuildInfo(QWidget* page) { c_.Picture1 = Add<QLabel>(page, "Picture1"); }

void Fokep::PaintPictures()
{
    const auto size = [this](const char* name) {
        const TwipRect& r = geometry_.at(name);
        return QSize(TwipsToPixels(r.width), TwipsToPixels(r.height));
    };
    c_.Image4->setPixmap(ThermometerIcon(size("Image4")));
    c_.Image5->setPixmap(ThermometerIcon(size("Image5")));
    c_.Image3->setPixmap(FanIcon(size("Image3")));
    c_.Image1->setPixmap(FanIcon(size("Image1")));
    c_.Image2->setPixmap(VoltageIcon(size("Image2")));
    c_.Image6->setPixmap(VoltageIcon(size("Image6")));
    ShowPictureWhileVisible(c_.Picture1, size("Picture1"), ZorvaLogo);
}

void Fokep::FitCheckBoxesToCaptions()
{
    // A box wider than its mark and caption shows a strip of its own background past the caption,
    // and the rules that place controls by a box's width (Tnull by HBeep) would miss what is seen.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->ensurePolished();
        geometry_.at(box->objectName().toStdString()).width = PixelsToTwips(box->sizeHint().width());
    }
}

void Fokep::SizeToDesign()
{
    const TwipSize design = InitialWindowSize(geometry_);
    const QSize pixels(TwipsToPixels(design.width), TwipsToPixels(design.height));
    // A hidden window gets its resize event only when shown; lay out now so the logo can be
    // centred in the tab control's new size.
    LayoutWindow(geometry_, PixelsToTwips(pixels.width()));
    CentrePicture1(geometry_);
    resize(pixels);
    ApplyGeometry();
}

void Fokep::SetValueColour(QLabel* label, bool alarm)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, alarm ? kAlarmColour : kNormalColour);
    label->setPalette(palette);
}

void Fokep::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutWindow(geometry_, PixelsToTwips(width()));
    ApplyGeometry();
}

void Fokep::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) emit backgroundClicked();
    QWidget::mousePressEvent(event);
}

bool Fokep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageStack_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        ApplyGeometry();
    return QWidget::eventFilter(watched, event);
}

void Fokep::LayOutTab(int index)
{
    const TwipRect& tabla = geometry_.at("Tabla");
    LayoutTab(geometry_, index, tabla.width, tabla.height);
    ApplyGeometry();
}

void Fokep::ApplyGeometry()
{
    // Tab controls are placed against the whole tab control, tab strip included; their pages
    // start below the strip.
    const QPoint pageOffset = pageStack_->pos();
    for (const auto& [name, rect] : geometry_) {
        const auto found = byName_.find(name);
        if (found == byName_.end()) continue;
        QWidget* widget = found->second;
        QRect pixels = ToPixels(rect);
        if (widget->parentWidget() && widget->parentWidget()->parentWidget() == pageStack_)
            pixels.translate(-pageOffset);
        widget->setGeometry(pixels);
    }
}

} // namespace zorva
