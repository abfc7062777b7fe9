#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include "safewrite.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace profile {

namespace {

const char kCodec[] = "windows-1252";

// The characters that Windows drops around names and values.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\v' || u == '\f' || u == '\r';
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString readError(const QString &path)
{
    return QStringLiteral("Unable to read %1").arg(path);
}

QString writeError(const QString &path)
{
    return QStringLiteral("Unable to write to %1").arg(path);
}

// One line of the file as it was read, with what it means.
struct Line
{
    enum Kind { Other, Section, Key };

    QByteArray raw;   // without its line end
    Kind kind = Other;
    QString name;     // section or key name, trimmed
    QString value;    // key value, trimmed
    QString written;  // key value as written after '=', blanks kept
};

Line parseLine(const QByteArray &raw, QStringDecoder &decoder)
{
    Line line;
    line.raw = raw;
    const QString text = decoder.decode(raw);
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    if (start == text.size() || text[start] == u';')
        return line;
    if (text[start] == u'[') {
        const qsizetype close = text.indexOf(u']', start + 1);
        if (close >= 0) {
            line.kind = Line::Section;
            line.name = trimBlanks(QStringView(text).sliced(start + 1, close - start - 1));
            return line;
        }
    }
    const qsizetype equals = text.indexOf(u'=', start);
    if (equals < 0)
        return line;
    line.kind = Line::Key;
    line.name = trimBlanks(QStringView(text).sliced(start, equals - start));
    line.written = text.sliced(equals + 1);
    line.value = trimBlanks(line.written);
    return line;
}

QByteArray encodeOrThrow(const QString &text, const QString &path, const QString &what);

class Document
{
public:
    // How the file was written: Windows-1252 (kept byte for byte), or
    // Unicode after a byte-order mark, which the lines keep in UTF-8 here
    // and the file gets back in its own form.
    enum Encoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

    // Reads the file; a missing file gives an empty document. A line ends
    // at CR LF, LF or a lone CR.
    static Document load(const QString &path)
    {
        Document doc;
        QFile file(path);
        if (!file.exists())
            return doc;
        if (!file.open(QIODevice::ReadOnly))
            throw ProfileError(readError(path), path, file.errorString(), ProfileError::Read);
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw ProfileError(readError(path), path, file.errorString(), ProfileError::Read);

        if (bytes.startsWith("\xEF\xBB\xBF")) {
            doc.m_encoding = Utf8;
            bytes.remove(0, 3);
        } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            doc.m_encoding = bytes.startsWith("\xFF\xFE") ? Utf16LittleEndian : Utf16BigEndian;
            QStringDecoder utf16(doc.m_encoding == Utf16LittleEndian ? QStringConverter::Utf16LE
                                                                     : QStringConverter::Utf16BE);
            const QString text = utf16.decode(bytes.sliced(2));
            if (utf16.hasError())
                throw ProfileError(readError(path), path, QStringLiteral("the file is not valid UTF-16 text"),
                                   ProfileError::Read, ProfileError::NotUtf16);
            bytes = text.toUtf8();
        }
        QStringDecoder decoder = doc.decoder();
        if (!decoder.isValid())
            throw ProfileError(readError(path), path, QStringLiteral("no Windows-1252 text codec"),
                               ProfileError::Read, ProfileError::NoCodec);
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            qsizetype end = pos;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
                ++end;
            qsizetype next = end + 1;
            if (end < bytes.size() && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
                ++next;
            doc.m_lines.append(parseLine(bytes.sliced(pos, end - pos), decoder));
            pos = next;
        }
        return doc;
    }

    // Decodes one line at a time and keeps nothing from one line to the
    // next: a line that ends in a cut or foreign byte sequence (a UTF-8
    // letter cut short, a Windows-1252 letter in a UTF-8 file) spoils only
    // its own text, never the line after it.
    QStringDecoder decoder() const
    {
        constexpr auto flags = QStringConverter::Flag::Stateless;
        return m_encoding == Ansi ? QStringDecoder(kCodec, flags) : QStringDecoder(QStringConverter::Utf8, flags);
    }

    // A text as the document's lines hold it. Raises ProfileError when a
    // Windows-1252 file cannot hold it.
    QByteArray encode(const QString &text, const QString &path, const QString &what) const
    {
        return m_encoding == Ansi ? encodeOrThrow(text, path, what) : text.toUtf8();
    }

    const QList<Line> &lines() const { return m_lines; }

