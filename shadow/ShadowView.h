#pragma once
#include <QString>

namespace zorva {

// What the shadow monitor's cycle asks of its window and tray icon.
class ShadowView {
public:
    virtual ~ShadowView() = default;
    // The tray tip: a field of exactly 64 characters, left-aligned and padded with blanks.
    virtual void SetTip(const QString& tip) = 0;
    // Replaces the alarm lines (each ending in CR LF) and brings the alarm window forward, not modal.
    virtual void ShowAlarmWindow(const QString& alarmText) = 0;
    virtual void HideAlarmWindow() = 0;
    // The Setup program has started: end in its favour, leaving the tray icon.
    virtual void EndForSetup() = 0;
};

} // namespace zorva
