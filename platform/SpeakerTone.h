#pragma once
#include "platform/Tone.h"

#include <memory>
#include <string>

namespace zorva {

// The PC speaker, driven through its input device (the pcspkr driver's event device).
class SpeakerTone : public Tone {
public:
    // Opens the first writable event device that can sound a tone; null when there is none, with
    // why in *why.
    static std::unique_ptr<SpeakerTone> Open(std::string* why);
    ~SpeakerTone() override;
    SpeakerTone(const SpeakerTone&) = delete;
    SpeakerTone& operator=(const SpeakerTone&) = delete;

    void Play(int hz, int ms) override;

private:
    explicit SpeakerTone(int fd) : fd_(fd) {}
    void Sound(int hz);

    int fd_;
};

} // namespace zorva
