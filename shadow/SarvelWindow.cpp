#include "shadow/SarvelWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "platform/Twips.h"
#include "shadow/ShadowTray.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// The window is laid out in twips.
QRect TwipRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

const QColor kWindowRed(255, 0, 0);
const QColor kLightRed(255, 128, 128);

} // namespace

SarvelWindow::SarvelWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Sarvel"));
    setWindowTitle(QString::fromUtf8(texts::kShadowWindowCaption));
    setWindowIcon(MakeShadowIcon());
    setFixedSize(TwipsToPixels(5568), TwipsToPixels(2580));
    QPalette red = palette();
    red.setColor(QPalette::Window, kWindowRed);
    setPalette(red);
    setAutoFillBackground(true);

    label1_ = new QLabel(QString::fromUtf8(texts::kAlarmHeading), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(TwipRect(1518, 120, 2532, 492));
    label1_->setAlignment(Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"), 18, QFont::Bold);
    label1_->setFont(arial);
    QPalette labelColours = label1_->palette();
    labelColours.setColor(QPalette::Window, kLightRed);
    labelColours.setColor(QPalette::WindowText, kWindowRed);
    label1_->setPalette(labelColours);
    label1_->setAutoFillBackground(true);

    szov_ = new QPlainTextEdit(this);
    szov_->setObjectName(QStringLiteral("Szov"));
    szov_->setGeometry(TwipRect(198, 720, 5172, 1332));
    szov_->setReadOnly(true);
    szov_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long names wrap instead
    szov_->setToolTip(QString::fromUtf8(texts::kAlarmListTip));
    szov_->setAccessibleName(QStringLiteral("Alarm lines"));

    gomb_ = new QPushButton(QString::fromUtf8(texts::kSetupChoice), this);
    gomb_->setObjectName(QStringLiteral("Gomb"));
    gomb_->setGeometry(TwipRect(1818, 2160, 1932, 372));
    gomb_->setToolTip(QString::fromUtf8(texts::kSetupButtonTip));
    connect(gomb_, &QPushButton::clicked, this, &SarvelWindow::handOverRequested);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &SarvelWindow::cycleDue);

    m1_ = new QMenu(this);
    m1_->setObjectName(QStringLiteral("M1"));
    QAction* mbeall = m1_->addAction(QString::fromUtf8(texts::kSetupChoice));
    mbeall->setObjectName(QStringLiteral("Mbeall"));
    m1_->addSeparator()->setObjectName(QStringLiteral("Me"));
    QAction* mkilep = m1_->addAction(QString::fromUtf8(texts::kExitChoice));
    mkilep->setObjectName(QStringLiteral("Mkilep"));
    connect(mbeall, &QAction::triggered, this, &SarvelWindow::setupChosen);
    connect(mkilep, &QAction::triggered, this, &SarvelWindow::exitChosen);

    tray_ = new ShadowTray(m1_, this);
    connect(tray_, &ShadowTray::doubleClicked, this, &SarvelWindow::handOverRequested);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SarvelWindow::SetTip(const QString& tip) { tray_->SetTip(tip); }

void SarvelWindow::ShowAlarmWindow(const QString& alarmText)
{
    // The lines end in CR LF; the text box breaks lines at LF alone. The same alarm comes back every
    // tick, so the place the user has scrolled to is kept.
    const QString text = QString(alarmText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text != szov_->toPlainText()) {
        QScrollBar* scroll = szov_->verticalScrollBar();
        const int scrolledTo = scroll->value();
        szov_->setPlainText(text);
        scroll->setValue(scrolledTo);
    }
    // It comes to the front every tick, but takes the focus only as it appears: a standing alarm
    // must not pull the keyboard away from a program the user is typing in.
    const bool appearing = !isVisible();
    show();
    raise();
    if (appearing)
        activateWindow();
}

void SarvelWindow::HideAlarmWindow() { hide(); }

void SarvelWindow::SetTitle(const QString& title) { setWindowTitle(title); }

void SarvelWindow::AddTrayIcon(const QString& tip) { tray_->Add(tip); }

void SarvelWindow::RemoveTrayIcon() { tray_->Remove(); }

void SarvelWindow::StartCycleTimer(int periodMs) { timer1_->start(periodMs); }

void SarvelWindow::StopCycleTimer() { timer1_->stop(); }

void SarvelWindow::Quit()
{
    // Queued, so that an end asked for before the event loop runs is not lost.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace zorva