    // Index of the first header of the section, or -1.
    qsizetype findSection(const QString &section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, section))
                return i;
        }
        return -1;
    }

    // Index of the line after the section's last line.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != Line::Section)
            ++i;
        return i;
    }

    // Index of the key's first line inside the section, or -1.
    qsizetype findKey(const QString &section, const QString &key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return -1;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, key))
                return i;
        }
        return -1;
    }

    // Sets the key, keeping the other lines as they are.
    void set(const QString &section, const QString &key, const QByteArray &encodedKey,
             const QByteArray &encodedValue)
    {
        Line line;
        line.kind = Line::Key;
        line.name = key;

        const qsizetype existing = findKey(section, key);
        if (existing >= 0) {
            // Keep the key as spelled in the file and the spacing around '='.
            const QByteArray &old = m_lines[existing].raw;
            qsizetype keep = old.indexOf('=') + 1;
            while (keep < old.size() && (old[keep] == ' ' || old[keep] == '\t'))
                ++keep;
            line.name = m_lines[existing].name;
            line.raw = old.left(keep) + encodedValue;
            m_lines[existing] = line;
            return;
        }
        line.raw = encodedKey + '=' + encodedValue;

        const qsizetype header = findSection(section);
        if (header >= 0) {
            // After the last key of the section; in a section without keys,
            // after its last line that is not blank (its header or comments).
            const qsizetype end = sectionEnd(header);
            qsizetype at = header + 1;
            qsizetype lastKey = -1;
            for (qsizetype i = header + 1; i < end; ++i) {
                if (m_lines[i].kind == Line::Key)
                    lastKey = i;
                if (!m_lines[i].raw.trimmed().isEmpty())
                    at = i + 1;
            }
            if (lastKey >= 0)
                at = lastKey + 1;
            m_lines.insert(at, line);
            return;
        }

        if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
            m_lines.append(Line());
        Line headerLine;
        headerLine.kind = Line::Section;
        headerLine.name = section;
        const QByteArray name =
            m_encoding == Ansi ? QByteArray(QStringEncoder(kCodec).encode(section)) : section.toUtf8();
        headerLine.raw = '[' + name + ']';
        m_lines.append(headerLine);
        m_lines.append(line);
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (const Line &line : m_lines) {
            out += line.raw;
            out += "\r\n";
        }
        switch (m_encoding) {
        case Ansi:
            return out;
        case Utf8:
            return "\xEF\xBB\xBF" + out;
        case Utf16LittleEndian:
        case Utf16BigEndian: {
            QStringEncoder utf16(m_encoding == Utf16LittleEndian ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE);
            return (m_encoding == Utf16LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
                   + QByteArray(utf16.encode(QString::fromUtf8(out)));
        }
        }
        return out;
    }

private:
    QList<Line> m_lines;
    Encoding m_encoding = Ansi;
};

QByteArray encodeOrThrow(const QString &text, const QString &path, const QString &what)
{
    QStringEncoder encoder(kCodec);
    if (!encoder.isValid())
        throw ProfileError(writeError(path), path, QStringLiteral("no Windows-1252 text codec"), ProfileError::Write,
                           ProfileError::NoCodec);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw ProfileError(writeError(path), path,
                           QStringLiteral("the %1 \"%2\" holds a character that Windows-1252 cannot store")
                               .arg(what, text),
                           ProfileError::Write, ProfileError::Unencodable, text);
    return bytes;
}

void rejectIf(bool bad, const QString &path, const QString &why, ProfileError::Kind kind, const QString &detail)
{
    if (bad)
        throw ProfileError(writeError(path), path, why, ProfileError::Write, kind, detail);
}

// How long a write waits for another process's write of the same file, and
// the age from which a lock file counts as left behind (a write takes far
// less; a lock file of a process of this machine that has died is taken
// over at once).
constexpr int kLockWaitMs = 20000;
constexpr int kStaleLockMs = 15000;

// The name under which a file's writers of this process meet, whatever
// path each was given: the canonical path of its folder and its name.
QString writerKey(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    QString key = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
#if defined(Q_OS_WIN)
    key = key.toCaseFolded();   // one file, however its name is spelled
#endif
    return key;
}

// The writers of this process, one at a time for each file: a write that
// waits for another program's lock on one file holds back no write of
// another file.
std::shared_ptr<std::mutex> writeMutex(const QString &path)
{
    static std::mutex guard;
    static std::map<QString, std::weak_ptr<std::mutex>> mutexes;
    const std::lock_guard<std::mutex> lock(guard);
    std::erase_if(mutexes, [](const auto &entry) { return entry.second.expired(); });
    std::weak_ptr<std::mutex> &slot = mutexes[writerKey(path)];
    std::shared_ptr<std::mutex> mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::mutex>();
        slot = mutex;
    }
    return mutex;
}

// Holds the write lock of a file: the process's mutex for the file, then
// the lock file beside it. A lock file that cannot be made (the folder is
// missing or read-only) leaves the write to report why it cannot be made
// either.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
        : m_mutex(writeMutex(path))
        , m_guard(*m_mutex)
        , m_file(path + QStringLiteral(".lock"))
    {
        m_file.setStaleLockTime(kStaleLockMs);
        if (m_file.tryLock(kLockWaitMs))
            return;
        if (m_file.error() == QLockFile::LockFailedError)
            throw ProfileError(writeError(path), path,
                               QStringLiteral("another program has been writing the file for %1 seconds (%2)")
                                   .arg(kLockWaitMs / 1000)
                                   .arg(path + QStringLiteral(".lock")),
                               ProfileError::Write, ProfileError::LockHeld, path + QStringLiteral(".lock"));
    }

