#pragma once
#include <QString>

#include "readings/SensorsSource.h"
#include "setup/ChannelChooser.h"

namespace zorva {

// The main window's menu over the libsensors source: every sensor of a channel's kind with its
// label, place and value now; a choice goes into the map from the next tick on and into the
// settings file's [Sources], so the shadow monitor and the watcher take it too.
class SensorsChooser final : public ChannelChooser {
public:
    SensorsChooser(SensorsSource& source, QString settingsPath) : source_(source), path_(std::move(settingsPath)) {}

    std::vector<SensorChoice> ChoicesFor(Reading channel) override;
    void Choose(Reading channel, const std::string& sensor) override;

private:
    SensorsSource& source_;
    QString path_;
};

} // namespace zorva
