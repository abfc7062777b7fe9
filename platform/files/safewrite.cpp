#include "safewrite.h"

#include <QSaveFile>

namespace files {

WriteError::WriteError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("Cannot write '%1': %2").arg(path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

bool commit(QSaveFile &file, QString *reason)
{
    // flush() reports a failed write of the buffered data; commit() alone
    // would not see it and would put an incomplete file in place.
    const bool flushed = file.flush();
    const bool clean = flushed && file.error() == QFileDevice::NoError;
    if (!clean) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw WriteError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        throw WriteError(path, reason);
    }
    QString reason;
    if (!commit(file, &reason))
        throw WriteError(path, reason);
}

} // namespace files