private:
    std::shared_ptr<std::mutex> m_mutex;
    std::lock_guard<std::mutex> m_guard;
    QLockFile m_file;
};

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Decimal, $hex or 0x hex, with an optional sign, as Windows programs read
// integers from a profile.
bool parseInteger(const QString &text, int *value)
{
    QStringView digits(text);
    bool negative = false;
    if (!digits.isEmpty() && (digits[0] == u'-' || digits[0] == u'+')) {
        negative = digits[0] == u'-';
        digits = digits.sliced(1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.sliced(1);
    } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.sliced(2);
    }
    if (digits.isEmpty())
        return false;
    qint64 result = 0;
    for (const QChar c : digits) {
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                    : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                        ? c.toLower().unicode() - 'a' + 10
                        : -1;
        if (d < 0)
            return false;
        result = result * base + d;
        if (result > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        result = -result;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return false;
    *value = int(result);
    return true;
}

} // namespace

ProfileError::ProfileError(const QString &message, const QString &path, const QString &reason,
                           Operation operation, Kind kind, const QString &detail)
    : std::runtime_error((reason.isEmpty() ? message : message + QStringLiteral(" (") + reason + u')')
                             .toStdString())
    , m_message(message)
    , m_path(path)
    , m_reason(reason)
    , m_operation(operation)
    , m_kind(kind)
    , m_detail(detail)
{
}

IniFile::IniFile(const QString &path)
    : m_path(path)
{
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Document doc = Document::load(m_path);
    const qsizetype i = doc.findKey(trimBlanks(section), trimBlanks(key));
    return i < 0 ? defaultValue : doc.lines()[i].value;
}

QString IniFile::readUntrimmedString(const QString &section, const QString &key,
                                     const QString &defaultValue) const
{
    const Document doc = Document::load(m_path);
    const qsizetype i = doc.findKey(trimBlanks(section), trimBlanks(key));
    return i < 0 ? defaultValue : doc.lines()[i].written;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return parseInteger(readString(section, key), &value) ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    return Document::load(m_path).findSection(trimBlanks(section)) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return Document::load(m_path).findKey(trimBlanks(section), trimBlanks(key)) >= 0;
}

QStringList IniFile::readSection(const QString &section) const
{
    const Document doc = Document::load(m_path);
    QStringList keys;
    const qsizetype header = doc.findSection(trimBlanks(section));
    if (header < 0)
        return keys;
    const qsizetype end = doc.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (doc.lines()[i].kind == Line::Key)
            keys.append(doc.lines()[i].name);
    }
    return keys;
}

QStringList IniFile::sections() const
{
    const Document doc = Document::load(m_path);
    QStringList names;
    for (const Line &line : doc.lines()) {
        if (line.kind == Line::Section)
            names.append(line.name);
    }
    return names;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const QString sectionName = trimBlanks(section);
    rejectIf(sectionName.isEmpty(), m_path, QStringLiteral("empty section name"), ProfileError::InvalidSection,
             sectionName);
    rejectIf(hasLineBreak(sectionName) || sectionName.contains(u']'), m_path,
             QStringLiteral("invalid section name \"%1\"").arg(sectionName), ProfileError::InvalidSection, sectionName);
    // Read, change and replace the file with no other write in between.
    const WriteLock lock(m_path);
    Document doc = Document::load(m_path);
    doc.encode(sectionName, m_path, QStringLiteral("section name"));
    for (const auto &[key, value] : values) {
        const QString keyName = trimBlanks(key);
        rejectIf(keyName.isEmpty(), m_path, QStringLiteral("empty key name"), ProfileError::InvalidKey, keyName);
        rejectIf(hasLineBreak(keyName) || keyName.contains(u'=') || keyName.startsWith(u'[')
                     || keyName.startsWith(u';'),
                 m_path, QStringLiteral("invalid key name \"%1\"").arg(keyName), ProfileError::InvalidKey, keyName);
        rejectIf(hasLineBreak(value), m_path,
                 QStringLiteral("the value of \"%1\" holds a line break").arg(keyName), ProfileError::LineBreakInValue,
                 keyName);
        const QByteArray encodedKey = doc.encode(keyName, m_path, QStringLiteral("key name"));
        const QByteArray encodedValue = doc.encode(value, m_path, QStringLiteral("value"));
        doc.set(sectionName, keyName, encodedKey, encodedValue);
    }

    try {
        files::writeWhole(m_path, doc.bytes());
    } catch (const files::WriteError &e) {
        throw ProfileError(writeError(m_path), m_path, e.reason());
    }
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace profile
