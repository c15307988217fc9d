#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>

#include <optional>

#include "settings/ValueText.h"

namespace zorva {
namespace {

const QString kSection = QStringLiteral("Setup");

// Section and key names travel through QSettings percent-encoded, so that a '/' in a hand-written name
// is not taken for a group and every name comes back as it stood; "Setup/nev1" stays as it is.
QString EncodedName(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString MapKey(const QString& section, const QString& key)
{
    return section.isEmpty() ? EncodedName(key) : EncodedName(section) + u'/' + EncodedName(key);
}

// The keys this store is saving, in the order it wrote them: QSettings hands the writer a sorted map,
// and new keys should follow one another in the file as they were written.
thread_local const IniEntries* t_newKeyOrder = nullptr;

bool HasReadError(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file && file->error() != QFileDevice::NoError;
}

bool ReadStore(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    if (HasReadError(device))
        return false;
    for (const IniSection& section : ParseIni(QString::fromUtf8(bytes)))
        for (const auto& [key, text] : section.entries)
            map.insert(MapKey(section.name, key), text);
    return true;
}

// The file on disk as it stands while QSettings holds its lock; nullopt when it exists but cannot be read.
std::optional<QList<IniSection>> CurrentSections(const QIODevice& device)
{
    const auto* target = qobject_cast<const QFileDevice*>(&device); // the QSaveFile names the real file
    if (!target)
        return QList<IniSection>{};
    QFile file(target->fileName());
    if (!file.exists())
        return QList<IniSection>{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (HasReadError(file))
        return std::nullopt;
    return ParseIni(QString::fromUtf8(bytes));
}

// Lays the map out over the file as it stands, so that sections and keys keep their places and no key of
// the file is lost even where QSettings' own reading of it failed; a file that cannot be read now is not
// replaced at all.
bool WriteStore(QIODevice& device, const QSettings::SettingsMap& map)
{
    std::optional<QList<IniSection>> sections = CurrentSections(device);
    if (!sections)
        return false;
    if (t_newKeyOrder) {
        for (const auto& entry : *t_newKeyOrder) {
            const auto it = map.constFind(MapKey(kSection, entry.first));
            if (it != map.constEnd())
                SetIniValue(*sections, kSection, entry.first, it->toString());
        }
    }
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : QUrl::fromPercentEncoding(it.key().left(slash).toLatin1());
        const QString key = QUrl::fromPercentEncoding(it.key().mid(slash + 1).toLatin1());
        SetIniValue(*sections, section, key, it.value().toString());
    }
    const QByteArray bytes = SerializeIni(*sections).toUtf8();
    return device.write(bytes) == bytes.size();
}

QSettings::Format StoreFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), ReadStore, WriteStore);
    return format;
}

std::unique_ptr<QSettings> OpenSettings(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, StoreFormat());
    settings->setAtomicSyncRequired(true);
    settings->beginGroup(kSection);
    return settings;
}

// Why the file could not be saved, found out afresh since QSettings reports only an error class.
QString SaveFailureReason(const QString& path, const QByteArray& pendingBytes)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const QFileInfo folderInfo(folder);
    if (folderInfo.exists() && !folderInfo.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (!folderInfo.exists())
        return QStringLiteral("the folder %1 cannot be created").arg(folder);
    if (target.isDir())
        return QStringLiteral("it is a folder, not a file");

    QByteArray bytes;
    if (target.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("the existing file cannot be read (%1)").arg(file.errorString());
        bytes = file.readAll();
    }
    // A trial replacement of about the size of the real one, dropped unfinished, names the write error
    // (no permission, disk full, ...).
    bytes += pendingBytes;
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    if (probe.write(bytes) != bytes.size() || !probe.flush()) {
        const QString reason = probe.errorString();
        probe.cancelWriting();
        return reason;
    }
    probe.cancelWriting();
    return QStringLiteral("the file could not be written");
}

SaveResult Failure(const QString& path, const QString& reason)
{
    return {false, path, reason};
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

// An unreadable file reads as an empty store; Save() refuses to overwrite it.
SettingsStore::SettingsStore(QString path) : path_(std::move(path)), settings_(OpenSettings(path_)) {}

SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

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
    const QVariant stored = settings_->value(EncodedName(key));
    return stored.isValid() ? stored.toString() : defaultText;
}

// Kept here rather than handed to QSettings at once: QSettings saves pending changes by itself from the
// event loop and on destruction, and shares them with every other store on the same file.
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
    // A fresh QSettings for each save: its status sticks at the first error, and it re-reads the file
    // if another writer changed it. sync() merges into the file as it stands, under QSettings' lock file.
    const QString unreadable = QStringLiteral("the existing file cannot be read as settings");
    const std::unique_ptr<QSettings> saver = OpenSettings(path_);
    if (saver->status() == QSettings::FormatError)
        return Failure(path_, unreadable);
    for (const auto& [key, text] : written_)
        saver->setValue(EncodedName(key), text);
    t_newKeyOrder = &written_;
    saver->sync();
    t_newKeyOrder = nullptr;

    if (saver->status() == QSettings::FormatError)
        return Failure(path_, unreadable);
    if (saver->status() != QSettings::NoError || (!written_.isEmpty() && !QFileInfo(path_).isFile()))
        return Failure(path_, SaveFailureReason(path_, SerializeIni({IniSection{kSection, written_}}).toUtf8()));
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
