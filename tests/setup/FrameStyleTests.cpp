/*
 * Checks the frame look that UseFrameStyle gives a group box. The fixture builds one 160 by 80 box
 * with a label inside, puts an 8 point Arial font on the owning widget and applies the style once.
 * The tests grab the box as an image, probe single pixels for the palette's mid colour, and
 * compare fonts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include "setup/FrameStyle.h"

using namespace zorva;

namespace {

class FrameStyleTest : public ::testing::Test {
protected:
    FrameStyleTest()
    {
        frame = new QGroupBox(QStringLiteral("Min/Max"), &owner);
        frame->setGeometry(0, 0, kWidth, kHeight);
        inside = new QLabel(QStringLiteral("40.00°"), frame);
        owner.setFont(QFont(QStringLiteral("Arial"), 8));
        UseFrameStyle({frame}, &owner);
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;
    QWidget owner;
    QGroupBox* frame;
    QLabel* inside;
};

TEST_F(FrameStyleTest, LineRunsHalfADesktopLineDownAroundTheFrameAndOpensUnderTheCaption)
{
    const QImage image = frame->grab().toImage();
    const QRgb line = frame->palette().color(QPalette::Mid).rgb();
    // Half the application font's line height, rounded: the top edge is expected on this row, and
    // the contents start one pixel below it.
    const int top = qRound(QFontMetrics(QApplication::font()).height() * 0.5);
    const int middle = (top + kHeight) / 2;

    EXPECT_EQ(image.pixel(kWidth - 10, top), line) << "top edge, right of the caption";
    EXPECT_NE(image.pixel(kWidth - 10, top - 1), line) << "nothing above the top edge";
    EXPECT_EQ(image.pixel(0, middle), line) << "left edge";
    EXPECT_EQ(image.pixel(kWidth - 1, middle), line) << "right edge";
    EXPECT_EQ(image.pixel(kWidth / 2, kHeight - 1), line) << "bottom edge";
    // Column 9 falls in the gap left open for the caption, so the line must break there.
    EXPECT_NE(image.pixel(9, top), line) << "the gap before the caption's text";
    EXPECT_NE(image.pixel(0, top), line) << "a rounded corner";

    const QRect contents = frame->contentsRect();
    EXPECT_EQ(contents.top(), top + 1);
    EXPECT_EQ(contents.left(), 1);
}

TEST_F(FrameStyleTest, ControlsInsideShowTheDesktopFontWhileTheCaptionKeepsTheWindowFont)
{
    EXPECT_EQ(inside->font(), QApplication::font());
    EXPECT_EQ(frame->font(), owner.font());
}

} // namespace
