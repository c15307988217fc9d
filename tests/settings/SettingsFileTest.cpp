/*
 * Tests how SettingsStore reads and saves a settings file. Saving a hand-edited file must change
 * only the lines of the keys written, and new keys must land at the end of their group or in a new
 * group. Files that are not regular files are refused, a lock that stays taken ends a save with a
 * message and keeps the pending writes, and a full disk leaves the old file in place. Each test
 * gets a new scratch folder holding Telvo.ini.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/SettingsStore.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// Gives an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SettingsFileTest : public ::testing::Test {
protected:
    QString folder = test::NewScratchFolder(QStringLiteral("file"));
    QString path = folder + QStringLiteral("/Telvo.ini");
};

// A hand-edited file: BOM, CRLF, comments, blank lines, other groups with texts a rewrite would
// re-encode, bytes that are not UTF-8, a key given twice, a repeated [Setup] group, and malformed
// headers whose keys must never count as [Setup]'s.
const QByteArray kHandEdited =
    "\xEF\xBB\xBF; written by hand\r\n"
    "\r\n"
    "[Other]\r\n"
    "list=a, b\r\n"
    "path=C:\\dir\\\r\n"
    "q=\"quoted\"\r\n"
    "raw=\xFF\xFE latin \xE9\r\n"
    "[Setup]\r\n"
    "# the intake fan\r\n"
    "nev1=first\r\n"
    "nev1 = old \r\n"
    "tnev1=\"Case:\"\r\n"
    "unknown=kept\r\n"
    "[\r\n"
    "nev2=intruder\r\n"
    "[]\r\n"
    "nev3=intruder too\r\n"
    "[Setup]\r\n"
    "Ho1min=37,5\r\n"
    "\r\n"
    "[Last]\r\n"
    "z=1";

TEST_F(SettingsFileTest, SaveChangesOnlyTheLinesOfTheKeysItWrites)
{
    WriteAll(path, kHandEdited);
    SettingsStore store(path);
    // The key is given twice, and the later line wins, with its spaces trimmed.
    EXPECT_EQ(store.ReadName("nev1", ""), "old");
    EXPECT_EQ(store.ReadName("nev2", "FAN2:"), "FAN2:") << "keys under a malformed header are no [Setup] keys";
    EXPECT_EQ(store.ReadName("nev3", "FAN3:"), "FAN3:");
    // Ho1min lives in the second [Setup] group, and "37,5" reads as 37.
    EXPECT_EQ(store.ReadNumber("Ho1min", "40"), 37);

    store.WriteName("nev1", "new, name");
    store.WriteName("tnev1", "Case:"); // unchanged: its hand-quoted line stays
    store.WriteExtreme("Ho1min", 23.5f);
    store.WriteName("nev2", "added");
    store.WriteBool("uzenet", true);
    ASSERT_TRUE(store.Save().ok);

    // nev1 is rewritten in place, keeping the spaces around '=' and the trailing space, and the
    // value is quoted because of its comma. tnev1 keeps its line. Ho1min becomes 23.5. The new
    // keys go after the last key of the last [Setup] group, before the blank line, and a true bool
    // is written as " True". Every other byte stays as it was, BOM and CRLF included.
    QByteArray expected = kHandEdited;
    expected.replace("nev1 = old \r\n", "nev1 = \"new, name\" \r\n")
        .replace("Ho1min=37,5\r\n", "Ho1min=23.5\r\nnev2=added\r\nuzenet=\" True\"\r\n");
    EXPECT_EQ(ReadAll(path), expected);
    const SettingsStore reread(path);
    EXPECT_EQ(reread.ReadName("nev1", ""), "new, name");
    EXPECT_EQ(reread.ReadName("nev2", ""), "added");
    EXPECT_EQ(reread.ReadName("nev3", "FAN3:"), "FAN3:");
    // Saving leaves no temporary or lock file behind in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Telvo.ini"});
}

TEST_F(SettingsFileTest, NewKeysGoToTheEndOfTheirGroupOrANewGroup)
{
    // A new key follows the file's line ending, and a final line without a newline gets one. The
    // key goes after the group's last key, before comments and blank lines. A header missing its
    // ']' is not [Setup], so a new [Setup] group is added at the end.
    const struct {
        QByteArray before, after;
    } cases[] = {
        {"", "[Setup]\nnev1=x\n"},
        {"[Other]\nk=v", "[Other]\nk=v\n\n[Setup]\nnev1=x\n"},
        {"[Other]\r\nk=v\r\n", "[Other]\r\nk=v\r\n\r\n[Setup]\r\nnev1=x\r\n"},
        {"[Setup]\n\n[Other]\nk=v\n", "[Setup]\nnev1=x\n\n[Other]\nk=v\n"},
        {"[Setup]\nnev2=y\n; note\n\n[Other]\n", "[Setup]\nnev2=y\nnev1=x\n; note\n\n[Other]\n"},
        {"[Setup]\nnev2=y", "[Setup]\nnev2=y\nnev1=x\n"},
        {"[Setup\nnev1=not setup\n", "[Setup\nnev1=not setup\n\n[Setup]\nnev1=x\n"},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.before);
        SettingsStore store(path);
        store.WriteName("nev1", "x");
        ASSERT_TRUE(store.Save().ok);
        EXPECT_EQ(ReadAll(path), c.after) << c.before.toStdString();
    }
}

TEST_F(SettingsFileTest, OnlyARegularFileIsReadOrReplaced)
{
    // A FIFO would block an open for reading until a writer comes; it is reported and left alone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    SettingsStore fifo(path);
    // Reading the FIFO gives the default instead of blocking, and the save is refused with the
    // FIFO left in place.
    EXPECT_EQ(fifo.Read("nev1", "FAN1:"), "FAN1:");
    fifo.WriteName("nev1", "x");
    const SaveResult refused = fifo.Save();
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.reason.contains("not a regular file")) << refused.reason.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_TRUE(QFile::remove(path));

    // A symbolic link to a regular file is followed, and stays a link.
    const QString target = folder + "/real.ini";
    WriteAll(target, "[Setup]\nnev1=linked\n");
    ASSERT_TRUE(QFile::link(target, path));
    SettingsStore linked(path);
    EXPECT_EQ(linked.ReadName("nev1", ""), "linked");
    linked.WriteName("nev1", "saved");
    // The save writes through the link into the target's content, and path is still a symbolic
    // link.
    ASSERT_TRUE(linked.Save().ok);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadAll(target), "[Setup]\nnev1=saved\n");
}

TEST_F(SettingsFileTest, ALockThatStaysTakenEndsTheSaveWithAMessageAndKeepsTheWrites)
{
    const QString lockPath = path + ".lock";
    // A folder where the lock file should be, or a lock file naming a process on another host.
    // Either way the save must give up.
    const struct {
        const char* what;
        QByteArray lockFile;
        const char* named;
    } cases[] = {
        {"a folder in the lock's place", {}, "is in the way of the lock file"},
        {"a lock of another host", "4242\nZorvamonitor\nelsewhere.example\n", "process 4242 on host elsewhere.example"},
    };
    for (const auto& c : cases) {
        WriteAll(path, "[Setup]\nnev1=old\n");
        if (c.lockFile.isEmpty())
            ASSERT_TRUE(QDir().mkpath(lockPath));
        else
            WriteAll(lockPath, c.lockFile);
        SettingsStore store(path);
        store.WriteName("nev1", "new");
        QElapsedTimer clock;
        clock.start();
        const SaveResult blocked = store.Save();
        // Gives up within ten seconds, names the lock path and what holds it, and leaves the file
        // unchanged.
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
        EXPECT_FALSE(blocked.ok) << c.what;
        EXPECT_TRUE(blocked.reason.contains(lockPath)) << blocked.reason.toStdString();
        EXPECT_TRUE(blocked.reason.contains(c.named)) << blocked.reason.toStdString();
        EXPECT_EQ(ReadAll(path), "[Setup]\nnev1=old\n");

        ASSERT_TRUE(QFileInfo(lockPath).isDir() ? QDir(lockPath).removeRecursively() : QFile::remove(lockPath));
        // Once the lock is gone, the same store saves the write it kept from the failed save.
        EXPECT_TRUE(store.Save().ok) << c.what;
        EXPECT_EQ(ReadAll(path), "[Setup]\nnev1=new\n");
    }
}

TEST_F(SettingsFileTest, AFullDiskIsNamedAndTheOldFileStays)
{
    const QString disk = folder + "/small";
    ASSERT_TRUE(QDir().mkpath(disk));
    // A 16 KiB tmpfs gives a disk that fills up. Mounting it needs root, so the test is skipped
    // otherwise.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString file = disk + "/Telvo.ini";
    WriteAll(file, "[Setup]\nnev1=old\n");
    SettingsStore store(file);
    // 20000 characters do not fit in 16 KiB, so the save runs out of space.
    store.WriteName("nev1", QString(20000, u'x'));
    const SaveResult full = store.Save();
    // Read before the unmount, since the file lives on the tmpfs and is gone afterwards.
    const QByteArray kept = ReadAll(file);
    ::umount(QFile::encodeName(disk).constData());
    EXPECT_EQ(kept, "[Setup]\nnev1=old\n");
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.reason.contains("No space left on device")) << full.reason.toStdString();
}

} // namespace
} // namespace zorva
