/*
 * Plays the alarm tone through ALSA, loaded at run time. LoadAlsa binds the needed functions once.
 * Write opens the device for each tone, sets 16-bit mono at 48 kHz, writes a ramped sine and
 * drains it, and the unique_ptr closes the device on every path. Play wraps Write, reports the
 * first failure on stderr and always waits out the tone's duration. ProbeDevice only checks that a
 * device can be opened.
 */
#include "platform/AlsaTone.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>
#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace zorva {
namespace {

// kLatencyUs is 100000 µs, i.e. 100 ms of buffering. kAmplitude is 40 % of full 16-bit scale.
constexpr unsigned kRate = 48000;
constexpr unsigned kLatencyUs = 100000;
constexpr double kAmplitude = 0.4 * 32767;
// Short ramps at both ends, so the tone starts and stops without a click.
constexpr unsigned kRampFrames = kRate / 200;

// For 3000 Hz and 500 ms: frames = 48000 × 500 / 1000 = 24000. edge is the distance to the nearer
// end, and the ramp reaches full volume after kRampFrames = 240 frames, so frame 120 plays at half
// volume. With zero frames the loop never runs.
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

// The ALSA library, loaded at the first tone instead of at start: it and its configuration take
// memory that a monitor without alarms never needs.
struct Alsa {
    // Each member has the exact pointer type of its ALSA declaration: the header is needed to
    // build, the library only when a tone plays.
    decltype(&snd_lib_error_set_handler) setErrorHandler;
    decltype(&snd_pcm_open) open;
    decltype(&snd_pcm_close) close;
    decltype(&snd_pcm_set_params) setParams;
    decltype(&snd_pcm_writei) writei;
    decltype(&snd_pcm_recover) recover;
    decltype(&snd_pcm_drain) drain;
    decltype(&snd_strerror) strerror;
};

template <class F>
bool Bind(void* library, const char* name, F& function)
{
    // dlsym's result is cast to the member's type. A missing symbol leaves null and returns false.
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

// Null when the library is missing; it stays loaded once loaded.
const Alsa* LoadAlsa()
{
    // The static is initialised once, so a failed load is remembered too, and later tones do not
    // try again.
    static const Alsa* const alsa = []() -> const Alsa* {
        void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        // Static, so the returned pointer stays valid after the lambda ends.
        static Alsa bound{};
        const bool complete = Bind(library, "snd_lib_error_set_handler", bound.setErrorHandler) &&
                              Bind(library, "snd_pcm_open", bound.open) &&
                              Bind(library, "snd_pcm_close", bound.close) &&
                              Bind(library, "snd_pcm_set_params", bound.setParams) &&
                              Bind(library, "snd_pcm_writei", bound.writei) &&
                              Bind(library, "snd_pcm_recover", bound.recover) &&
                              Bind(library, "snd_pcm_drain", bound.drain) &&
                              Bind(library, "snd_strerror", bound.strerror);
        if (!complete)
            return nullptr;
        // Installed once, so ALSA's own stderr messages are dropped and Play's single line remains
        // the only report.
        bound.setErrorHandler(IgnoreAlsaError);
        return &bound;
    }();
    return alsa;
}

constexpr const char* kNoAlsa = "the ALSA library (libasound.so.2) cannot be loaded";

} // namespace

AlsaTone::AlsaTone(const char* device) : device_(device) {}

void AlsaTone::Play(int hz, int ms)
{
    if (ms <= 0)
        return;
    // end is taken before Write, so the time spent opening and writing counts toward the duration.
    // sleep_until returns at once if it is already past.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // errorReported_ limits the stderr report to the first failure of this object.
    if (!Write(hz, ms) && !errorReported_) {
        errorReported_ = true;
        std::fprintf(stderr, "zorva: alarm tone silent: ALSA device \"%s\": %s\n", device_.c_str(), lastError_.c_str());
    }
    // Devices that do not play in real time (and failed ones) still keep the tone's duration.
    std::this_thread::sleep_until(end);
}

bool AlsaTone::Write(int hz, int ms)
{
    lastError_.clear();
    const Alsa* alsa = LoadAlsa();
    if (!alsa) {
        lastError_ = kNoAlsa;
        return false;
    }
    snd_pcm_t* raw = nullptr;
    // A blocking open: a busy device makes the tone wait. ProbeDevice opens non-blocking so that
    // it does not wait.
    int err = alsa->open(&raw, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (err < 0) {
        lastError_ = alsa->strerror(err);
        return false;
    }
    const auto closer = [alsa](snd_pcm_t* pcm) { alsa->close(pcm); };
    const std::unique_ptr<snd_pcm_t, decltype(closer)> pcm(raw, closer);
    // Interleaved S16, one channel, kRate, resampling allowed, kLatencyUs. A failure here skips
    // the write loop and the drain and is reported.
    err = alsa->setParams(raw, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, kLatencyUs);
    const std::vector<short> samples = Sine(hz, ms);
    std::size_t done = 0;
    // Short writes advance done. A negative result goes to snd_pcm_recover quietly, and if
    // recovery fails, err ends the loop.
    while (err >= 0 && done < samples.size()) {
        const snd_pcm_sframes_t written = alsa->writei(raw, samples.data() + done, samples.size() - done);
        if (written < 0)
            err = alsa->recover(raw, static_cast<int>(written), 1);
        else
            done += static_cast<std::size_t>(written);
    }
    // drain returns once the queued samples have played.
    if (err >= 0)
        err = alsa->drain(raw);
    if (err < 0) {
        lastError_ = alsa->strerror(err);
        return false;
    }
    return true;
}

std::string AlsaTone::ProbeDevice(const char* device)
{
    const Alsa* alsa = LoadAlsa();
    if (!alsa)
        return kNoAlsa;
    snd_pcm_t* pcm = nullptr;
    const int err = alsa->open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0)
        return alsa->strerror(err);
    // The device is closed at once; an empty string means it can be opened.
    alsa->close(pcm);
    return {};
}

} // namespace zorva
