/*
 * Keeps one INI group of text values in memory and saves pending writes into the shared file under
 * a lock. Construction reads the file once into stored_; Write collects changes in written_, and
 * Read prefers them over stored_. Save creates the folder, takes the lock, rereads the file,
 * applies each written key with IniGroupEditor::Set and replaces the file; success refreshes
 * stored_ and empties written_, while failure keeps written_ for another try. The typed readers
 * and writers convert through the ValueText functions.
 */
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "settings/SettingsFile.h"
#include "settings/ValueText.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// Long enough for another program's save to finish, short enough not to freeze a closing window.
constexpr int kLockWaitMs = 2000;

SaveResult Failure(const QString& path, const QString& reason) { return {false, path, reason}; }

// Checks in order: a lock held elsewhere whose owner info can be read, a non-file in the lock's
// place, denied permission, then a generic message.
QString LockFailure(const QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral(
                   "the lock file %1 is held by %2 (process %3 on host %4); if that program is gone, "
                   "remove the lock file")
            .arg(lockPath, program.isEmpty() ? QStringLiteral("another program") : program, QString::number(pid),
                 host.isEmpty() ? QStringLiteral("unknown") : host);
    if (const QFileInfo info(lockPath); info.exists() && !info.isFile())
        return QStringLiteral("%1 is in the way of the lock file: it is not a file; remove it").arg(lockPath);
    if (lock.error() == QLockFile::PermissionError)
        return QStringLiteral("the lock file %1 cannot be created (permission denied)").arg(lockPath);
    return QStringLiteral("the lock file %1 cannot be taken").arg(lockPath);
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

SettingsStore::SettingsStore(QString path) : SettingsStore(std::move(path), QString::fromUtf8(texts::kSettingsGroup)) {}

// A file that cannot be read reads as an empty store; Save() reports it and leaves it alone.
SettingsStore::SettingsStore(QString path, QString group) : path_(std::move(path)), group_(std::move(group))
{
    const SettingsFileBytes file = ReadSettingsFile(path_);
    // An unreadable file leaves stored_ empty, so every Read falls back to its default.
    if (file.error.isEmpty())
        stored_ = IniGroupEditor(file.bytes, group_).Values();
}

QString SettingsStore::DefaultPath()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value counts as unset.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QLatin1Char('/') + QString::fromUtf8(texts::kSettingsFile);
}

QString SettingsStore::Read(const QString& key, const QString& defaultText) const
{
    // Unsaved writes win over the stored group; the scan is linear over written_.
    for (const auto& [writtenKey, text] : written_)
        if (writtenKey == key)
            return text;
    const auto stored = stored_.constFind(key);
    return stored != stored_.constEnd() ? *stored : defaultText;
}

void SettingsStore::Write(const QString& key, const QString& text)
{
    // Rewriting a key updates its entry in place, so each key appears once and keeps the position
    // of its first write.
    for (auto& entry : written_) {
        if (entry.first == key) {
            entry.second = text;
            return;
        }
    }
    written_.append({key, text});
}

SaveResult SettingsStore::Save()
{
    // With nothing written, Save succeeds without touching the folder, the lock or the file.
    if (written_.isEmpty())
        return {true, path_, {}};
    if (const QString why = CreateSettingsFolder(QFileInfo(path_).path()); !why.isEmpty())
        return Failure(path_, why);
    const QString lockPath = path_ + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    // The QLockFile is released by its destructor when Save returns, on every path out.
    if (!lock.tryLock(kLockWaitMs))
        return Failure(path_, LockFailure(lock, lockPath));

    // Edited into the file as it stands now, so what another writer saved meanwhile stays.
    const SettingsFileBytes current = ReadSettingsFile(path_);
    if (!current.error.isEmpty())
        return Failure(path_, current.error);
    IniGroupEditor file(current.bytes, group_);
    for (const auto& [key, text] : written_)
        file.Set(key, text);
    // An existing file whose contents the edits leave unchanged is not rewritten; a missing file
    // is always created.
    if (file.Edited() || !current.exists)
        if (const QString why = ReplaceSettingsFile(path_, file.Bytes()); !why.isEmpty())
            return Failure(path_, why);
    stored_ = file.Values();
    written_.clear();
    return {true, path_, {}};
}

double SettingsStore::ReadNumber(const QString& key, const QString& defaultText) const
{
    return ParseLeadingNumber(Read(key, defaultText));
}

int SettingsStore::ReadWhole(const QString& key, const QString& defaultText, int min, int max) const
{
    // Clamped to [min, max] and then rounded ties to even: " 2.5" reads as 2, and " 7" with max 5
    // as 5.
    return ToWhole(ReadNumber(key, defaultText), min, max);
}

bool SettingsStore::ReadBool(const QString& key, const QString& defaultText) const
{
    return IsTrueText(Read(key, defaultText));
}

QString SettingsStore::ReadName(const QString& key, const QString& defaultText) const { return Read(key, defaultText); }

void SettingsStore::WriteWhole(const QString& key, qint64 value) { Write(key, BlankLed(value)); }

void SettingsStore::WriteExtreme(const QString& key, float value) { Write(key, GeneralFloat(value, u'.')); }

void SettingsStore::WriteBool(const QString& key, bool value) { Write(key, BoolText(value)); }

void SettingsStore::WriteName(const QString& key, const QString& name) { Write(key, name); }

} // namespace zorva
