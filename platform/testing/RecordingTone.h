#pragma once
#include "platform/Tone.h"

#include <vector>

namespace zorva::testing {

// A silent tone that remembers every Play.
class RecordingTone : public Tone {
public:
    struct Call {
        int hz;
        int ms;
        bool operator==(const Call&) const = default;
    };

    void Play(int hz, int ms) override { calls.push_back({hz, ms}); }

    std::vector<Call> calls;
};

} // namespace zorva::testing
