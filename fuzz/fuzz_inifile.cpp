// The settings file reader, on any bytes a file can hold: it never crashes,
// and a write reads back while every other key keeps its value.

#include "common.h"
#include "inifile.h"

#include <QMap>
#include <QPair>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

namespace {

using Values = QMap<QPair<QString, QString>, QString>;

// Every key of the file that a reader finds, with its value.
Values everyKey(const profile::IniFile &ini)
{
    Values values;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.readSection(section))
            values.insert({section.toCaseFolded(), key.toCaseFolded()}, ini.readString(section, key));
    return values;
}

// The section headers that the file writes plainly, a line of its own each
// ("[VARUR]"): whatever the lines around them hold, a reader finds them all.
// (Files marked as UTF-16 are left out: their bytes are no such lines.)
QStringList plainHeaders(const QByteArray &bytes)
{
    QStringList headers;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return headers;
    static const QRegularExpression header(QStringLiteral("^\\[([A-Za-z0-9_]+)\\]$"));
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    text.replace('\r', '\n');
    for (const QByteArray &line : text.split('\n')) {
        const QRegularExpressionMatch m = header.match(QString::fromLatin1(line));
        if (m.hasMatch())
            headers << m.captured(1);
    }
    return headers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    profile::IniFile ini(fuzz::put(QStringLiteral("TCMCEPARAM.ini"), bytes));
    try {
        const Values before = everyKey(ini);
        const QStringList sections = ini.sections();
        for (const QString &header : plainHeaders(bytes))
            if (!sections.contains(header, Qt::CaseInsensitive))
                fuzz::broken(QStringLiteral("the section [%1] is not found").arg(header));
        ini.readInteger(QStringLiteral("VARUR"), QStringLiteral("REFERENCIA"), 0);
        ini.readUntrimmedString(QStringLiteral("VARUR"), QStringLiteral("CAMINHO"));

        const QString written = QStringLiteral("C:\\SIM\\Conceição\\");
        ini.writeString(QStringLiteral("VARUR"), QStringLiteral("CAMINHO"), written);
        if (ini.readString(QStringLiteral("VARUR"), QStringLiteral("CAMINHO")) != written)
            fuzz::broken(QStringLiteral("the value written does not read back"));
        const Values after = everyKey(ini);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == qMakePair(QStringLiteral("varur"), QStringLiteral("caminho")))
                continue;
            if (after.value(it.key()) != it.value())
                fuzz::broken(QStringLiteral("[%1] %2 changed from \"%3\" to \"%4\"")
                                 .arg(it.key().first, it.key().second, it.value(), after.value(it.key())));
        }
    } catch (const profile::ProfileError &e) {
        // The one file a reader refuses: marked as UTF-16 and not UTF-16.
        if (e.kind() != profile::ProfileError::NotUtf16)
            fuzz::broken(QString::fromUtf8(e.what()));
    }
    return 0;
}
