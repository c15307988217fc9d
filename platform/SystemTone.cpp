#include "platform/AlsaTone.h"
#include "platform/SpeakerTone.h"
#include "platform/Tone.h"

#include <cstdio>

namespace zorva {
namespace {

// No sound device at all: says why once, at the first tone, and keeps quiet after.
class SilentTone : public Tone {
public:
    explicit SilentTone(std::string why) : why_(std::move(why)) {}
    void Play(int, int) override
    {
        if (told_)
            return;
        told_ = true;
        std::fprintf(stderr, "zorva: alarm tone silent: %s\n", why_.c_str());
    }

private:
    std::string why_;
    bool told_ = false;
};

// The best device is looked for at the first tone: a monitor that never alarms never loads ALSA.
class ChosenAtFirstTone : public Tone {
public:
    void Play(int hz, int ms) override
    {
        if (!chosen_)
            chosen_ = Choose();
        chosen_->Play(hz, ms);
    }

private:
    static std::unique_ptr<Tone> Choose();
    std::unique_ptr<Tone> chosen_;
};

} // namespace

std::unique_ptr<Tone> MakeSystemTone() { return std::make_unique<ChosenAtFirstTone>(); }

std::unique_ptr<Tone> ChosenAtFirstTone::Choose()
{
    std::string speakerWhy;
    if (auto speaker = SpeakerTone::Open(&speakerWhy))
        return speaker;
    const std::string alsaWhy = AlsaTone::ProbeDevice("default");
    if (alsaWhy.empty())
        return std::make_unique<AlsaTone>("default");
    return std::make_unique<SilentTone>("PC speaker: " + speakerWhy + "; ALSA \"default\": " + alsaWhy);
}

} // namespace zorva
