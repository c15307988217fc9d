#pragma once
#include <string>

namespace zorva::tools {

// "Zorvamonitor" or "Sarvel" while that program runs (it holds its presence lock in the per-user
// runtime folder), else "". Nothing locks the chip's two-step register protocol across processes,
// so a read by this tool must not run alongside either program's own.
std::string RunningMonitor();

} // namespace zorva::tools
