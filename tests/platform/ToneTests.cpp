/*
 * Plays tones through AlsaTone, timing each Play, first on ALSA's null device and then on an
 * unknown device. Play blocks for at least the given duration in milliseconds, whether or not the
 * device opened. A failure only leaves a text in LastError.
 */
#include "platform/AlsaTone.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace zorva {
namespace {

TEST(AlsaTone, PlaysOnTheNullDeviceForTheWholeDuration)
{
    AlsaTone tone("null");
    QElapsedTimer clock;
    clock.start();
    tone.Play(3000, 300);
    const qint64 elapsed = clock.elapsed();

    EXPECT_EQ(tone.LastError(), "");
    EXPECT_GE(elapsed, 300);
    // The upper bound, far above the 300 ms asked for, catches a Play that waits much longer than
    // its duration.
    EXPECT_LT(elapsed, 3000);
}

TEST(AlsaTone, UnknownDeviceFailsQuietlyButKeepsTheDuration)
{
    AlsaTone tone("no-such-zorva-device");
    QElapsedTimer clock;
    clock.start();
    tone.Play(3000, 100);

    EXPECT_NE(tone.LastError(), "");
    EXPECT_GE(clock.elapsed(), 100);
}

} // namespace
} // namespace zorva
