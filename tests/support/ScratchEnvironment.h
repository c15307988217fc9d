#pragma once
#include <QString>

namespace zorva::test {

// Points XDG_RUNTIME_DIR, XDG_CONFIG_HOME and ZORVA_SIM_FILE at fresh 0700 folders
// under one temporary root that lives for the whole test run.
void UseScratchEnvironment();

// A fresh folder under the scratch root, for a test that needs files of its own.
QString NewScratchFolder(const QString& name);

} // namespace zorva::test
