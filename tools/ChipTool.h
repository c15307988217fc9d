#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace zorva::tools {

inline constexpr int kExitDone = 0;
inline constexpr int kExitChipUnavailable = 1;
inline constexpr int kExitBadArguments = 2;

// Says why on err, prefixed with the program's name, and gives the exit status.
inline int Unavailable(std::ostream& err, const std::string& why)
{
    err << "zorva-chip: " << why << '\n';
    return kExitChipUnavailable;
}
inline int Refuse(std::ostream& err, const std::string& why)
{
    err << "zorva-chip: " << why << '\n';
    return kExitBadArguments;
}

// zorva-chip with its arguments (program name excluded); returns the exit status.
int RunChipTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zorva::tools
