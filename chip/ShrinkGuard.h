#pragma once
#include <cstddef>

namespace zorva {

// A shared file mapping whose file shrinks under it raises SIGBUS at the next access beyond the
// file's new end. For a guarded mapping the access goes on instead: zero pages take the mapping's
// place, and its owner finds them (no magic) at its next look. Other SIGBUS faults are left to
// whatever handled them before. Guarding installs the process's SIGBUS handler once.
void GuardMapping(void* base, std::size_t size);
void UnguardMapping(void* base);

} // namespace zorva
