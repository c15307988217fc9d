/*
 * Builds and places a red alarm dialog holding a heading, a read-only text area for the alarm
 * lines and an OK button, stacked vertically. The owner fills the text with SetAlarmText and
 * positions the dialog with PlaceBeside. OK, or a switch to another window of this program, closes
 * it. Because it deletes itself on close, any pointer to it is stale once it has closed.
 */
#include "setup/RiWindow.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// Sets the background and text colours on one widget's palette. Auto-fill is turned on because a
// label does not paint its Window role otherwise.
void Colour(QWidget* w, QPalette::ColorRole role, QColor background, QPalette::ColorRole textRole, QColor text)
{
    QPalette palette = w->palette();
    palette.setColor(role, background);
    palette.setColor(textRole, text);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

} // namespace

RiWindow::RiWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Ri"));
    setWindowTitle(QString::fromUtf8(texts::kPopupCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 0, 0));
    setPalette(palette);
    setAutoFillBackground(true);

    label1_ = new QLabel(QString::fromUtf8(texts::kAlarmHeading), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Arial"));
    heading.setBold(true);
    heading.setPointSize(14);
    label1_->setFont(heading);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setMargin(4);
    Colour(label1_, QPalette::Window, QColor(255, 192, 192), QPalette::WindowText, QColor(255, 0, 0));

    szov_ = new QPlainTextEdit(this);
    szov_->setObjectName(QStringLiteral("Szov"));
    szov_->setReadOnly(true);
    // Lines never wrap, so long alarm lines scroll sideways instead of breaking, while the
    // vertical bar stays visible even for a few lines.
    szov_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    szov_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    szov_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette text = szov_->palette();
    text.setColor(QPalette::Base, QColor(255, 224, 192));
    text.setColor(QPalette::Text, Qt::black);
    szov_->setPalette(text);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(label1_);
    // Stretch 1 gives all extra height to the text area; the heading and the button keep their
    // natural height.
    layout->addWidget(szov_, 1);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    resize(340, 220);
}

void RiWindow::SetAlarmText(const QString& text) { szov_->setPlainText(text); }

void RiWindow::PlaceBeside(const QWidget& owner)
{
    // Room for the window frame, which is known only once the window shows.
    constexpr int kGap = 12;
    // The layout's minimum may still enlarge the window; settle its size before placing it.
    layout()->activate();
    const bool ownerShown = owner.isVisible() && !owner.isMinimized();
    QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    // With the owner hidden or minimized, its geometry is ignored and the window centres on the
    // screen's free area instead.
    const QRect target = ownerShown ? owner.frameGeometry() : free;
    QRect placed(QPoint(), size());
    placed.moveCenter(target.center());
    if (ownerShown && !free.isEmpty()) {
        // The right side is tried before the left. With the owner's frame ending at x 500 and a
        // width of 340, 500 + 12 + 340 = 852 fits a free area ending at 1919, so the left edge
        // goes to 512. When neither side fits, the centred position stays.
        if (target.right() + kGap + width() <= free.right())
            placed.moveLeft(target.right() + kGap);
        else if (target.left() - kGap - width() >= free.left())
            placed.moveRight(target.left() - kGap);
    }
    // Right and bottom are pulled in before left and top are pushed out, so a window larger than
    // the free area keeps its top-left corner visible.
    if (!free.isEmpty()) {
        placed.moveRight(std::min(placed.right(), free.right()));
        placed.moveBottom(std::min(placed.bottom(), free.bottom()));
        placed.moveLeft(std::max(placed.left(), free.left()));
        placed.moveTop(std::max(placed.top(), free.top()));
    }
    move(placed.topLeft());
}

void RiWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a loss of activation matters here; the base handler runs first, so every other change
    // keeps its usual handling.
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // Only a turn to another window of this program dismisses the alarm; switching to another
    // program leaves it standing.
    QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        close();
}

} // namespace zorva
