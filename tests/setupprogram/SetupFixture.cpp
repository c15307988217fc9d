/*
 * Builds each test's Setup program on a freshly reset simulated chip, with a settings file in a
 * scratch folder of its own. It also offers helpers to seed and read that file and to drive
 * widgets the way a user does. Make wires the fakes and the path into a SetupPlatform, and Started
 * also runs Start and shows the window.
 */
#include "tests/setupprogram/SetupFixture.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "setup/RiWindow.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {

SetupFixture::SetupFixture()
    : opened_(SimulatedChip::Open(SimulatedChip::DefaultPath())),
      chip_(static_cast<SimulatedChip*>(opened_.port.get())),
      settingsPath_(NewScratchFolder(QStringLiteral("setupprogram")) + QStringLiteral("/Telvo.ini"))
{
    chip_->Reset();
}

SetupFixture::~SetupFixture()
{
    // An alarm window outlives the main window by design; it goes with the test.
    if (program_ && program_->Display().Alarm())
        delete program_->Display().Alarm();
    // The program goes before the chip and the fakes it was given references to, and after its
    // stray alarm window.
    program_.reset();
}

void SetupFixture::Store(const std::map<QString, QString>& texts)
{
    SettingsStore store(settingsPath_);
    for (const auto& [key, text] : texts)
        store.Write(key, text);
    // An ASSERT here fails the test but returns only from this helper.
    ASSERT_TRUE(store.Save().ok);
}

SetupProgram& SetupFixture::Make(bool anotherInstance)
{
    // chooser_ is copied in here, so a test must set it before calling Make or Started.
    program_ = std::make_unique<SetupProgram>(SetupPlatform{*chip_, presence_, tone_, dialogs_, starter_, settingsPath_,
                                                            anotherInstance, QString::fromLatin1(kProgramFolder), u'.',
                                                            nullptr, nullptr, chooser_});
    return *program_;
}

SetupProgram& SetupFixture::Started(bool anotherInstance)
{
    SetupProgram& program = Make(anotherInstance);
    // EXPECT rather than ASSERT, so the test still gets the program back when Start returns false.
    EXPECT_TRUE(program.Start());
    program.Window().show();
    return program;
}

QString SetupFixture::StoredText(const QString& key) const
{
    // A new store reads the file from disk on each call, so every saved change shows.
    return SettingsStore(settingsPath_).Read(key, QStringLiteral("<missing>"));
}

// The file comes into being only with the first save.
bool SetupFixture::StoreWritten() const { return QFile::exists(settingsPath_); }

void SetupFixture::Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Selecting everything first makes the typed keys replace the old text instead of adding to
    // it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

void SetupFixture::Click(QWidget* widget)
{
    // Check boxes and options take clicks on their mark and caption only: aim at the mark.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    else
        QTest::mouseClick(widget, Qt::LeftButton);
}

bool SetupFixture::LightRed(QWidget* editor)
{
    // Line edits paint their background with the Base role; other widgets use Window.
    const QPalette::ColorRole role = qobject_cast<QLineEdit*>(editor) ? QPalette::Base : QPalette::Window;
    return editor->palette().color(role) == QColor(255, 128, 128);
}

} // namespace zorva::test
