#pragma once
#include <memory>

namespace zorva {

// The alarm tone: plays hz for ms and returns when the tone has ended.
class Tone {
public:
    virtual ~Tone() = default;
    virtual void Play(int hz, int ms) = 0;
};

// The best tone this machine offers, chosen at the first Play: the PC speaker where its input device
// is writable, else a sine on ALSA's "default" device, else silence (said once on stderr).
std::unique_ptr<Tone> MakeSystemTone();

} // namespace zorva
