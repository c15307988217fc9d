/*
 * Parses command-line numbers strictly with std::from_chars, which needs the whole text to be
 * consumed. 0x-hex is handled as a whole number for both integers and decimals.
 */
#include "tools/NumberText.h"

#include <charconv>
#include <cmath>

namespace zorva::tools {
namespace {

// The prefix needs at least one digit after it. "0x" alone falls through to the decimal parse,
// which stops at 'x' and fails.
bool IsHex(std::string_view text) { return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'); }

// Trailing text such as "12abc", an empty string and out-of-range values all yield nullopt.
template <typename T, typename... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long long> ParseInteger(std::string_view text)
{
    if (IsHex(text)) {
        // from_chars would take a sign after the prefix; a hex number has none.
        if (text[2] == '-' || text[2] == '+')
            return std::nullopt;
        return ParseWhole<long long>(text.substr(2), 16);
    }
    return ParseWhole<long long>(text, 10);
}

std::optional<double> ParseDecimal(std::string_view text)
{
    if (IsHex(text)) {
        const auto whole = ParseInteger(text);
        // from_chars with general format doesn't read a 0x prefix, so hex goes through
        // ParseInteger: "0x1F" gives 31.0.
        return whole ? std::optional<double>(static_cast<double>(*whole)) : std::nullopt;
    }
    const auto value = ParseWhole<double>(text, std::chars_format::general);
    // from_chars accepts "inf" and "nan", which are refused here.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace zorva::tools
