#pragma once
#include <optional>
#include <string_view>

namespace zorva::tools {

// Whole numbers in decimal (an optional leading minus) or 0x-hex; nothing else in the text.
std::optional<long long> ParseInteger(std::string_view text);

// Finite decimal numbers such as "41.5" or "1e-3", or a 0x-hex whole number.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace zorva::tools
