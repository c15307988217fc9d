#pragma once
#include <QHash>
#include <QString>

#include "settings/IniText.h"

namespace zorva {

struct SaveResult {
    bool ok = false;
    QString path;
    QString reason; // empty when ok
};

// The per-user store of named text values shared by both programs: one group of Telvo.ini in the
// user's configuration folder, [Setup] unless another is named. Values stay the exact texts written (leading blanks,
// commas, quotes and all); they are quoted in the file only when a plain line could not carry them. The file is read at
// construction; writes stay in this object until Save(), which edits them into the file as it then stands: a writer
// changes only the lines of the keys it wrote, and every other byte of a hand-edited file stays as it was.
class SettingsStore {
public:
    SettingsStore();
    explicit SettingsStore(QString path);
    SettingsStore(QString path, QString group);

    // $XDG_CONFIG_HOME/Telvo.ini, or ~/.config/Telvo.ini when that is unset or not absolute.
    static QString DefaultPath();
    const QString& Path() const { return path_; }

    // The stored text, also when empty; defaultText only when the key is missing.
    QString Read(const QString& key, const QString& defaultText) const;
    void Write(const QString& key, const QString& text);
    // Replaces the file atomically, under Telvo.ini.lock (the lock file QSettings takes, so older
    // builds are kept out too). A failure names the file and the reason, and keeps the writes for
    // another try: a lock still held after a short wait, an existing file that cannot be read or is
    // not a regular file (never overwritten), a folder or disk that refuses the new file.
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
    QString group_;
    QHash<QString, QString> stored_; // the group as last read or saved in this process
    IniEntries written_;             // unsaved writes to the group, in order
};

} // namespace zorva
