/*
 * Pins each fixed text of FixedTexts.h to its exact bytes. A table pairs each entry's name and
 * value with the literal it must equal, and one test walks the table, naming every entry that
 * differs. The texts cover program names, window titles, alarm line pieces, the settings file and
 * its keys, alarm environment variable names, and metric and alert names.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "texts/FixedTexts.h"

namespace zorva::texts {
namespace {

// The name is kept as text, since a failing pair of string_views alone would not say which entry
// it was.
struct Pinned {
    const char* name;
    // Two entries may share the same text, as kNoSpread and kNoValue do, yet each is pinned on its
    // own.
    std::string_view text;     // the table's entry
    std::string_view expected; // what users, stored files and the other program meet
};

// Every entry as the programs must show, store or look for it, byte for byte. A failure here means
// an entry was "corrected": put it back, odd spelling and all. Letters beyond ASCII are given as their
// UTF-8 bytes, so a header saved in another encoding fails too.
const Pinned kPinned[] = {
    {"kSetupProgram", kSetupProgram, "Zorvamonitor"},
    {"kShadowMonitor", kShadowMonitor, "Sarvel"},
    {"kHiddenSwitch", kHiddenSwitch, "-hidden"},
    {"kSetupTitleName", kSetupTitleName, "Zorva Darudedurovuvid"},
    {"kShadowTitleName", kShadowTitleName, "Zorva Zuvavaravevave"},
    {"kSetupTitleRole", kSetupTitleRole, "Setup"},
    {"kShadowTitleRole", kShadowTitleRole, "Sarvel"},
    {"kTitleChip", kTitleChip, "W83781D"},
    {"kTitleForeignChip", kTitleForeignChip, "ID:"},
    {"kCloseQuestion", kCloseQuestion, "Does it kepp working without monitoring?"},
    {"kHandOverQuestion", kHandOverQuestion, "Analyses are stopped during shadow-monitoring!\nContinue?"},
    {"kShadowMonitorMissing", kShadowMonitorMissing, "The shadow-monitoring system can't be found!"},
    {"kSetupProgramMissing", kSetupProgramMissing, "Setup sytems not found!"},
    {"kPathPrefix", kPathPrefix, "Path: "},
    {"kGraphExplanation", kGraphExplanation,
     "The deviation from the nominal value of the speed\nof color-marked fans is given in terms of percents."},
    {"kPopupCaption", kPopupCaption, "Pop-up alarm!"},
    {"kAlarmHeading", kAlarmHeading, "ATTENTION!!!"},
    {"kShadowWindowCaption", kShadowWindowCaption, "Zorva Monitor"},
    {"kAlarmListTip", kAlarmListTip, "\xC3\x9Czenet lista"},                                       // Üzenet lista
    {"kSetupButtonTip", kSetupButtonTip, "\xC3\x89rt\xC3\xA9k m\xC3\xB3\x64os\xC3\xADt\xC3\xA1s"}, // Érték módosítás
    {"kSetupChoice", kSetupChoice, "Setup"},
    {"kExitChoice", kExitChoice, "Exit"},
    {"kStartMessage", kStartMessage, "Starting the background monitors!"},
    {"kStartTip", kStartTip, "Shadow Zorvamonitor"},
    {"kTipDegrees", kTipDegrees,
     "\xC2\xB0"
     "C "},
    {"kSetupThermoInfix", kSetupThermoInfix, " Alarm:"},
    {"kSetupThermoSuffix", kSetupThermoSuffix,
     "\xC2\xB0"
     "C !"},
    {"kShadowThermoInfix", kShadowThermoInfix, " Alarm! "},
    {"kShadowThermoSuffix", kShadowThermoSuffix,
     "\xC2\xB0"
     "C!"},
    {"kVoltageInfix", kVoltageInfix, " Alarm:"},
    {"kVoltageSuffix", kVoltageSuffix, " V!"},
    {"kFanInfix", kFanInfix, " (Cooling) Alarm:"},
    {"kAlarmLineEnd", kAlarmLineEnd, "\r\n"},
    {"kVoltageInputs[0]", kVoltageInputs[0], "Core1"},
    {"kVoltageInputs[1]", kVoltageInputs[1], "Core2"},
    {"kVoltageInputs[2]", kVoltageInputs[2], "I/O"},
    {"kVoltageInputs[3]", kVoltageInputs[3], "+5V"},
    {"kVoltageInputs[4]", kVoltageInputs[4], "+12V"},
    {"kVoltageInputs[5]", kVoltageInputs[5], "-12V"},
    {"kVoltageInputs[6]", kVoltageInputs[6], "-5V"},
    {"kFanStopped", kFanStopped, "Stop/Lack"},
    {"kSpeedUnit", kSpeedUnit, " 1/min"},
    {"kNoSpread", kNoSpread, "---"},
    {"kNoValue", kNoValue, "---"},
    {"kSpreadUnit", kSpreadUnit, " %"},
    {"kSettingsFile", kSettingsFile, "Telvo.ini"},
    {"kSettingsGroup", kSettingsGroup, "Setup"},
    {"kTrueText", kTrueText, " True"},
    {"kFalseText", kFalseText, " False"},
    {"kLogAlarmBegins", kLogAlarmBegins, "alarm begins: "},
    {"kLogAlarmEnds", kLogAlarmEnds, "alarm ends: "},
    {"kAlarmEnvChannel", kAlarmEnvChannel, "ZORVA_ALARM_CHANNEL"},
    {"kAlarmEnvName", kAlarmEnvName, "ZORVA_ALARM_NAME"},
    {"kAlarmEnvValue", kAlarmEnvValue, "ZORVA_ALARM_VALUE"},
    {"kAlarmEnvLimit", kAlarmEnvLimit, "ZORVA_ALARM_LIMIT"},
    {"kAlarmEnvUnit", kAlarmEnvUnit, "ZORVA_ALARM_UNIT"},
    {"kMetricsFile", kMetricsFile, "zorva.prom"},
    {"kTemperatureMetric", kTemperatureMetric, "zorva_temp_celsius"},
    {"kTemperatureLowestMetric", kTemperatureLowestMetric, "zorva_temp_lowest_celsius"},
    {"kTemperatureHighestMetric", kTemperatureHighestMetric, "zorva_temp_highest_celsius"},
    {"kVoltageMetric", kVoltageMetric, "zorva_in_volts"},
    {"kVoltageLowestMetric", kVoltageLowestMetric, "zorva_in_lowest_volts"},
    {"kVoltageHighestMetric", kVoltageHighestMetric, "zorva_in_highest_volts"},
    {"kFanMetric", kFanMetric, "zorva_fan_rpm"},
    {"kFanLowestMetric", kFanLowestMetric, "zorva_fan_lowest_rpm"},
    {"kFanHighestMetric", kFanHighestMetric, "zorva_fan_highest_rpm"},
    {"kAlarmMetric", kAlarmMetric, "zorva_alarm"},
    {"kReadFailuresMetric", kReadFailuresMetric, "zorva_read_failures_total"},
    {"kTemperatureAlert", kTemperatureAlert, "ZorvaTemperatureAlarm"},
    {"kFanAlert", kFanAlert, "ZorvaFanAlarm"},
    {"kVoltageAlert", kVoltageAlert, "ZorvaVoltageAlarm"},
};

// EXPECT_EQ on string_view compares length and bytes, so a trailing space, a dropped byte or
// another encoding of a letter all fail. Escapes in the table are split from the literal that
// follows, so a letter after them is not read as one more hex digit.
TEST(FixedTextsTest, EveryEntryKeepsItsExactBytes)
{
    // EXPECT rather than ASSERT, so the loop goes past a failure and one run reports every changed
    // entry.
    for (const Pinned& p : kPinned)
        EXPECT_EQ(p.text, p.expected) << p.name << " was changed; it must stay exactly as written";
}

} // namespace
} // namespace zorva::texts
