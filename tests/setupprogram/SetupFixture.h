#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QString>

#include "chip/SimulatedChip.h"
#include "platform/testing/FakePresence.h"
#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"
#include "setup/SetupProgram.h"
#include "tests/support/QtPrinters.h"

class QLineEdit;
class QWidget;

namespace zorva::test {

// A Setup program on the simulated chip (at its power-on state) with a settings store of its
// own, fake presence, tone, boxes and program start.
class SetupFixture : public ::testing::Test {
protected:
    static constexpr const char* kProgramFolder = "/opt/zorva";

    SetupFixture();
    ~SetupFixture() override;

    // Texts put into the store before the program starts.
    void Store(const std::map<QString, QString>& texts);
    // The program as a first (or second) instance; Start() is left to the test.
    SetupProgram& Make(bool anotherInstance = false);
    // Made, started and shown.
    SetupProgram& Started(bool anotherInstance = false);

    Fokep& c() { return program_->Window(); }
    // The stored text, or "<missing>".
    QString StoredText(const QString& key) const;
    bool StoreWritten() const;

    // Replaces the box's text the way a user does: all selected, then typed over.
    static void Type(QLineEdit* box, const QString& text);
    static void Click(QWidget* widget);
    static bool LightRed(QWidget* editor);

    int Reg(std::uint8_t reg, int bank = 0) const { return chip_->Peek(reg, bank); }

    PortOpenResult opened_;
    SimulatedChip* chip_ = nullptr;
    testing::FakePresence presence_;
    testing::RecordingTone tone_;
    testing::ScriptedDialogs dialogs_;
    testing::FakeProgramStarter starter_;
    QString settingsPath_;
    ChannelChooser* chooser_ = nullptr;
    std::unique_ptr<SetupProgram> program_;
};

} // namespace zorva::test
