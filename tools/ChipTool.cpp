/*
 * Runs the zorva-chip command line and turns each outcome into exit status 0, 1 or 2. The order of
 * checks is help, then argument lengths, then sensors, sources and map, and last the
 * simulated-chip commands. sensors picks a backend and, for the port and simulated backends,
 * refuses while a monitoring program holds its presence lock; it then opens the readings and
 * prints the report. A simulated-chip command is fully parsed before the chip file is opened, so a
 * bad argument returns 2 without touching the file.
 */
#include "tools/ChipTool.h"

#include "chip/OpenChip.h"
#include "chip/SimulatedChip.h"
#include "platform/RuntimeFolder.h"
#include "readings/OpenReadings.h"
#include "tools/RunningMonitor.h"
#include "tools/SensorsReport.h"
#include "tools/SimCommands.h"
#include "tools/SourcesCommands.h"

namespace zorva::tools {
namespace {

// Printed as it stands for an empty command line or any of the three help spellings. It also
// documents every command's arguments and exit statuses, so a change to a command's parsing or
// results belongs here too.
constexpr const char* kUsage = R"(Usage: zorva-chip COMMAND [ARGUMENTS]

Reads the chip the way Zorvamonitor and Sarvel do, maps any PC's sensors onto the thirteen
channels, and drives the simulated chip.

  sensors               read all thirteen channels from the chip that ZORVA_CHIP names: hwmon
                        (the kernel driver's files), port (the chip's ports), sim (the simulated
                        chip), each with the W83781D's identification, or sensors (any chip
                        through libsensors, each channel from the sensor mapped to it); unset,
                        hwmon when the driver shows a w83781d, else port when zorva-port is
                        installed with its capability and finds one, else sensors. A channel
                        without a reading shows ---
  sources [--json]      list every temperature, voltage and fan sensor libsensors shows (with
                        the machine's sensors configuration applied): chip/feature, label, kind,
                        value and the channel mapped to it. --json prints one JSON array of
                        {"chip", "feature", "label", "kind", "value", "channel"}; value as
                        sensors -j prints it, null when the read failed; channel only when mapped
  map CHANNEL SENSOR    map a channel (temp1..temp3, fan1..fan3, in0..in6) to a sensor named
                        CHIP/FEATURE as sources lists it, of the same kind, or to none; stored
                        in the [Sources] group of Telvo.ini. Until a map is stored, the first
                        map is made from the sensors at each start
  set NAME VALUE        set an input of the simulated chip:
                          temp1                   degrees, 0 to 255 in whole degrees
                          temp2 temp3             degrees, 0 to 255 in half-degree steps
                          core1 core2 io p5v p12v volts, 0 or more
                          n12v n5v                volts as magnitudes, 0 or more
                          in0 ... in6             the same inputs under the names sensors prints;
                                                  in5 and in6 also take the negative value it shows
                          fan1 fan2 fan3          rpm, 0 or more (0 = stopped)
                          fan1-pulses fan2-pulses fan3-pulses
                                                  pulse factor, 1 or 2
                          wobble                  on or off (a slow swing of temperatures and fans)
  get REG [BANK]        print a register of the simulated chip as 0xNN
  put REG VALUE [BANK]  write a register of the simulated chip; on a reading register the value
                        is held until the next set of that input. 0x4F sets the vendor byte
                        that bit 7 of 0x4E selects (0x5C with it set, 0xA3 clear), 0x58 the chip
                        ID: another identity shows in the programs' titles
  dump                  print every register the programs use, bank by bank
  reset                 put the simulated chip back to its power-on state

set, get, put, dump and reset always work on the simulated chip, whatever ZORVA_CHIP says: the
file $ZORVA_SIM_FILE, else w83781d in the per-user runtime folder. get, put and dump leave the
bank select (0x4E) as they find it. REG, VALUE and BANK take decimal or 0x-hex; BANK is 0 (the
default), 1 or 2, and banks 1 and 2 hold registers 0x50 to 0x56. sensors reckons every fan with
a pulse factor of 1. Nothing locks the ports, so sensors refuses while Zorvamonitor or Sarvel
runs: their register accesses and its own would interleave and could land in the wrong
registers. On hwmon it reads the driver's files, which never race, and runs at any time. get
and dump read the simulated chip without touching its ports and never write its file. A file
that is not a simulated chip is refused and left alone; reset makes a chip file of an older
layout new.

Exit status: 0 done, 1 chip not available (or in use by Zorvamonitor or Sarvel), or a mapped
channel gave no reading, 2 bad arguments (nothing changed).
)";

// The limit covers every argument, the command word included. For example, a 100-character
// argument is refused with status 2, echoing only its first 24 characters followed by "...".
constexpr std::size_t kLongestArgument = 64;

// Returns 1 in three cases: the chip can't be opened, a monitor is running, or the report was
// printed but a mapped channel gave no reading. Otherwise it returns 0.
int RunSensors(std::ostream& out, std::ostream& err)
{
    // Reading the kernel driver's files never races; the two-step register protocol does.
    const ChipChoice choice = ChooseChip();
    // Only these two backends are checked against a running monitor. The hwmon and libsensors
    // backends go straight to OpenReadings.
    if (choice.backend == ChipBackend::Port || choice.backend == ChipBackend::Simulated) {
        // The programs' presence locks live in the runtime folder; without it nobody can tell.
        if (std::string error; RuntimeFolder(&error).empty())
            return Unavailable(err,
                               "cannot tell whether Zorvamonitor or Sarvel is monitoring the chip without a "
                               "usable runtime folder: " +
                                   error);
        // The setup program is checked before the shadow monitor, so with both running the message
        // names Zorvamonitor.
        if (const std::string running = RunningMonitor(); !running.empty())
            return Unavailable(err, running +
                                        " is monitoring the chip; close it first, as its port accesses and "
                                        "these would interleave");
    }
    // On failure readings is null and error carries the reason, which becomes the exit-1 message.
    OpenedReadings opened = OpenReadings(choice);
    if (!opened.readings)
        return Unavailable(err, opened.error);
    // The identity registers are read only when the readings come from the W83781D's own
    // registers. A libsensors chip gets no port, so its report has no Vendor ID line.
    const SensorsSnapshot snapshot = ReadSensors(*opened.readings, opened.sensors ? nullptr : opened.port.get());
    out << FormatSensors(opened.device, opened.adapter, snapshot);
    // The report is already on out when this returns 1, so a failed mapped channel still shows
    // "---" in the output.
    return snapshot.failed ? kExitChipUnavailable : kExitDone;
}

// The cast relies on SimulatedChip::Open returning a port that is a SimulatedChip. Once the file
// is open the status is 0 whatever the command prints, and command.access, set by the parser,
// decides how the file is opened.
int RunOnSimulatedChip(const SimCommand& command, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::string path = SimulatedChip::DefaultPath(&error);
    if (path.empty())
        return Unavailable(err, "no place for the simulated chip file: " + error);
    PortOpenResult opened = SimulatedChip::Open(path, command.access);
    if (!opened.port)
        return Unavailable(err, opened.error);
    command.run(static_cast<SimulatedChip&>(*opened.port), out);
    return kExitDone;
}

} // namespace

