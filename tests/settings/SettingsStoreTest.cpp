/*
 * Exercises SettingsStore against real INI files in a scratch folder: reading keys of one group
 * with fallback texts, writing typed values, saving, and reading back through a fresh store on the
 * same path. Each test seeds a file with WriteAll, builds stores on the path, then checks either
 * the values read or the exact bytes ReadAll sees after Save. Together the tests pin the file
 * form, that other groups stay byte for byte, merging with another writer's save, and how a failed
 * save reports its path and reason. Writes reach the file only through Save; until then they stay
 * inside the one store.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "settings/SettingsStore.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// An unreadable or missing file gives an empty string, so a file that was never written compares
// equal to empty text.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT inside a void helper returns only from the helper, so a failed open is reported
    // but the calling test still runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so folder exists before path is built from it; each
    // test gets its own new folder.
    QString folder = test::NewScratchFolder(QStringLiteral("store"));
    QString path = folder + QStringLiteral("/Telvo.ini");
};

TEST_F(SettingsStoreTest, DefaultPathFollowsTheConfigFolder)
{
    // An absolute XDG_CONFIG_HOME decides where the default file lives, and a default-constructed
    // store uses that same path.
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    EXPECT_EQ(SettingsStore::DefaultPath(), path);
    EXPECT_EQ(SettingsStore().Path(), path);
    // A relative value is not used; the path falls back to .config under the home folder.
    qputenv("XDG_CONFIG_HOME", "relative/folder");
    EXPECT_EQ(SettingsStore::DefaultPath(), QDir::homePath() + "/.config/Telvo.ini");
    // Runs after both qputenv changes, once the changed variable is no longer needed by this test.
    test::UseScratchEnvironment();
}

TEST_F(SettingsStoreTest, MissingKeyGivesTheDefaultPresentKeyItsText)
{
    // nev1 and t1ria exist in [Setup] with empty values, so they read as "" and 0 instead of their
    // fallbacks; nev2 lives only in [Other] and t2ria nowhere, so those two give the fallback,
    // with "50" parsed to 50.
    WriteAll(path, "[Setup]\nnev1=\nt1ria=\n[Other]\nnev2=elsewhere\n");
    const SettingsStore store(path);
    EXPECT_EQ(store.Read("nev1", "FAN1:"), "");
    EXPECT_EQ(store.Read("nev2", "FAN2:"), "FAN2:");
    EXPECT_EQ(store.ReadWhole("t1ria", "50", 0, 255), 0);
    EXPECT_EQ(store.ReadWhole("t2ria", "50", 0, 255), 50);
}

TEST_F(SettingsStoreTest, AnotherGroupReadsAndWritesOnlyItsOwnKeys)
{
    const QByteArray setup = "; hand notes\n[Setup]\nnev1=CPU fan\ntemp1=50\n\n";
    WriteAll(path, setup + "[Sources]\ntemp1=k10temp-pci-00c3/temp1\n");
    // Bound to the Sources group, so temp1 resolves there and nev1, which exists only in [Setup],
    // falls back.
    SettingsStore sources(path, "Sources");
    EXPECT_EQ(sources.Read("temp1", "none"), "k10temp-pci-00c3/temp1");
    EXPECT_EQ(sources.Read("nev1", "missing"), "missing");
    sources.Write("temp1", "none");
    sources.Write("fan1", "nct6775-isa-0290/fan2");
    // Save rewrites only [Sources]: temp1 changes in place and the new key fan1 goes after it, as
    // the expected text shows.
    ASSERT_TRUE(sources.Save().ok);
    // [Setup] stays byte for byte, and reads as before.
    EXPECT_EQ(ReadAll(path), QString::fromUtf8(setup + "[Sources]\ntemp1=none\nfan1=nct6775-isa-0290/fan2\n"));
    // The default group is Setup, so the same key still gives the untouched 50 there.
    EXPECT_EQ(SettingsStore(path).Read("temp1", "missing"), "50");
}

TEST_F(SettingsStoreTest, TextsRoundTripExactly)
{
    // clang-format off
    const QString texts[] = {
        " True", " 45", "-3", "a, b", "\"quoted\"", "x=y", "#hash", ";semi", "  both  ", "\ttab", "Hőmérő 1:",
        "back\\slash", "line\nbreak\r", "@at", "", "\"", "a\"b, c", "[not a section]", QString(QChar(1)) + "a",
    };
    // clang-format on
    {
        SettingsStore store(path);
        // Nineteen texts go in as k0 to k18, covering blanks at either end, quotes, '=', comment
        // markers, line breaks, a control character and the empty text, which the file form must
        // carry without loss.
        for (int i = 0; i < int(std::size(texts)); ++i)
            store.WriteName(QStringLiteral("k%1").arg(i), texts[i]);
        ASSERT_TRUE(store.Save().ok);
    }
    // The writing store lives in the inner block above, so this store sees only what Save put in
    // the file.
    const SettingsStore store(path);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(store.ReadName(QStringLiteral("k%1").arg(i), "missing"), texts[i]) << i;
}

TEST_F(SettingsStoreTest, PlainValuesStayPlainInTheFile)
{
    SettingsStore store(path);
    store.WriteName("nev1", "FAN1:");
    store.WriteBool("uzenet", true);
    store.WriteBool("t1r", false);
    store.WriteWhole("fan1nom", 4500);
    store.WriteWhole("f1also", -20);
    store.WriteExtreme("Ho1min", 23.5f);
    ASSERT_TRUE(store.Save().ok);
    // Names stay bare, booleans and non-negative whole numbers are written blank-led and therefore
    // quoted, -20 has no leading blank and stays bare, and the float takes its short form 23.5.
    EXPECT_EQ(ReadAll(path),
              "[Setup]\nnev1=FAN1:\nuzenet=\" True\"\nt1r=\" False\"\nfan1nom=\" 4500\"\n"
              "f1also=-20\nHo1min=23.5\n");
}

TEST_F(SettingsStoreTest, HandWrittenFileReadsAsTyped)
{
    // A BOM, CRLF ends, comments with ';' and '#', blanks around the key, a fully quoted value, a
    // half-quoted value, a second '=' and a repeated key all appear, as a hand edit could leave
    // them.
    WriteAll(path,
             "\xEF\xBB\xBF; written by hand\r\n"
             "[Setup]\r\n"
             "nev1=a, b\r\n"
             "nev2 =  spaced out  \r\n"
             "nev3=\"quoted, \\\"x\\\"\"\r\n"
             "tnev1=\"half\" quoted\r\n"
             "# another comment\r\n"
             "tnev2=Hőmérő=2\r\n"
             "uzenet=\" True\"\r\n"
             "Ho1min=37,5\r\n"
             "Ho1min=38,5\r\n"
             "[Other]\r\n"
             "keep=me\r\n");
    const SettingsStore store(path);
    EXPECT_EQ(store.ReadName("nev1", ""), "a, b");
    // Blanks around both key and value are dropped.
    EXPECT_EQ(store.ReadName("nev2", ""), "spaced out");
    // A value wholly inside quotes loses them and its backslash escapes are undone.
    EXPECT_EQ(store.ReadName("nev3", ""), "quoted, \"x\"");
    // Quotes that open the value but do not wrap all of it stay part of the text.
    EXPECT_EQ(store.ReadName("tnev1", ""), "\"half\" quoted");
    // Only the first '=' splits key from value.
    EXPECT_EQ(store.ReadName("tnev2", ""), QString::fromUtf8("Hőmérő=2"));
    EXPECT_TRUE(store.ReadBool("uzenet", "false"));
    EXPECT_EQ(store.ReadNumber("Ho1min", "40"), 38); // the last of a repeated key; the comma ends the number
    // keep lies in [Other], so the Setup store falls back.
    EXPECT_EQ(store.ReadName("keep", "none"), "none");
}

TEST_F(SettingsStoreTest, SaveMergesWithWhatAnotherWriterSavedMeanwhile)
{
    // Both stores read the file before either saves, so first holds a stale view; its later Save
    // must still keep nev2 from second.
    SettingsStore first(path);
    SettingsStore second(path);
    second.WriteName("nev2", "from second");
    ASSERT_TRUE(second.Save().ok);
    first.WriteName("nev1", "from first");
    ASSERT_TRUE(first.Save().ok);
    const SettingsStore reread(path);
    EXPECT_EQ(reread.ReadName("nev1", ""), "from first");
    EXPECT_EQ(reread.ReadName("nev2", ""), "from second");
}

TEST_F(SettingsStoreTest, SaveCreatesAMissingFolder)
{
    // Two folder levels under the scratch folder do not exist yet.
    const QString nested = folder + "/new/deeper/Telvo.ini";
    SettingsStore store(nested);
    store.WriteName("nev1", "x");
    EXPECT_TRUE(store.Save().ok);
    EXPECT_EQ(SettingsStore(nested).ReadName("nev1", ""), "x");
}

TEST_F(SettingsStoreTest, FailedSaveIsReportedWithPathAndReason)
{
    // The two failing targets are a path below a regular file and a path that is itself a folder.
    WriteAll(folder + "/plainfile", "x");
    QDir().mkpath(path); // Telvo.ini itself a folder
    for (const QString& target : {folder + "/plainfile/Telvo.ini", path}) {
        SettingsStore store(target);
        // Reading from a path that cannot be a file yields the fallback rather than failing.
        EXPECT_EQ(store.Read("nev1", "FAN1:"), "FAN1:");
        store.WriteName("nev1", "x");
        const SaveResult result = store.Save();
        EXPECT_FALSE(result.ok) << target.toStdString();
        EXPECT_EQ(result.path, target);
        EXPECT_FALSE(result.reason.isEmpty());
    }
}

TEST_F(SettingsStoreTest, SaveSucceedsAgainOnceTheCauseOfAFailureIsGone)
{
    const QString blocker = folder + "/blocker";
    WriteAll(blocker, "x");
    SettingsStore store(blocker + "/Telvo.ini");
    store.WriteName("nev1", "x");
    const SaveResult failed = store.Save();
    EXPECT_FALSE(failed.ok);
    // The reason names the plain file that stands where a folder is needed.
    EXPECT_EQ(failed.reason, blocker + " is not a folder");

    ASSERT_TRUE(QFile::remove(blocker));
    // The same store still holds its unsaved write after the failed Save, so once the blocking
    // file is gone this Save creates the folder and writes it.
    const SaveResult retried = store.Save();
    EXPECT_TRUE(retried.ok) << retried.reason.toStdString();
    EXPECT_EQ(SettingsStore(blocker + "/Telvo.ini").ReadName("nev1", ""), "x");
}

TEST_F(SettingsStoreTest, UnsavedWritesNeverReachTheFileNorOtherStores)
{
    WriteAll(path, "[Setup]\nnev1=old\n");
    {
        SettingsStore store(path);
        store.WriteName("nev1", "unsaved");
        EXPECT_EQ(store.ReadName("nev1", ""), "unsaved");
        // Lets any queued events run, so a delayed write would show up in the check that follows.
        QCoreApplication::processEvents();
        EXPECT_EQ(SettingsStore(path).ReadName("nev1", ""), "old");
    }
    QCoreApplication::processEvents();
    // The file still holds the old bytes after the store is gone and events have run again.
    EXPECT_EQ(ReadAll(path), "[Setup]\nnev1=old\n");
}

} // namespace
} // namespace zorva
