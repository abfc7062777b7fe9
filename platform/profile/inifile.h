#pragma once

// INI profile files read and written the way Windows does it, without QSettings.
//
// - Sections and keys are matched without regard to case; for non-ASCII
//   letters the Unicode case folding is used, so [Seção] and [SEÇÃO] meet.
//   Where a section or a key occurs twice, the first one counts.
// - Values are raw: backslashes, commas and quotes stay exactly as written.
//   Spaces and tabs around the key and around the value are dropped on read.
// - A line "[name]" opens a section (text after the closing bracket is
//   ignored), a line "key=value" is a key (the first '=' splits), a line
//   starting with ';' is a comment, anything else is passed over.
// - The file is Windows-1252 text with CR LF line ends; files with LF only
//   or a lone CR are read as well, and so is Unicode text that starts with
//   its byte-order mark (UTF-8, UTF-16 little or big endian), which a write
//   keeps in its own form. A write keeps every other line (sections, keys,
//   comments, blank lines) byte for byte and in its place: a changed key is
//   rewritten in its line, a new key goes after the last key of its
//   section, a new section at the end of the file. Lines are written with
//   CR LF.
// - Every call opens the file, reads or writes it and closes it at once, so
//   other programs (and other IniFile objects) see each write.
// - Writing is atomic (a temporary file renamed over the old one); a write
//   that cannot be made raises ProfileError and leaves the file as it was.
//   A missing file reads as empty; a file that exists but cannot be read
//   raises ProfileError.
// - A write reads the file, changes its keys and replaces it while it holds
//   the file's write lock: a mutex of the process for that file (a write
//   that waits for one file holds back no write of another) and, between
//   processes (two copies of the program, two machines on one share), the
//   lock file "<file>.lock" beside it. So writers of different keys never
//   lose each other's: each write starts from the file the previous one
//   left. A lock file whose process has died is taken over; one that stays
//   held for longer than a write can take makes the write fail. Reads take
//   no lock: they find the old file or the new one, whole.

#include <QList>
#include <QString>

#include <utility>
#include <QStringList>

#include <stdexcept>

namespace profile {

class ProfileError : public std::runtime_error
{
public:
    enum Operation { Read, Write };

    // What went wrong. For System, reason() is the operating system's own
    // text; for the others it is a short English text, and detail() holds
    // the name or text concerned, so that a program can say it in its words.
    enum Kind {
        System,            // the system refused a call (the file, the disk)
        LockHeld,          // another program kept the file's lock for longer than a write waits; detail: the lock file
        NotUtf16,          // a file marked as UTF-16 text is not valid UTF-16
        NoCodec,           // the Windows-1252 text codec is missing
        Unencodable,       // detail: a text with a character that Windows-1252 cannot hold
        InvalidSection,    // detail: the section name (empty, or with a line break or ']')
        InvalidKey,        // detail: the key name (empty, or with a line break, '=', or a leading '[' or ';')
        LineBreakInValue,  // detail: the key whose value holds a line break
    };

    ProfileError(const QString &message, const QString &path, const QString &reason = {},
                 Operation operation = Write, Kind kind = System, const QString &detail = {});

    const QString &message() const { return m_message; }
    // Whether the file was being read or written.
    Operation operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    // The explanation, when there is one (see Kind).
    const QString &reason() const { return m_reason; }
    Kind kind() const { return m_kind; }
    const QString &detail() const { return m_detail; }

private:
    QString m_message;
    QString m_path;
    QString m_reason;
    Operation m_operation;
    Kind m_kind;
    QString m_detail;
};

class IniFile
{
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }

    // The value of a key, or defaultValue when the file, section or key is
    // missing. A key written with nothing after '=' reads as the empty text.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // The value exactly as written after the first '=', with the blanks
    // around it that readString() drops: what tells a value of blanks only
    // from an empty one. defaultValue when the file, section or key is missing.
    QString readUntrimmedString(const QString &section, const QString &key,
                                const QString &defaultValue = {}) const;
    // Decimal (or $hex / 0x hex) integer; defaultValue when missing or not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer other than 0 is true; defaultValue when missing or not a number.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    // The keys of a section in file order, spelled as in the file.
    QStringList readSection(const QString &section) const;
    // The section names in file order.
    QStringList sections() const;

    // Writes one key. Section and key names are trimmed of surrounding
    // spaces; a name or value that would break the file's lines (line
    // breaks, ']' in a section name, '=' in a key name) or a character that
    // Windows-1252 cannot hold raises ProfileError without touching the file.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Writes several keys of a section in order, as writeString() each, in
    // one write of the file: all of them, or (when one is refused or the
    // file cannot be written) none. The file is replaced once.
    void writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values);

private:
    QString m_path;
};

} // namespace profile
