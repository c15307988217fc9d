/*
 * Sounds tones on an input device that reports SND_TONE among its sound events. Open tries the
 * candidate paths in turn and keeps the first device with that ability. Play starts the tone,
 * sleeps for its duration and stops it by sending frequency 0.
 */
#include "platform/SpeakerTone.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zorva {
namespace {

bool CanSoundTone(int fd)
{
    // One bit per sound code up to SND_MAX, rounded up to whole words; with 64-bit longs any
    // SND_MAX below 64 gives one word.
    unsigned long bits[(SND_MAX + CHAR_BIT * sizeof(unsigned long)) / (CHAR_BIT * sizeof(unsigned long))]{};
    if (::ioctl(fd, EVIOCGBIT(EV_SND, sizeof bits), bits) < 0)
        return false;
    constexpr unsigned long kPerWord = CHAR_BIT * sizeof(unsigned long);
    return (bits[SND_TONE / kPerWord] >> (SND_TONE % kPerWord)) & 1UL;
}

std::vector<std::string> Candidates()
{
    // The usual name of the pcspkr device first, then every event device.
    std::vector<std::string> paths{"/dev/input/by-path/platform-pcspkr-event-spkr"};
    std::error_code ec;
    // An unreadable /dev/input sets ec instead of throwing, which leaves only the fixed path.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", ec))
        if (entry.path().filename().string().rfind("event", 0) == 0)
            paths.push_back(entry.path().string());
    return paths;
}

} // namespace

std::unique_ptr<SpeakerTone> SpeakerTone::Open(std::string* why)
{
    std::string lastError = "no PC speaker device";
    for (const std::string& path : Candidates()) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            // A missing path keeps the earlier message; any other open failure, such as a refused
            // permission, replaces it with the path and reason.
            if (errno != ENOENT)
                lastError = path + ": " + std::strerror(errno);
            continue;
        }
        if (CanSoundTone(fd))
            return std::unique_ptr<SpeakerTone>(new SpeakerTone(fd));
        ::close(fd);
    }
    *why = lastError;
    return nullptr;
}

SpeakerTone::~SpeakerTone() { ::close(fd_); }

void SpeakerTone::Play(int hz, int ms)
{
    Sound(hz);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    Sound(0);
}

void SpeakerTone::Sound(int hz)
{
    input_event event{};
    event.type = EV_SND;
    event.code = SND_TONE;
    event.value = hz;
    // A lost write only loses this tone; the alarm itself still shows.
    [[maybe_unused]] const auto written = ::write(fd_, &event, sizeof event);
}

} // namespace zorva
