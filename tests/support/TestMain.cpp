#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/ScratchEnvironment.h"

// Every test binary gets a QApplication (offscreen) and scratch runtime/config folders,
// so no test ever touches the user's settings, locks or simulated chip. ZORVA_CHIP is "sim" and
// ZORVA_BIN_DIR names the folder of the built programs.
int main(int argc, char** argv)
{
    zorva::test::UseScratchEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZORVA_BIN_DIR"))
        qputenv("ZORVA_BIN_DIR", ZORVA_BIN_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
