#pragma once
#include <QList>
#include <QString>

#include "settings/IniText.h"

namespace zorva {

struct SaveResult {
    bool ok = false;
    QString path;
    QString reason; // empty when ok
};

// The per-user store of named text values shared by both programs: the [Setup] section of Telvo.ini in
// the user's configuration folder. Values are kept as the exact texts written (leading blanks, commas,
// quotes and all); they are quoted in the file only when a plain line could not carry them.
// The file is read once at construction; writes stay in memory until Save(), which merges them into the
// file as it then stands, so a writer replaces only the keys it wrote.
class SettingsStore {
public:
    SettingsStore();
    explicit SettingsStore(QString path);

    // $XDG_CONFIG_HOME/Telvo.ini, or ~/.config/Telvo.ini when that is unset or not absolute.
    static QString DefaultPath();
    const QString& Path() const { return path_; }

    // The stored text, also when empty; defaultText only when the key is missing.
    QString Read(const QString& key, const QString& defaultText) const;
    void Write(const QString& key, const QString& text);
    // Replaces the file atomically; a failure names the file and the reason.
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
    QList<IniSection> sections_; // the file as read, every section kept for the next save
    IniEntries written_;         // unsaved writes to the Setup section, in order
};

} // namespace zorva
