/*
 * Builds a Prometheus rules file in YAML from the stored alarm settings, one rule for each
 * watched, named and mapped channel. Rule assembles each entry from an expression on the channel's
 * metric, selected by its sensor label through Selector, and a summary annotation. Quoted makes
 * both into YAML strings, and Literal stops user names from being read as templates. Voltage
 * windows come from ShadowVoltageWindows and are turned into signed bounds before use.
 */
#include "watch/AlertRules.h"

#include <algorithm>

#include "monitor/AlarmEvents.h"
#include "settings/ValueText.h"
#include "shadow/ShadowCycle.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// A YAML double-quoted scalar.
QString Quoted(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + c;
        else if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Prometheus reads an annotation as a Go template: "{{" in a user's name becomes a template that
// prints it.
QString Literal(QString name) { return name.replace(QStringLiteral("{{"), QStringLiteral("{{`{{`}}")); }

// Goes through float, so a limit prints the way GeneralFloat prints any float reading.
QString Number(double value) { return GeneralFloat(static_cast<float>(value), QLatin1Char('.')); }

QString Rule(const QString& alert, const QString& expr, const QString& summary)
{
    return QStringLiteral(
               "      - alert: %1\n"
               "        expr: %2\n"
               "        labels:\n"
               "          severity: critical\n"
               "        annotations:\n"
               "          summary: %3\n")
        .arg(alert, Quoted(expr), Quoted(summary));
}

QString Selector(const char* metric, std::uint8_t code)
{
    return QStringLiteral("%1{sensor=\"%2\"}").arg(QLatin1String(metric), SensorId(code));
}

} // namespace

QString AlertRules(const ShadowSettings& settings, const MappedChannels& mapped)
{
    const auto has = [&](Reading channel) { return mapped[static_cast<std::size_t>(Index(channel))]; };
    QString rules;
    for (int n = 1; n <= kThermometerCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // A thermometer gets a rule only if its alarm is on, it has a name and a sensor is mapped
        // to it.
        if (!settings.tempWatched[i] || settings.thermoName[i].isEmpty() || !has(ThermometerReading(n)))
            continue;
        // The same limit text feeds both the expression and the summary, so the two always show
        // the same number.
        const QString limit = QString::number(settings.tempLimit[i]);
        rules += Rule(QString::fromUtf8(texts::kTemperatureAlert),
                      Selector(texts::kTemperatureMetric, TemperatureAlarmCode(n)) + QStringLiteral(" >= ") + limit,
                      QStringLiteral("%1 {{ $value }} °C on {{ $labels.instance }}, alarm point %2 °C")
                          .arg(Literal(settings.thermoName[i]), limit));
    }
    for (int n = 1; n <= kFanCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (!settings.fanWatched[i] || settings.fanName[i].isEmpty() || !has(FanSpeedReading(n)))
            continue;
        // A standing fan (0) alarms whatever its low limit; speeds are whole numbers.
        const int below = std::max<int>(settings.lowLimit[i], 1);
        rules += Rule(QString::fromUtf8(texts::kFanAlert),
                      Selector(texts::kFanMetric, FanAlarmCode(n)) + QStringLiteral(" < ") + QString::number(below),
                      QStringLiteral("%1 {{ $value }} 1/min on {{ $labels.instance }}, low limit %2 1/min")
                          .arg(Literal(settings.fanName[i]), QString::number(settings.lowLimit[i])));
    }
    const VoltageLimits windows = ShadowVoltageWindows(settings);
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        if (!settings.voltageWatched[Index(info.channel)] || !has(VoltageReading(info.channel)))
            continue;
        const VoltageWindow& w = windows[Index(info.channel)];
        // The metrics carry the negative rails with their sign; their windows are magnitudes.
        const double low = info.negative ? -double(w.upper) : double(w.lower);
        const double high = info.negative ? -double(w.lower) : double(w.upper);
        const QString selector = Selector(texts::kVoltageMetric, info.alarmCode);
        rules += Rule(QString::fromUtf8(texts::kVoltageAlert),
                      QStringLiteral("%1 < %2 or %1 > %3").arg(selector, Number(low), Number(high)),
                      QStringLiteral("%1 {{ $value }} V on {{ $labels.instance }}, window %2 to %3 V")
                          .arg(VoltageName(info.alarmCode), Number(low), Number(high)));
    }
    const QString out = QStringLiteral(
        "# Made by zorva-watch --alert-rules from the stored limits\ngroups:\n  - name: zorva\n    rules:");
    // With no rules the list is written as "rules: []", which keeps the file valid YAML.
    return rules.isEmpty() ? out + QStringLiteral(" []\n") : out + QLatin1Char('\n') + rules;
}

} // namespace zorva
