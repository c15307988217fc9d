#include "platform/AlsaTone.h"

#include <alsa/asoundlib.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace zorva {
namespace {

constexpr unsigned kRate = 48000;
constexpr unsigned kLatencyUs = 100000;
constexpr double kAmplitude = 0.4 * 32767;
// Short ramps at both ends, so the tone starts and stops without a click.
constexpr unsigned kRampFrames = kRate / 200;

std::vector<short> Sine(int hz, int ms)
{
    const auto frames = static_cast<std::size_t>(kRate) * static_cast<std::size_t>(ms) / 1000;
    std::vector<short> samples(frames);
    const double step = 2 * std::numbers::pi * hz / kRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double edge = static_cast<double>(std::min(i, frames - 1 - i));
        const double ramp = std::min(1.0, edge / kRampFrames);
        samples[i] = static_cast<short>(kAmplitude * ramp * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}

// ALSA reports its errors on stderr itself, several lines each; the tone says why it is silent in one.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa()
{
    static const bool quiet = snd_lib_error_set_handler(IgnoreAlsaError) == 0;
    (void)quiet;
}

struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

} // namespace

AlsaTone::AlsaTone(const char* device) : device_(device) {}

void AlsaTone::Play(int hz, int ms)
{
    if (ms <= 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (!Write(hz, ms) && !errorReported_) {
        errorReported_ = true;
        std::fprintf(stderr, "zorva: alarm tone silent: ALSA device \"%s\": %s\n", device_.c_str(),
                     lastError_.c_str());
    }
    // Devices that do not play in real time (and failed ones) still keep the tone's duration.
    std::this_thread::sleep_until(end);
}

bool AlsaTone::Write(int hz, int ms)
{
    lastError_.clear();
    QuietAlsa();
    snd_pcm_t* raw = nullptr;
    int err = snd_pcm_open(&raw, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (err < 0) {
        lastError_ = snd_strerror(err);
        return false;
    }
    const Pcm pcm(raw);
    err = snd_pcm_set_params(raw, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                             kLatencyUs);
    const std::vector<short> samples = Sine(hz, ms);
    std::size_t done = 0;
    while (err >= 0 && done < samples.size()) {
        const snd_pcm_sframes_t written =
            snd_pcm_writei(raw, samples.data() + done, samples.size() - done);
        if (written < 0)
            err = snd_pcm_recover(raw, static_cast<int>(written), 1);
        else
            done += static_cast<std::size_t>(written);
    }
    if (err >= 0)
        err = snd_pcm_drain(raw);
    if (err < 0) {
        lastError_ = snd_strerror(err);
        return false;
    }
    return true;
}

std::string AlsaTone::ProbeDevice(const char* device)
{
    QuietAlsa();
    snd_pcm_t* pcm = nullptr;
    const int err = snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0)
        return snd_strerror(err);
    snd_pcm_close(pcm);
    return {};
}

} // namespace zorva
