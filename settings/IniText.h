#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace zorva {

// The INI text as people write it: "[Group]" headers, "key=value" lines, ';' and '#' comments.
// A header without its ']' or with an empty name opens no group: the keys under it belong to no
// group, so they can never be taken for another group's. Keys and values are read as UTF-8; a
// value wholly enclosed in double quotes is unescaped (\" \\ \n \t \r \xHHHH ...), any other value
// is taken as it stands, trimmed, so a hand-written "a, b" stays one text. A group may appear more
// than once and a key more than once: the last line of a key gives its value.

// One group of the file, edited in place: Set changes only the value of the key's last line, or
// appends a line at the end of the group's last appearance (a new group at the end of the file when
// there is none). Every other byte stays as it was: comments, blank lines, line ends, a BOM, other
// groups and bytes that are not UTF-8. Reading and writing take time in proportion to the file.
class IniGroupEditor {
public:
    IniGroupEditor(QByteArray bytes, QString group);

    // The group's keys and their values, as the file holds them after the edits.
    const QHash<QString, QString>& Values() const { return values_; }
    void Set(const QString& key, const QString& value);
    bool Edited() const { return !replaced_.isEmpty() || !appended_.isEmpty(); }
    QByteArray Bytes() const;

private:
    struct ValuePlace {
        qsizetype begin = 0; // the value's bytes, blanks around it excluded
        qsizetype end = 0;
    };

    QByteArray bytes_;
    QString group_;
    QByteArray lineEnd_ = "\n"; // the file's own, taken from its first line
    qsizetype appendAt_ = -1;   // after the group's last key line; -1: no such group yet
    QHash<QString, QString> values_;
    QHash<QString, ValuePlace> places_;   // each key's last line
    QHash<QString, QByteArray> replaced_; // key -> its new value text
    QList<std::pair<QString, QByteArray>> appended_;
};

using IniEntries = QList<std::pair<QString, QString>>;
struct IniSection {
    QString name; // empty for lines before the first header
    IniEntries entries;
};

// Every group in the order of first appearance, each key once at the place of its first line with
// the value of its last; keys under a malformed header are left out.
QList<IniSection> ParseIni(const QByteArray& bytes);
// The value of key in the named group, or nullptr.
const QString* FindIniValue(const QList<IniSection>& sections, const QString& section, const QString& key);

// A value as one line carries it: quoted and escaped only when a plain line could not carry it
// exactly (blanks at either end, quotes, backslashes, control characters, or characters other INI
// readers treat specially: ',', ';', '#', a leading '@').
QByteArray EncodeIniValue(const QString& value);

} // namespace zorva
