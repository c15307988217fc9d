#pragma once
#include <array>

// Texts that users, the settings file, scripts or the other program rely on word for word, and texts
// whose odd spelling is part of what the programs show. Every entry is written exactly as shown,
// typos included ("kepp", "sytems"): never correct one. A change here changes what stored
// files, the other program or a user's script meet; tests/texts pins each entry's bytes.
// The settings keys and their defaults follow the same rule; they live in settings/SettingsKeys.h.
namespace zorva::texts {

// The programs' application titles: their executables, their presence locks, the captions of their
// message boxes and their names in the system log. Each program finds the other by this name.
inline constexpr char kSetupProgram[] = "Zorvamonitor";
inline constexpr char kShadowMonitor[] = "Sarvel";
// The one argument that starts the shadow monitor without its window.
inline constexpr char kHiddenSwitch[] = "-hidden";

// Window titles: "<name> W83781D" or "<name> ID:<identification>", then " [<role>] V" and the version.
inline constexpr char kSetupTitleName[] = "Zorva Darudedurovuvid";
inline constexpr char kShadowTitleName[] = "Zorva Zuvavaravevave";
inline constexpr char kSetupTitleRole[] = "Setup";
inline constexpr char kShadowTitleRole[] = "Sarvel";
inline constexpr char kTitleChip[] = "W83781D";
inline constexpr char kTitleForeignChip[] = "ID:";

// Message boxes. A missing program's box adds a line break, kPathPrefix and the folder looked in.
inline constexpr char kCloseQuestion[] = "Does it kepp working without monitoring?";
inline constexpr char kHandOverQuestion[] = "Analyses are stopped during shadow-monitoring!\nContinue?";
inline constexpr char kShadowMonitorMissing[] = "The shadow-monitoring system can't be found!";
inline constexpr char kSetupProgramMissing[] = "Setup sytems not found!";
inline constexpr char kPathPrefix[] = "Path: ";
inline constexpr char kGraphExplanation[] =
    "The deviation from the nominal value of the speed\nof color-marked fans is given in terms of percents.";

// The alarm windows of both programs.
inline constexpr char kPopupCaption[] = "Pop-up alarm!";
inline constexpr char kAlarmHeading[] = "ATTENTION!!!";
inline constexpr char kShadowWindowCaption[] = "Zorva Monitor";
inline constexpr char kAlarmListTip[] = "Üzenet lista";
inline constexpr char kSetupButtonTip[] = "Érték módosítás";
inline constexpr char kSetupChoice[] = "Setup"; // the shadow monitor's button and menu item
inline constexpr char kExitChoice[] = "Exit";
inline constexpr char kStartMessage[] = "Starting the background monitors!";
// The shadow monitor's tray tip until its first tick, and the degrees after each temperature in it.
inline constexpr char kStartTip[] = "Shadow Zorvamonitor";
inline constexpr char kTipDegrees[] = "°C ";

// Alarm lines: name or input, infix, value, suffix, line end.
inline constexpr char kSetupThermoInfix[] = " Alarm:";
inline constexpr char kSetupThermoSuffix[] = "°C !";
inline constexpr char kShadowThermoInfix[] = " Alarm! ";
inline constexpr char kShadowThermoSuffix[] = "°C!";
inline constexpr char kVoltageInfix[] = " Alarm:";
inline constexpr char kVoltageSuffix[] = " V!";
inline constexpr char kFanInfix[] = " (Cooling) Alarm:";
inline constexpr char kAlarmLineEnd[] = "\r\n";
// Core 1, core 2, I/O, +5 V, +12 V, -12 V, -5 V.
inline constexpr std::array<const char*, 7> kVoltageInputs{"Core1", "Core2", "I/O", "+5V", "+12V", "-12V", "-5V"};

// Fan values, on the labels and in the alarm lines.
inline constexpr char kFanStopped[] = "Stop/Lack";
inline constexpr char kSpeedUnit[] = " 1/min";
inline constexpr char kNoSpread[] = "---";
// A channel without a reading: nothing mapped to it, or its read failed.
inline constexpr char kNoValue[] = "---";
inline constexpr char kSpreadUnit[] = " %";

// The settings file, its group and its Boolean texts.
inline constexpr char kSettingsFile[] = "Telvo.ini";
inline constexpr char kSettingsGroup[] = "Setup";
inline constexpr char kTrueText[] = " True";
inline constexpr char kFalseText[] = " False";

// What scripts and monitoring systems match: the alarm lines of the system log, the alarm command's
// environment, the watcher's metrics file with its metric names, and the alert names of its rules.
inline constexpr char kLogAlarmBegins[] = "alarm begins: ";
inline constexpr char kLogAlarmEnds[] = "alarm ends: ";
inline constexpr char kAlarmEnvChannel[] = "ZORVA_ALARM_CHANNEL";
inline constexpr char kAlarmEnvName[] = "ZORVA_ALARM_NAME";
inline constexpr char kAlarmEnvValue[] = "ZORVA_ALARM_VALUE";
inline constexpr char kAlarmEnvLimit[] = "ZORVA_ALARM_LIMIT";
inline constexpr char kAlarmEnvUnit[] = "ZORVA_ALARM_UNIT";
inline constexpr char kMetricsFile[] = "zorva.prom";
inline constexpr char kTemperatureMetric[] = "zorva_temp_celsius";
inline constexpr char kTemperatureLowestMetric[] = "zorva_temp_lowest_celsius";
inline constexpr char kTemperatureHighestMetric[] = "zorva_temp_highest_celsius";
inline constexpr char kVoltageMetric[] = "zorva_in_volts";
inline constexpr char kVoltageLowestMetric[] = "zorva_in_lowest_volts";
inline constexpr char kVoltageHighestMetric[] = "zorva_in_highest_volts";
inline constexpr char kFanMetric[] = "zorva_fan_rpm";
inline constexpr char kFanLowestMetric[] = "zorva_fan_lowest_rpm";
inline constexpr char kFanHighestMetric[] = "zorva_fan_highest_rpm";
inline constexpr char kAlarmMetric[] = "zorva_alarm";
inline constexpr char kReadFailuresMetric[] = "zorva_read_failures_total";
inline constexpr char kTemperatureAlert[] = "ZorvaTemperatureAlarm";
inline constexpr char kFanAlert[] = "ZorvaFanAlarm";
inline constexpr char kVoltageAlert[] = "ZorvaVoltageAlarm";

} // namespace zorva::texts
