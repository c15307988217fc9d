#pragma once
#include "platform/Tone.h"

#include <string>

namespace zorva {

// A sine tone on an ALSA playback device, opened for each tone so the device stays free between alarms.
// Play always lasts the full duration; a device error is said once on stderr and the tone is silent.
class AlsaTone : public Tone {
public:
    explicit AlsaTone(const char* device);
    void Play(int hz, int ms) override;

    // Empty, or the error of the last tone.
    const std::string& LastError() const { return lastError_; }

    // Empty when the device opens for playback, else ALSA's error text.
    static std::string ProbeDevice(const char* device);

private:
    bool Write(int hz, int ms);

    std::string device_;
    std::string lastError_;
    bool errorReported_ = false;
};

} // namespace zorva
