#pragma once
#include <QString>
#include <QStringList>

#include "platform/testing/FakePresence.h"
#include "platform/testing/RecordingTone.h"
#include "settings/SetupSettings.h"
#include "shadow/ShadowView.h"
#include "tests/chipcontrol/SimChipFixture.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {

// The window as the cycle sees it: what it was told, in order.
class RecordingView : public ShadowView {
public:
    void SetTip(const QString& tip) override { tips.append(tip); }
    void ShowAlarmWindow(const QString& alarmText) override
    {
        shown.append(alarmText);
        visible = true;
    }
    void HideAlarmWindow() override { visible = false; }
    void EndForSetup() override { ++endsForSetup; }

    QStringList tips;
    QStringList shown;
    bool visible = false;
    int endsForSetup = 0;
};

// The settings an empty store gives: default names and limits, nothing watched.
inline ShadowSettings DefaultShadowSettings()
{
    return LoadShadowSettings(SettingsStore(NewScratchFolder("settings") + "/Telvo.ini"));
}

} // namespace zorva::test
