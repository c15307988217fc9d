#pragma once

#include <array>
#include <cstdint>

namespace zorva {

// Highest and lowest speed of each fan since start-up or the last graph clear, and the spread
// between them as a percentage of the nominal speed.
class FanSpread {
public:
    static constexpr int kFanCount = 3;
    // Starting extremes: the first speed of each fan replaces both.
    static constexpr std::int16_t kHighestStart = 0;
    static constexpr std::int16_t kLowestStart = 20000;

    FanSpread();

    // Takes fan (1..3)'s speed into its extremes and returns the spread in percent.
    // A fan outside 1..3 changes nothing and gives 0.
    float Update(int fan, std::int32_t speed, std::int16_t nominal);
    // Back to the starting extremes for every fan.
    void Reset();

    // Extremes of fan 1..3; a fan outside 1..3 gives the starting values.
    std::int16_t Highest(int fan) const;
    std::int16_t Lowest(int fan) const;

private:
    std::array<std::int16_t, kFanCount> highest_;
    std::array<std::int16_t, kFanCount> lowest_;
};

} // namespace zorva
