#pragma once

// Why a file could not be written or read, in the user's words: the
// system's own text as the system gives it ("No space left on device"), or,
// for a failure that the file layer found itself, a sentence in Portuguese.

#include <QString>

namespace files {
class NotPlainFileError;
class WriteError;
}
namespace profile {
class ProfileError;
}

// The reason of a write of a file (a document, a work file, the lock or the
// journal of a month folder).
QString motivoDaGravacao(const files::WriteError &erro);

// What a name that had to be a plain file of a shared folder is instead (a
// link, a folder, a file with other names...), said of `sujeito` ("o nome",
// "o arquivo de trava /pasta/03/VARUR.TRAVA").
QString motivoNaoComum(const files::NotPlainFileError &erro, const QString &sujeito);

// The reason of a read or write of a settings file.
QString motivoDaConfiguracao(const profile::ProfileError &erro);
