#pragma once
#include <string>

namespace zorva::helper {

// Gives up for good whatever made this process special: the user and group it was started by
// become its only identity, every capability set is emptied and no exec can bring any back.
// Returns "" or why it failed (the caller must then stop).
std::string DropPrivileges();

} // namespace zorva::helper
