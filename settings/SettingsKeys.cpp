#include "settings/SettingsKeys.h"

#include "settings/ValueText.h"

#include <cmath>
#include <limits>

namespace zorva {

QString KeyName(Key key) { return QString::fromLatin1(KeyInfo(key).name); }

QString DefaultText(Key key) { return QString::fromLatin1(KeyInfo(key).defaultText); }

int WholeFromText(Key key, QStringView text)
{
    const SettingKey& info = KeyInfo(key);
    const double number = ParseLeadingNumber(text);
    switch (info.kind) {
    case SettingKind::CheckBox:
        // Rounded like every whole number first, so "0.3" stays clear; any other whole number is set.
        return RoundHalfEven(number) != 0 ? 1 : 0;
    case SettingKind::Divisor: {
        // Clamped to one place beyond the range, so that only values within it can pass.
        const int divisor = ToWhole(number, info.min - 1, info.max + 1);
        if (divisor == 1 || divisor == 2 || divisor == 4 || divisor == 8)
            return divisor;
        return WholeFromText(key, DefaultText(key));
    }
    case SettingKind::PulseFactor: {
        const int factor = ToWhole(number, info.min - 1, info.max + 1);
        if (factor >= info.min && factor <= info.max)
            return factor;
        return WholeFromText(key, DefaultText(key));
    }
    case SettingKind::Speed: return ToWhole(std::fabs(number), info.min, info.max);
    default: return ToWhole(number, info.min, info.max);
    }
}

float ExtremeFromText(QStringView text)
{
    // A hand-edited value beyond the float range is held at its edge, so it still writes back as a number.
    constexpr double kLargest = std::numeric_limits<float>::max();
    double number = ParseLeadingNumber(text);
    if (number > kLargest)
        number = kLargest;
    if (number < -kLargest)
        number = -kLargest;
    return static_cast<float>(number);
}

} // namespace zorva
