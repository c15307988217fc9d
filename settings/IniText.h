#pragma once
#include <QList>
#include <QString>

#include <utility>

namespace zorva {

using IniEntries = QList<std::pair<QString, QString>>;
struct IniSection {
    QString name; // empty for lines before the first section header
    IniEntries entries;
};

// Reads "[Section]" headers and "key=value" lines; ';' and '#' lines are comments. A value wholly
// enclosed in double quotes is unescaped (\" \\ \n \t \r \xHHHH ...); any other value is taken as it
// stands, trimmed, so a hand-written "a, b" stays one text. A repeated key keeps its last value.
QList<IniSection> ParseIni(const QString& text);

// One line per key; a value is quoted and escaped only when a plain line could not carry it exactly
// (blanks at either end, quotes, backslashes, control characters, or characters other INI readers
// treat specially: ',', ';', '#', '=', a leading '@').
QString SerializeIni(const QList<IniSection>& sections);

// Sets key in the named section (created at the end if missing), keeping the position of an existing key.
void SetIniValue(QList<IniSection>& sections, const QString& section, const QString& key, const QString& value);
// The value of key in the named section, or nullptr.
const QString* FindIniValue(const QList<IniSection>& sections, const QString& section, const QString& key);

} // namespace zorva
