// The doubles other areas use in place of the desktop; all included here so they stay compiling.
#include "platform/testing/FakePresence.h"
#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace zorva::testing {
namespace {

// GoAwayAfter keeps Sarvel present for two looks and absent from the third. A look at another
// title does not count toward those two and reports absent. probes lists every title looked at, in
// order.
TEST(FakePresence, GoesAwayAfterTheGivenLooks)
{
    FakePresence presence;
    presence.GoAwayAfter("Sarvel", 2);
    EXPECT_TRUE(presence.IsPresent("Sarvel"));
    EXPECT_FALSE(presence.IsPresent("Zorvamonitor"));
    EXPECT_TRUE(presence.IsPresent("Sarvel"));
    EXPECT_FALSE(presence.IsPresent("Sarvel"));
    EXPECT_EQ(presence.probes, QStringList({"Sarvel", "Zorvamonitor", "Sarvel", "Sarvel"}));
}

// The queued false is answered first, then unscriptedAnswer. shown records both questions as well
// as the critical box, three entries in all.
TEST(ScriptedDialogs, AnswersFromTheQueueThenTheDefault)
{
    ScriptedDialogs dialogs;
    dialogs.answers = {false};
    dialogs.unscriptedAnswer = true;
    EXPECT_FALSE(dialogs.AskYesNo("first"));
    EXPECT_TRUE(dialogs.AskYesNo("second"));
    dialogs.Critical("gone");
    EXPECT_EQ(dialogs.shown.last(), (ScriptedDialogs::Shown{ScriptedDialogs::CriticalBox, "gone"}));
    EXPECT_EQ(dialogs.shown.size(), 3);
}

} // namespace
} // namespace zorva::testing