// Dispatch is on args[0] alone. Each command checks its own argument count and refuses with status
// 2 before anything is read or written.
int RunChipTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // An empty argument list counts as a request for help and exits 0, not as an error.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsage;
        return kExitDone;
    }
    // No valid argument is this long; an error message should not echo pages of it back.
    for (const std::string& arg : args)
        if (arg.size() > kLongestArgument)
            return Refuse(err, "an argument of " + std::to_string(arg.size()) + " characters is too long: \"" +
                                   arg.substr(0, 24) + "...\" (see zorva-chip --help)");
    // Any extra argument is refused rather than ignored.
    if (args[0] == "sensors")
        return args.size() == 1 ? RunSensors(out, err) : Refuse(err, "sensors takes no arguments");
    if (args[0] == "sources") {
        // --json is accepted only as the second and last argument, and RunSources receives whether
        // it was given.
        if (args.size() == 1 || (args.size() == 2 && args[1] == "--json"))
            return RunSources(args.size() == 2, out, err);
        return Refuse(err, "sources takes only --json");
    }
    // Exactly a channel and a sensor are required. The text "none" is passed through to RunMap
    // like any sensor name.
    if (args[0] == "map")
        return args.size() == 3
                   ? RunMap(args[1], args[2], err)
                   : Refuse(err, "map takes a channel and a sensor: map CHANNEL CHIP/FEATURE, or map CHANNEL none");
    // Unknown words are caught here, so ParseSimCommand only sees set, get, put, dump or reset.
    if (!IsSimCommand(args[0]))
        return Refuse(err, "unknown command \"" + args[0] + "\" (see zorva-chip --help)");
    const SimCommand command = ParseSimCommand(args);
    // A parse failure is signalled by an empty run, with the reason in error.
    if (!command.run)
        return Refuse(err, command.error);
    return RunOnSimulatedChip(command, out, err);
}

} // namespace zorva::tools
