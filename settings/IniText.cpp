/*
 * Reads and edits INI text at the byte level. ScanIni walks the bytes once and reports each line
 * as a header, a key or other, with byte offsets into the whole buffer. IniGroupEditor records
 * where each value of one group sits, so Bytes can splice new value text into the untouched
 * original. ParseIni builds an ordered list of groups from the same scan. Values pass through
 * Unquote when read and EncodeIniValue when written, and every escape Quoted emits is one that
 * Unquote reverses.
 */
#include "settings/IniText.h"

#include <algorithm>
#include <cstring>

namespace zorva {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// C0 controls and DEL; any of these in a value forces quoting on write.
bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Returns -1 for a non-hex character, which ends a \x escape's digits.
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
    // A value shorter than two characters, or one not starting with '"', is plain text.
    if (n < 2 || value.front() != u'"')
        return value;
    QString text;
    qsizetype i = 1;
    while (i < n && value[i] != u'"') {
        // A backslash that is the last character is kept as a literal character.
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
        case u'"':
        case u'\\':
        case u'\'':
        case u'?': text += e; break;
        // Up to four hex digits are read, so "\x41" gives 'A' and "\x00411" gives 'A' followed by
        // '1'; with no digit, only the 'x' is kept.
        case u'x': {
            char16_t code = 0;
            int digits = 0;
            for (; digits < 4 && i < n && HexValue(value[i]) >= 0; ++digits, ++i)
                code = static_cast<char16_t>(code * 16 + HexValue(value[i]));
            text += digits > 0 ? QChar(code) : e;
            break;
        }
        // An unknown escape keeps its backslash, so "\d" stays "\d".
        default:
            text += u'\\';
            text += e;
            break;
        }
    }
    // Unquoting applies only when the first closing quote is the last character. For "a" b the
    // loop stops at i=2 while n-1=4, so the whole text is returned, quotes included; with no
    // closing quote, i reaches n.
    return i == n - 1 ? text : value;
}

bool NeedsQuotes(const QString& value)
{
    // An empty value is written as nothing after '=', and it reads back as empty.
    if (value.isEmpty())
        return false;
    // Blanks at either end would be lost, because ScanIni trims them from the value.
    if (value.front().isSpace() || value.back().isSpace() || value.front() == u'@')
        return true;
    for (const QChar c : value) {
        if (IsControl(c) || c == u'"' || c == u'\\' || c == u',' || c == u';' || c == u'#')
            return true;
    }
    return false;
}

QString Quoted(const QString& value)
{
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"': text += QStringLiteral("\\\""); break;
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        case u'\t': text += QStringLiteral("\\t"); break;
        default:
            // Other controls become four lowercase hex digits, e.g. U+0001 as "\x0001", which
            // matches Unquote's four-digit limit.
            if (IsControl(c))
                text += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                text += c;
        }
    }
    return text + u'"';
}

// One line of the file, as byte offsets into it.
struct IniLine {
    enum Kind { Other, Header, Key } kind = Other;
    qsizetype end = 0;        // just past the line's '\n', or the end of the file
    bool crlf = false;        // the line ends in "\r\n"
    QByteArrayView name;      // Header: the group's name; empty when the header is malformed
    QByteArrayView key;       // Key
    qsizetype valueBegin = 0; // Key: the value, blanks around it excluded
    qsizetype valueEnd = 0;
};

