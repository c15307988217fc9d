#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace zorva::tools {

inline constexpr int kExitDone = 0;
inline constexpr int kExitChipUnavailable = 1;
inline constexpr int kExitBadArguments = 2;

// zorva-chip with its arguments (program name excluded); returns the exit status.
int RunChipTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zorva::tools
