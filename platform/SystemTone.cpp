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

} // namespace

std::unique_ptr<Tone> MakeSystemTone()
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