// Calls visit for each line, in one pass over the bytes; a leading UTF-8 BOM is no part of a line.
template <class Visit>
void ScanIni(const QByteArray& bytes, Visit&& visit)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // Skipping the BOM only moves the start; offsets stay relative to the whole buffer, so the
    // editor can splice against bytes_ directly.
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < size) {
        const auto* newline = static_cast<const char*>(std::memchr(data + pos, '\n', size_t(size - pos)));
        IniLine line;
        line.end = newline ? newline - data + 1 : size;
        qsizetype begin = pos;
        qsizetype end = newline ? line.end - 1 : size;
        // A '\r' before the '\n' is stripped. A lone '\r' at the very end of a file without a
        // final '\n' is stripped too, but it does not set crlf.
        if (end > begin && data[end - 1] == '\r') {
            --end;
            line.crlf = newline != nullptr;
        }
        while (begin < end && IsBlank(data[begin]))
            ++begin;
        while (end > begin && IsBlank(data[end - 1]))
            --end;
        pos = line.end;
        // A comment is recognised only at the start of a line, so "a=b ;c" keeps ";c" as part of
        // its value.
        if (begin == end || data[begin] == ';' || data[begin] == '#') {
            visit(line);
            continue;
        }
        const QByteArrayView text(data + begin, end - begin);
        if (text.front() == '[') {
            line.kind = IniLine::Header;
            // The last ']' closes the header, so "[a]b]" names "a]b". Both "[]" and a header with
            // no ']' leave the name empty.
            const qsizetype close = text.lastIndexOf(']');
            if (close > 0)
                line.name = text.sliced(1, close - 1).trimmed();
            visit(line);
            continue;
        }
        // The line is split at its first '=', so a value may contain '='. A line with no '=', or
        // an empty key as in "=x", stays Other.
        const qsizetype equals = text.indexOf('=');
        const QByteArrayView key = equals < 0 ? QByteArrayView() : text.first(equals).trimmed();
        if (!key.isEmpty()) {
            line.kind = IniLine::Key;
            line.key = key;
            // Both value offsets are absolute. valueEnd is end, which already excludes the
            // trailing blanks and '\r'.
            line.valueBegin = begin + equals + 1;
            while (line.valueBegin < end && IsBlank(data[line.valueBegin]))
                ++line.valueBegin;
            line.valueEnd = end;
        }
        visit(line);
    }
}

QString ValueOf(const QByteArray& bytes, const IniLine& line)
{
    return Unquote(QString::fromUtf8(bytes.constData() + line.valueBegin, line.valueEnd - line.valueBegin));
}

} // namespace

IniGroupEditor::IniGroupEditor(QByteArray bytes, QString group) : bytes_(std::move(bytes)), group_(std::move(group))
{
    const QByteArray name = group_.toUtf8();
    bool inGroup = group_.isEmpty(); // lines before the first header form the group without a name
    bool lineEndKnown = false;
    ScanIni(bytes_, [&](const IniLine& line) {
        // The line end comes from the first line that actually ends in '\n'; an unterminated last
        // line cannot supply it.
        if (!lineEndKnown && line.end <= bytes_.size() && bytes_[line.end - 1] == '\n') {
            lineEnd_ = line.crlf ? "\r\n" : "\n";
            lineEndKnown = true;
        }
        if (line.kind == IniLine::Header) {
            // A later appearance of the group resumes it, and any other header, malformed ones
            // included, ends it. appendAt_ at the header's end places new keys directly under an
            // empty group.
            inGroup = !line.name.isEmpty() && line.name == name;
            if (inGroup)
                appendAt_ = line.end;
        } else if (line.kind == IniLine::Key && inGroup) {
            const QString key = QString::fromUtf8(line.key);
            // Insert overwrites, so a repeated key takes the value of its last line and places_
            // points at that line.
            values_.insert(key, ValueOf(bytes_, line));
            places_.insert(key, {line.valueBegin, line.valueEnd});
            appendAt_ = line.end;
        }
    });
}

void IniGroupEditor::Set(const QString& key, const QString& value)
{
    const auto known = values_.constFind(key);
    // Setting an unchanged value records no edit, so Bytes can keep returning the original bytes.
    if (known != values_.constEnd() && *known == value)
        return;
    values_.insert(key, value);
    const QByteArray text = EncodeIniValue(value);
    // For a key already in the file, only its value bytes are replaced; the key, blanks, comments
    // and line end around it are kept.
    if (places_.contains(key)) {
        replaced_.insert(key, text);
        return;
    }
    // A new key set twice still yields one appended line, carrying the latest text.
    for (auto& entry : appended_) {
        if (entry.first == key) {
            entry.second = text;
            return;
        }
    }
    appended_.append({key, text});
}

