#pragma once
#include <QString>
#include <QStringList>

namespace zorva {

struct WatchOptions {
    QString metricsDir; // empty: no metrics file
    QString onAlarm;    // empty: no command
    bool once = false;
    bool alertRules = false;
    bool help = false;
    QString error; // what is wrong with the command line, else empty
};

WatchOptions ParseWatchOptions(const QStringList& arguments);
extern const char* const kWatchUsage;

} // namespace zorva
