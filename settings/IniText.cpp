#include "settings/IniText.h"

namespace zorva {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

QString TrimBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The text inside the quotes when the whole value is one quoted string; the value itself otherwise.
QString Unquote(const QString& value)
{
    const qsizetype n = value.size();
    if (n < 2 || value.front() != u'"')
        return value;
    QString text;
    qsizetype i = 1;
    while (i < n && value[i] != u'"') {
        if (value[i] != u'\\' || i + 1 == n) {
            text += value[i++];
            continue;
        }
        const QChar e = value[i + 1];
        i += 2;
        switch (e.unicode()) {
        case u'n': text += u'\n'; break;
        case u'r': text += u'\r'; break;
        case u't': text += u'\t'; break;
        case u'a': text += u'\a'; break;
        case u'b': text += u'\b'; break;
        case u'f': text += u'\f'; break;
        case u'v': text += u'\v'; break;
        case u'"': case u'\\': case u'\'': case u'?': text += e; break;
        case u'x': {
            char16_t code = 0;
            int digits = 0;
            for (; digits < 4 && i < n && HexValue(value[i]) >= 0; ++digits, ++i)
                code = static_cast<char16_t>(code * 16 + HexValue(value[i]));
            text += digits > 0 ? QChar(code) : e;
            break;
        }
        default: text += u'\\'; text += e; break;
        }
    }
    return i == n - 1 ? text : value;
}

bool NeedsQuotes(const QString& value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace() || value.front() == u'@')
        return true;
    for (const QChar c : value) {
        if (IsControl(c) || c == u'"' || c == u'\\' || c == u',' || c == u';' || c == u'#')
            return true;
    }
    return false;
}

QString Encode(const QString& value)
{
    if (!NeedsQuotes(value))
        return value;
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"': text += QStringLiteral("\\\""); break;
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        case u'\t': text += QStringLiteral("\\t"); break;
        default:
            if (IsControl(c))
                text += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                text += c;
        }
    }
    return text + u'"';
}

IniSection& SectionNamed(QList<IniSection>& sections, const QString& name)
{
    for (IniSection& section : sections)
        if (section.name == name)
            return section;
    sections.append(IniSection{name, {}});
    return sections.back();
}

} // namespace

QList<IniSection> ParseIni(const QString& text)
{
    QList<IniSection> sections;
    QString current;
    const QStringView all = text.startsWith(u'\uFEFF') ? QStringView(text).mid(1) : QStringView(text);
    for (QStringView line : all.split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.front() == u';' || trimmed.front() == u'#')
            continue;
        if (trimmed.front() == u'[') {
            const qsizetype close = trimmed.lastIndexOf(u']');
            current = trimmed.mid(1, close > 0 ? close - 1 : -1).trimmed().toString();
            SectionNamed(sections, current);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        if (key.isEmpty())
            continue;
        QStringView value = line.mid(equals + 1);
        if (value.endsWith(u'\r'))
            value.chop(1);
        SetIniValue(sections, current, key, Unquote(TrimBlanks(value)));
    }
    return sections;
}

QString SerializeIni(const QList<IniSection>& sections)
{
    QString text;
    for (const IniSection& section : sections) {
        if (!text.isEmpty())
            text += u'\n';
        if (!section.name.isEmpty())
            text += u'[' + section.name + QStringLiteral("]\n");
        for (const auto& [key, value] : section.entries)
            text += key + u'=' + Encode(value) + u'\n';
    }
    return text;
}

void SetIniValue(QList<IniSection>& sections, const QString& section, const QString& key, const QString& value)
{
    IniEntries& entries = SectionNamed(sections, section).entries;
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries.append({key, value});
}

const QString* FindIniValue(const QList<IniSection>& sections, const QString& section, const QString& key)
{
    for (const IniSection& s : sections) {
        if (s.name != section)
            continue;
        for (const auto& entry : s.entries)
            if (entry.first == key)
                return &entry.second;
    }
    return nullptr;
}

} // namespace zorva
