#include "monitor/FanSpread.h"

#include <algorithm>
#include <limits>

namespace zorva {

namespace {

bool IsFan(int fan) { return fan >= 1 && fan <= FanSpread::kFanCount; }

} // namespace

FanSpread::FanSpread() { Reset(); }

float FanSpread::Update(int fan, std::int32_t speed, std::int16_t nominal)
{
    if (!IsFan(fan))
        return 0.0f;
    const int index = fan - 1;
    // Speeds beyond the 16-bit extremes (tiny counts at the smallest factors) are held at the
    // range's edge rather than wrapping into an extreme of the wrong sign.
    const auto held = static_cast<std::int16_t>(std::clamp<std::int32_t>(speed,
                                                                         std::numeric_limits<std::int16_t>::min(),
                                                                         std::numeric_limits<std::int16_t>::max()));
    highest_[index] = std::max(highest_[index], held);
    lowest_[index] = std::min(lowest_[index], held);
    // A nominal below 1 counts as 1, as on the history graph, so an unset nominal cannot divide by zero.
    const int divisor = std::max<int>(nominal, 1);
    return static_cast<float>(highest_[index] - lowest_[index]) / static_cast<float>(divisor) * 100.0f;
}

void FanSpread::Reset()
{
    highest_.fill(kHighestStart);
    lowest_.fill(kLowestStart);
}

std::int16_t FanSpread::Highest(int fan) const { return IsFan(fan) ? highest_[fan - 1] : kHighestStart; }

std::int16_t FanSpread::Lowest(int fan) const { return IsFan(fan) ? lowest_[fan - 1] : kLowestStart; }

} // namespace zorva
