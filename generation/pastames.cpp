// The month folder's rules: its names, its lock, its clean-up and the
// recovery of a set of documents that a crash interrupted.

#include "pastames.h"

#include "basedados.h"
#include "documentos.h"
#include "funcoes.h"
#include "geracao.h"
#include "motivos.h"
#include "pastas.h"
#include "plainfile.h"
#include "stagedfile.h"
#include "ziparchive.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace geracao {

namespace {

QString nomeOuDesconhecido(const QString &nome)
{
    return nome.isEmpty() ? QStringLiteral("desconhecido") : nome;
}

// Prefix and extension of every document of the table ("GE.BAS").
const QSet<QString> &prefixosExtensoes()
{
    static const QSet<QString> documentos = [] {
        QSet<QString> todos;
        for (const DocumentoSIM &documento : tabelaDocumentos())
            todos.insert(documento.prefixo + documento.extensao);
        return todos;
    }();
    return documentos;
}

QString pastaNativa(const QString &pasta)
{
    return QDir::toNativeSeparators(QDir::cleanPath(pasta));
}

ErroArquivo erroPasta(const QString &pasta, const files::WriteError &e)
{
    return ErroArquivo(QStringLiteral("Não foi possível completar a gravação dos arquivos da pasta %1 (%2: %3).")
                           .arg(pastaNativa(pasta), QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
}

// What the lock's name is when it is not a plain file, said to the user.
QString textoNaoComum(const files::NotPlainFileError &e)
{
    return motivoNaoComum(e, QStringLiteral("o arquivo de trava %1").arg(QDir::toNativeSeparators(e.path())));
}

} // namespace

PastaMes::PastaMes(const QString &pastaNativa, const QString &mes)
    : m_pasta(pastaNativa)
    , m_mesDocumentos(mes == u"00" ? QStringLiteral("01") : mes)
{
}

QString PastaMes::caminhoDoMes(const QString &saida, const QString &mes)
{
    return saida + mes + QStringLiteral("\\");
}

QString PastaMes::caminhoTrava() const
{
    return QDir(m_pasta).filePath(kArquivoTrava);
}

QString PastaMes::caminhoDiario() const
{
    return QDir(m_pasta).filePath(kArquivoDiario);
}

bool PastaMes::documento(const QString &nome) const
{
    // PPAAAAMM.EXT
    return nome.size() == 12 && prefixosExtensoes().contains(nome.left(2) + nome.right(4)) && anoValido(nome.mid(2, 4))
        && nome.mid(6, 2) == m_mesDocumentos;
}

std::unique_ptr<files::FolderLock> PastaMes::trava(QString *recusa, bool *emUso) const
{
    *emUso = false;
    files::LockHolder dono;
    std::unique_ptr<files::FolderLock> trava;
    try {
        trava = files::FolderLock::tryLock(caminhoTrava(), files::currentHolder(), &dono);
    } catch (const files::NotPlainFileError &e) {
        *recusa = QStringLiteral("Não foi possível travar a pasta %1: %2.\r"
                                 "Remova ou renomeie %3 para gerar os arquivos nessa pasta.")
                      .arg(pastaNativa(m_pasta), textoNaoComum(e), QDir::toNativeSeparators(e.path()));
        return nullptr;
    } catch (const files::WriteError &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
    }
    if (!trava) {
        *emUso = true;
        *recusa = QStringLiteral("Os arquivos da pasta %1 estão sendo gerados na máquina \"%2\" pelo usuário \"%3\".\r"
                                 "Aguarde o fim dessa geração e gere os arquivos novamente.")
                      .arg(pastaNativa(m_pasta), nomeOuDesconhecido(dono.machine), nomeOuDesconhecido(dono.user));
    }
    return trava;
}

std::unique_ptr<files::FolderLock> PastaMes::tomaParaExecucao(QString *recusa) const
{
    bool emUso = false;
    QString texto;
    // The lock first: the journal and the staged files in the folder may be
    // those of a run that holds it now.
    std::unique_ptr<files::FolderLock> trava = this->trava(&texto, &emUso);
    if (!trava) {
        if (recusa)
            *recusa = texto + QStringLiteral("\rProcesso Cancelado!");
        return nullptr;
    }
    arruma();
    return trava;
}

void PastaMes::completaPublicacao() const
{
    try {
        files::completePublication(caminhoDiario(), [this](const QString &nome) { return documento(nome); });
    } catch (const files::WriteError &e) {
        throw erroPasta(m_pasta, e);
    }
}

void PastaMes::arruma() const
{
    completaPublicacao();
    // The staged files of a run killed before its journal: those of the
    // folder's documents (a run of another year too) and the journal's.
    QStringList nomes{kArquivoDiario};
    const QDir pasta(m_pasta);
    for (const QString &entrada : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const qsizetype marca = entrada.lastIndexOf(QLatin1String(".~"));
        if (marca > 0 && documento(entrada.left(marca)))
            nomes << entrada.left(marca);
    }
    try {
        files::removeStagedFiles(m_pasta, nomes);
    } catch (const files::WriteError &e) {
        throw erroPasta(m_pasta, e);
    }
    // The archive's temporary files of a run killed while it zipped.
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!archive::isTemporaryName(nome))
            continue;
        try {
            files::removeName(pasta.filePath(nome));
        } catch (const files::WriteError &e) {
            throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo temporário %1: %2")
                                  .arg(QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
        }
    }
}

QList<PastaMes> PastaMes::conhecidas()
{
    const QString caminho = parametroVarur(QStringLiteral("CAMINHO"));
    QList<PastaMes> pastas;
    if (caminho.trimmed().isEmpty())
        return pastas;
    // A run writes into its month folder, never into the output folder itself.
    for (int numero = 0; numero <= 12; ++numero) {
        const QString mes = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
        const QString pasta = caminhoNativo(caminhoDoMes(caminho, mes));
        if (QFileInfo(pasta).isDir())
            pastas.append(PastaMes(pasta, mes));
    }
    return pastas;
}

QStringList PastaMes::completaPublicacoesInterrompidas()
{
    QList<PastaMes> pastas;
    try {
        pastas = conhecidas();
    } catch (const std::exception &) {
        return {};   // an installation without its data folder: the start reports it
    }
    QStringList falhas;
    for (const PastaMes &pasta : std::as_const(pastas)) {
        if (files::nameKind(pasta.caminhoDiario()) == files::NameKind::Missing)
            continue;
        try {
            // A folder that a live run holds is that run's to finish.
            bool emUso = false;
            QString recusa;
            const std::unique_ptr<files::FolderLock> trava = pasta.trava(&recusa, &emUso);
            if (trava)
                pasta.completaPublicacao();
            else if (!emUso)
                falhas << recusa;
        } catch (const ErroAplicacao &e) {
            falhas << e.message();
        }
    }
    return falhas;
}

} // namespace geracao
