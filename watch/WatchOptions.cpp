/*
 * Turns zorva-watch's arguments (program name already removed) into a WatchOptions and holds the
 * usage text shown for --help or a bad command line. Parsing stops at the first error, so error
 * names only that first problem.
 */
#include "watch/WatchOptions.h"

namespace zorva {

const char* const kWatchUsage =
    "Usage: zorva-watch [--metrics-dir DIR] [--on-alarm COMMAND] [--once]\n"
    "       zorva-watch --alert-rules\n"
    "Watches the W83781D with the shadow monitor's settings and rules, headless.\n"
    "  --metrics-dir DIR   write DIR/zorva.prom after each pass (node_exporter's textfile collector)\n"
    "  --on-alarm COMMAND  run COMMAND when an alarm begins (ZORVA_ALARM_* in its environment)\n"
    "  --once              one pass, then exit\n"
    "  --alert-rules       print Prometheus alerting rules made from the stored limits\n";

WatchOptions ParseWatchOptions(const QStringList& arguments)
{
    WatchOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the next argument as the option's value and moves i past it; a missing or empty
        // next argument sets error instead, e.g. a trailing "--metrics-dir" gives "--metrics-dir
        // needs a value".
        const auto value = [&](QString& into) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                o.error = a + QStringLiteral(" needs a value");
            else
                into = arguments[++i];
        };
        // A repeated --metrics-dir or --on-alarm keeps the last value given; --help does not stop
        // parsing, so a later bad argument still sets error.
        if (a == QLatin1String("--metrics-dir"))
            value(o.metricsDir);
        else if (a == QLatin1String("--on-alarm"))
            value(o.onAlarm);
        else if (a == QLatin1String("--once"))
            o.once = true;
        else if (a == QLatin1String("--alert-rules"))
            o.alertRules = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.help = true;
        else
            o.error = QStringLiteral("unknown argument: ") + a;
        if (!o.error.isEmpty())
            break;
    }
    return o;
}

} // namespace zorva
