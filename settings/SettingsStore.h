#pragma once
#include <QList>
#include <QString>

#include <memory>

#include "settings/IniText.h"

class QSettings;

namespace zorva {

struct SaveResult {
    bool ok = false;
    QString path;
    QString reason; // empty when ok
};

// The per-user store of named text values shared by both programs: the [Setup] section of Telvo.ini in
// the user's configuration folder, kept by QSettings in a format of our own so that values stay the exact
// texts written (leading blanks, commas, quotes and all); they are quoted in the file only when a plain
// line could not carry them, and sections and keys keep their order in the file.
// The file is read at construction; writes stay in this object until Save(), which merges them into the
// file as it then stands, so a writer replaces only the keys it wrote.
class SettingsStore {
public:
    SettingsStore();
    explicit SettingsStore(QString path);
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    ~SettingsStore();

    // $XDG_CONFIG_HOME/Telvo.ini, or ~/.config/Telvo.ini when that is unset or not absolute.
    static QString DefaultPath();
    const QString& Path() const { return path_; }

    // The stored text, also when empty; defaultText only when the key is missing.
    QString Read(const QString& key, const QString& defaultText) const;
    void Write(const QString& key, const QString& text);
    // Replaces the file atomically; a failure names the file and the reason, and keeps the writes for
    // another try. An existing file that cannot be read is never overwritten.
    SaveResult Save();

    double ReadNumber(const QString& key, const QString& defaultText) const;
    int ReadWhole(const QString& key, const QString& defaultText, int min, int max) const;
    bool ReadBool(const QString& key, const QString& defaultText) const;
    QString ReadName(const QString& key, const QString& defaultText) const;

    void WriteWhole(const QString& key, qint64 value);
    // Always with '.', the only separator the number parse knows.
    void WriteExtreme(const QString& key, float value);
    void WriteBool(const QString& key, bool value);
    void WriteName(const QString& key, const QString& name);

private:
    QString path_;
    std::unique_ptr<QSettings> settings_; // the file as last read or saved in this process
    IniEntries written_;                  // unsaved writes to the Setup section, in order
};

} // namespace zorva
