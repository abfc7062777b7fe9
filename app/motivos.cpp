/*
 * Translates the error objects of the file and settings layers into sentences for the user. Each
 * function picks a fixed sentence by the error's kind, completed where needed with a subject or
 * the error's detail. In the write and settings functions the System kind leaves the switch and
 * yields the error's own reason() instead. The sentences begin in lower case and have no full
 * stop, so they can follow other text.
 */
#include "motivos.h"

#include "inifile.h"
#include "plainfile.h"
#include "safewrite.h"

#include <QDir>

// The subject opens the sentence: "o nome" with Kind::Folder gives "o nome é uma pasta". Other
// falls through to the general sentence at the end.
QString motivoNaoComum(const files::NotPlainFileError &erro, const QString &sujeito)
{
    switch (erro.kind()) {
    case files::NotPlainFileError::Kind::Link:
        return QStringLiteral("%1 é um link simbólico, e nada é gravado através de um link").arg(sujeito);
    case files::NotPlainFileError::Kind::Folder:
        return QStringLiteral("%1 é uma pasta").arg(sujeito);
    case files::NotPlainFileError::Kind::SeveralNames:
        return QStringLiteral("%1 é um arquivo com outros nomes (links físicos), e nada é gravado nele").arg(sujeito);
    case files::NotPlainFileError::Kind::Other:
        break;
    }
    return QStringLiteral("%1 não é um arquivo comum").arg(sujeito);
}

// The more specific error is tried first, because its own kind() tells what the name is. The
// pointer form of dynamic_cast gives null for other errors, which then go on to the switch.
QString motivoDaGravacao(const files::WriteError &erro)
{
    // A name of a shared folder that is not a plain file is not written through.
    if (const auto *nome = dynamic_cast<const files::NotPlainFileError *>(&erro))
        return motivoNaoComum(*nome, QStringLiteral("o nome"));
    switch (erro.kind()) {
    case files::WriteError::System:
        break;
    case files::WriteError::LockKeepsChanging:
        return QStringLiteral("o arquivo de trava foi trocado seguidas vezes enquanto era obtido; outro programa "
                              "pode estar usando a pasta");
    case files::WriteError::OutsideJournalFolder:
        return QStringLiteral("o arquivo não está na pasta do diário do seu conjunto de arquivos");
    case files::WriteError::NoFreeTemporaryName:
        return QStringLiteral("não há nome livre para o arquivo temporário ao lado do arquivo");
    case files::WriteError::NotOpen:
        return QStringLiteral("o arquivo não está aberto para gravação");
    case files::WriteError::SetTooLargeForJournal:
        return QStringLiteral("o conjunto de arquivos é grande demais para o seu diário");
    }
    return erro.reason();
}

QString motivoDaConfiguracao(const profile::ProfileError &erro)
{
    switch (erro.kind()) {
    case profile::ProfileError::System:
        break;
    case profile::ProfileError::LockHeld:
        // For this kind the detail is a path, shown with the separators of the user's system.
        return QStringLiteral("outro programa está gravando o arquivo e não o liberou a tempo (trava %1)")
            .arg(QDir::toNativeSeparators(erro.detail()));
    case profile::ProfileError::NotUtf16:
        return QStringLiteral("o arquivo não é um texto UTF-16 válido");
    case profile::ProfileError::NoCodec:
        return QStringLiteral("o código de página Windows-1252 não está disponível");
    case profile::ProfileError::Unencodable:
        return QStringLiteral("o texto \"%1\" contém caracteres que o código de página Windows-1252 não representa")
            .arg(erro.detail());
    case profile::ProfileError::InvalidSection:
        // An empty detail means that the name itself was empty, so it gets its own sentence rather
        // than a pair of quotes around nothing. The key below is treated alike.
        return erro.detail().isEmpty() ? QStringLiteral("o nome da seção está vazio")
                                       : QStringLiteral("o nome da seção \"%1\" não é válido").arg(erro.detail());
    case profile::ProfileError::InvalidKey:
        return erro.detail().isEmpty() ? QStringLiteral("o nome da chave está vazio")
                                       : QStringLiteral("o nome da chave \"%1\" não é válido").arg(erro.detail());
    case profile::ProfileError::LineBreakInValue:
        return QStringLiteral("o valor de \"%1\" contém uma quebra de linha").arg(erro.detail());
    }
    return erro.reason();
}
