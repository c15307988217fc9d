#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "settings/ValueText.h"

namespace zorva {
namespace {

const QString kSection = QStringLiteral("Setup");

struct LoadResult {
    QList<IniSection> sections;
    QString error; // empty when the file was read or does not exist
};

LoadResult LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (QFileInfo(path).isDir())
        return {{}, QStringLiteral("it is a folder, not a file")};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    return {ParseIni(QString::fromUtf8(file.readAll())), {}};
}

SaveResult Failure(const QString& path, const QString& reason)
{
    return {false, path, reason};
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

SettingsStore::SettingsStore(QString path) : path_(std::move(path))
{
    // An unreadable file reads as an empty store; Save() refuses to overwrite it.
    sections_ = LoadFile(path_).sections;
}

QString SettingsStore::DefaultPath()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Telvo.ini");
}

QString SettingsStore::Read(const QString& key, const QString& defaultText) const
{
    for (const auto& [writtenKey, text] : written_)
        if (writtenKey == key)
            return text;
    const QString* stored = FindIniValue(sections_, kSection, key);
    return stored ? *stored : defaultText;
}

void SettingsStore::Write(const QString& key, const QString& text)
{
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
    const QFileInfo target(path_);
    const QString folder = target.absolutePath();
    const QFileInfo folderInfo(folder);
    if (folderInfo.exists() && !folderInfo.isDir())
        return Failure(path_, QStringLiteral("%1 is not a folder").arg(folder));
    if (!folderInfo.exists() && !QDir().mkpath(folder))
        return Failure(path_, QStringLiteral("the folder %1 cannot be created").arg(folder));
    if (target.isDir())
        return Failure(path_, QStringLiteral("it is a folder, not a file"));

    // Merge into the file as it stands now, so that keys this program did not write are kept.
    LoadResult current = LoadFile(path_);
    if (!current.error.isEmpty())
        return Failure(path_, QStringLiteral("the existing file cannot be read (%1)").arg(current.error));
    for (const auto& [key, text] : written_)
        SetIniValue(current.sections, kSection, key, text);

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path_, file.errorString());
    const QByteArray bytes = SerializeIni(current.sections).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure(path_, reason);
    }
    if (!file.commit())
        return Failure(path_, file.errorString());

    sections_ = std::move(current.sections);
    written_.clear();
    return {true, path_, {}};
}

double SettingsStore::ReadNumber(const QString& key, const QString& defaultText) const
{
    return ParseLeadingNumber(Read(key, defaultText));
}

int SettingsStore::ReadWhole(const QString& key, const QString& defaultText, int min, int max) const
{
    return ToWhole(ReadNumber(key, defaultText), min, max);
}

bool SettingsStore::ReadBool(const QString& key, const QString& defaultText) const
{
    return IsTrueText(Read(key, defaultText));
}

QString SettingsStore::ReadName(const QString& key, const QString& defaultText) const
{
    return Read(key, defaultText);
}

void SettingsStore::WriteWhole(const QString& key, qint64 value)
{
    Write(key, BlankLed(value));
}

void SettingsStore::WriteExtreme(const QString& key, float value)
{
    Write(key, GeneralFloat(value, u'.'));
}

void SettingsStore::WriteBool(const QString& key, bool value)
{
    Write(key, BoolText(value));
}

void SettingsStore::WriteName(const QString& key, const QString& name)
{
    Write(key, name);
}

} // namespace zorva