QByteArray IniGroupEditor::Bytes() const
{
    if (!Edited())
        return bytes_;
    struct Edit {
        qsizetype begin, end;
        QByteArray text;
    };
    QList<Edit> edits;
    for (auto it = replaced_.constBegin(); it != replaced_.constEnd(); ++it)
        edits.append({places_[it.key()].begin, places_[it.key()].end, it.value()});
    if (!appended_.isEmpty()) {
        QByteArray block;
        qsizetype at = appendAt_;
        const bool brokenLastLine = !bytes_.isEmpty() && !bytes_.endsWith('\n');
        // When the group is absent, a new header goes at the end of the file. It is preceded by a
        // line end if the last line is unterminated, and by a blank line unless one is already
        // there.
        if (at < 0) {
            at = bytes_.size();
            if (brokenLastLine)
                block += lineEnd_;
            if (!bytes_.isEmpty() && !bytes_.endsWith("\n\n") && !bytes_.endsWith("\n\r\n"))
                block += lineEnd_; // a blank line between groups
            block += '[' + group_.toUtf8() + ']' + lineEnd_;
        } else if (at == bytes_.size() && brokenLastLine) {
            block += lineEnd_;
        }
        for (const auto& [key, text] : appended_)
            block += key.toUtf8() + '=' + text + lineEnd_;
        // An insertion is an edit with an empty range at appendAt_.
        edits.append({at, at, block});
    }
    // The splice loop below copies the gaps between edits in order, so edits must be sorted by
    // their start.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    QByteArray out;
    // Reserving 64 bytes per edit is only a capacity hint; the appends grow the buffer as needed.
    out.reserve(bytes_.size() + 64 * edits.size());
    qsizetype pos = 0;
    for (const Edit& edit : edits) {
        out.append(bytes_.constData() + pos, edit.begin - pos);
        out += edit.text;
        pos = edit.end;
    }
    out.append(bytes_.constData() + pos, bytes_.size() - pos);
    return out;
}

QList<IniSection> ParseIni(const QByteArray& bytes)
{
    QList<IniSection> sections;
    QHash<QString, qsizetype> sectionAt;
    QList<QHash<QString, qsizetype>> keyAt;
    // sectionAt maps a name to its index in sections, and keyAt holds, per section index, each
    // key's position in its entries. This gives each key its first place and its last value.
    qsizetype current = -1;
    auto open = [&](const QString& name) {
        if (!sectionAt.contains(name)) {
            sectionAt.insert(name, sections.size());
            sections.append(IniSection{name, {}});
            keyAt.append(QHash<QString, qsizetype>());
        }
        return sectionAt.value(name);
    };
    // Keys before any header go to the section with an empty name, which open creates only when
    // such a key appears.
    bool valid = true; // before any header: the group without a name
    ScanIni(bytes, [&](const IniLine& line) {
        if (line.kind == IniLine::Header) {
            // After a malformed header, keys are ignored until the next well-formed header.
            valid = !line.name.isEmpty();
            current = valid ? open(QString::fromUtf8(line.name)) : -1;
        } else if (line.kind == IniLine::Key && valid) {
            if (current < 0)
                current = open(QString());
            const QString key = QString::fromUtf8(line.key);
            const QString value = ValueOf(bytes, line);
            IniEntries& entries = sections[current].entries;
            const auto at = keyAt[current].constFind(key);
            if (at != keyAt[current].constEnd()) {
                entries[*at].second = value;
            } else {
                keyAt[current].insert(key, entries.size());
                entries.append({key, value});
            }
        }
    });
    return sections;
}

// The scan is linear. ParseIni merges repeated groups, so at most one section matches. The pointer
// refers into sections and stays valid only while that list is unchanged.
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

QByteArray EncodeIniValue(const QString& value) { return (NeedsQuotes(value) ? Quoted(value) : value).toUtf8(); }

} // namespace zorva
