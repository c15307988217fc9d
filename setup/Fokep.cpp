#include "setup/Fokep.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "setup/FrameStyle.h"
#include "setup/pages/LabelPaint.h"

namespace zorva {
namespace {

// Tabs with less room around their captions, so all six share the tab control's fixed width.
class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 12;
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

    overview_ = std::make_unique<OverviewColumn>(this, names_, geometry_);
    tabla_ = names_.Add<QTabWidget>(this, "Tabla");
    cooling_ = new CoolingPage(tabla_, names_, geometry_);
    temperature_ = new TemperaturePage(tabla_, names_, geometry_);
    power_ = new PowerPage(tabla_, names_, geometry_);
    general_ = new GeneralPage(tabla_, names_);
    analysis_ = new AnalysisPage(tabla_, names_);
    info_ = new InfoPage(tabla_, names_, geometry_);
    pageStack_ = cooling_->parentWidget();
    auto* narrowTabs = new NarrowTabs;
    narrowTabs->setParent(tabla_->tabBar());
    tabla_->tabBar()->setStyle(narrowTabs);
    // Frame captions sit on the frame's edge, so the frame's whole height holds its controls.
    UseFrameStyle(findChildren<QGroupBox*>(), this);
    FitCheckBoxesToCaptions();
    MakeRows();

    // Hidden, sized like Anal.
    names_.Add<QLabel>(this, "Csere")->hide();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(2000);

    // The stack of pages moves when the tab strip is laid out; the tab controls follow it.
    pageStack_->installEventFilter(this);
    connect(tabla_, &QTabWidget::currentChanged, this, &Fokep::LayOutTab);
    SizeToDesign();
    LayOutTab(tabla_->currentIndex());
}

void Fokep::MakeRows()
{
    const OverviewColumn& o = *overview_;
    const AnalysisPage& a = *analysis_;
    rows_.thermometers = {ThermometerRow{o.Termo1, o.Hof1, o.T1min, o.T1max},
                          {o.Termo2, o.Hof2, o.T2min, o.T2max},
                          {o.Termo3, o.Hof3, o.T3min, o.T3max}};
    rows_.fans = {FanRow{o.F1, o.Ertek, o.Szor1, a.Piros},
                  {o.F2, o.ert2, o.Szor2, a.Kek},
                  {o.F3, o.ert3, o.Szor3, a.Zold}};
    // VoltageChannel order: Core1, Core2, IO, P5, P12, N12, N5.
    // clang-format off
    rows_.voltages = {VoltageRow{o.Label2, o.Core1}, {o.Label3, o.Core2}, {o.Label4, o.IO},  {o.Label5, o.VP5},
                      {o.Label7, o.VP12},            {o.Label8, o.VN12}, {o.Label6, o.VN5}};
    // clang-format on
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
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        emit backgroundClicked();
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
        const auto found = names_.ByName().find(name);
        if (found == names_.ByName().end())
            continue;
        QWidget* widget = found->second;
        QRect pixels = ToPixels(rect);
        if (widget->parentWidget() && widget->parentWidget()->parentWidget() == pageStack_)
            pixels.translate(-pageOffset);
        widget->setGeometry(pixels);
    }
}

} // namespace zorva
