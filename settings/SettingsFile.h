#pragma once
#include <QByteArray>
#include <QString>

namespace zorva {

// The settings file's bytes. Only a regular file (or a symbolic link to one) is read; anything else
// is reported in error and left alone, and nothing here ever waits on it (a FIFO, a device).
struct SettingsFileBytes {
    bool exists = false; // false also when a folder on the way is missing
    QByteArray bytes;
    QString error; // why an existing file could not be read; empty when it was
};
SettingsFileBytes ReadSettingsFile(const QString& path);

// Creates folder and its missing parents (0700, as for the user's configuration); empty on success,
// else why not.
QString CreateSettingsFolder(const QString& folder);

// Replaces path by bytes at once, so a reader or a kill meets the old file or the new one, never a
// part; a symbolic link stays and its target is replaced. Empty on success, else the reason.
QString ReplaceSettingsFile(const QString& path, const QByteArray& bytes);

} // namespace zorva
