#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/SetupSettings.h"

namespace zorva::bench {
namespace {

// A settings file of about 50 MB: 500 000 keys in 1000 other groups of 500, values of about 90
// bytes, and the Setup program's 48 keys in a [Setup] group in the middle.
QByteArray LargeSettingsFile()
{
    QByteArray bytes;
    bytes.reserve(52 << 20);
    const QByteArray value(88, 'v');
    for (int group = 0; group < 1000; ++group) {
        if (group == 500) {
            bytes += "[Setup]\nnev1=FAN1:\nHo1min=40\nt1ria= 50\n\n";
        }
        bytes += "[Group" + QByteArray::number(group) + "]\n";
        for (int key = 0; key < 500; ++key)
            bytes += "key" + QByteArray::number(key) + '=' + value + '\n';
        bytes += '\n';
    }
    return bytes;
}

class LargeFile {
public:
    LargeFile()
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(LargeSettingsFile());
    }
    QTemporaryDir folder;
    QString path = folder.path() + QStringLiteral("/Telvo.ini");
};

// The Setup program's start: read the file, take its 48 keys.
void BM_LoadLargeSettingsFile(benchmark::State& state)
{
    const LargeFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSetupSettings(SettingsStore(file.path)));
    state.SetBytesProcessed(state.iterations() * QFile(file.path).size());
}

// The Setup program's close: all 48 keys edited into the file as it stands.
void BM_SaveLargeSettingsFile(benchmark::State& state)
{
    const LargeFile file;
    SettingsValues values = DefaultSettings();
    for (auto _ : state) {
        SettingsStore store(file.path);
        values.extremes.lowest[0] += 0.5f; // a real change each time
        if (!SaveSetupSettings(store, values).ok)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(file.path).size());
}

BENCHMARK(BM_LoadLargeSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargeSettingsFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorva::bench
