// Renders the Setup program's main window once per tab into OUTDIR/tab-<name>.png, on the
// simulated chip ($ZORVA_SIM_FILE) set to fixed readings and with the given settings file.
// The window runs a fixed number of ticks by hand and its timer never fires, so the graph and
// the extremes are the same on every run; scripts/tab-shots.sh sets up the scratch folders.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include "chip/SimulatedChip.h"
#include "platform/testing/FakePresence.h"
#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"
#include "setup/RiWindow.h"
#include "setup/SetupProgram.h"

using namespace zorva;

namespace {

constexpr int kTicks = 40;
const char* const kTabFiles[] = {"cooling", "temperature", "power", "general", "analysis", "info"};

// One thermometer in alarm, one fan below its limit, everything else well inside.
void SetReadings(SimulatedChip& chip)
{
    chip.Reset();
    chip.SetTemperature(1, 47);
    chip.SetTemperature(2, 38.5);
    chip.SetTemperature(3, 31);
    chip.SetFanRpm(1, 4400);
    chip.SetFanPulses(1, 2);
    chip.SetFanRpm(2, 1200);
    chip.SetFanRpm(3, 0);
    chip.SetVoltage(VoltageChannel::Core1, 2.2);
    chip.SetVoltage(VoltageChannel::Core2, 2.2);
    chip.SetVoltage(VoltageChannel::IO, 3.3);
    chip.SetVoltage(VoltageChannel::P5, 5.0);
    chip.SetVoltage(VoltageChannel::P12, 12.0);
    chip.SetVoltage(VoltageChannel::N12, 12.0);
    chip.SetVoltage(VoltageChannel::N5, 5.0);
}

int Fail(const char* what)
{
    std::fprintf(stderr, "zorva-tab-shots: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return Fail("usage: zorva-tab-shots OUTDIR SETTINGS_FILE");
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const char* simFile = std::getenv("ZORVA_SIM_FILE");
    if (!simFile || !*simFile)
        return Fail("ZORVA_SIM_FILE must name a scratch chip file");
    if (!QDir().mkpath(outDir))
        return Fail("cannot make the output folder");

    PortOpenResult opened = SimulatedChip::Open(simFile);
    if (!opened.port)
        return Fail(opened.error.c_str());
    auto& chip = static_cast<SimulatedChip&>(*opened.port);
    SetReadings(chip);

    testing::FakePresence presence;
    testing::RecordingTone tone;
    testing::ScriptedDialogs dialogs;
    testing::FakeProgramStarter starter;
    SetupProgram program({chip, presence, tone, dialogs, starter, QString::fromLocal8Bit(argv[2]), false, QString(),
                          u'.'});
    if (!program.Start())
        return Fail("the Setup program did not start");
    program.Window().Timer1()->stop();
    program.Window().show();
    for (int i = 0; i < kTicks; ++i)
        program.Cycle().Tick();

    QTabWidget* tabs = program.Window().Tabla();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/tab-%2.png").arg(outDir, QLatin1String(kTabFiles[i]));
        if (!program.Window().grab().save(file))
            return Fail("cannot write a picture");
        std::printf("%s\n", qPrintable(file));
    }
    delete program.Display().Alarm();
    return 0;
}
