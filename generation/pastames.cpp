#include "pastames.h"

#include "documentos.h"
#include "execucao.h"
#include "funcoes.h"
#include "geracao.h"
#include "inifile.h"
#include "motivos.h"
#include "stagedfile.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace geracao {

namespace {

QString naPasta(const QString &pastaNativa, const QString &nome)
{
    return QDir(pastaNativa).filePath(nome);
}

QString nomeOuDesconhecido(const QString &nome)
{
    return nome.isEmpty() ? QStringLiteral("desconhecido") : nome;
}

// Four digits, the year of a document's name.
bool ano(QStringView texto)
{
    return texto.size() == 4 && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

ErroArquivo erroPasta(const QString &pastaNativa, const files::WriteError &e)
{
    return ErroArquivo(QStringLiteral("Não foi possível completar a gravação dos arquivos da pasta %1 (%2: %3).")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(pastaNativa)),
                                QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
}

} // namespace

QString caminhoTrava(const QString &pastaNativa)
{
    return naPasta(pastaNativa, kArquivoTrava);
}

QString caminhoDiario(const QString &pastaNativa)
{
    return naPasta(pastaNativa, kArquivoDiario);
}

std::unique_ptr<files::FolderLock> travaPastaMes(const QString &pastaNativa, QString *texto)
{
    files::LockHolder dono;
    std::unique_ptr<files::FolderLock> trava;
    try {
        trava = files::FolderLock::tryLock(caminhoTrava(pastaNativa), files::currentHolder(), &dono);
    } catch (const files::WriteError &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
    }
    if (!trava && texto) {
        *texto = QStringLiteral("Os arquivos da pasta %1 estão sendo gerados na máquina \"%2\" pelo usuário \"%3\".\r"
                                "Aguarde o fim dessa geração e gere os arquivos novamente.\rProcesso Cancelado!")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(pastaNativa)), nomeOuDesconhecido(dono.machine),
                          nomeOuDesconhecido(dono.user));
    }
    return trava;
}

void arrumaPastaMes(const QString &pastaNativa, const QString &anoMes)
{
    // The documents of this month of any year: one output folder serves
    // every exercise, so a run of another year killed before its journal
    // left its staged files in this same month folder.
    QSet<QString> documentos;
    for (const DocumentoSIM &documento : tabelaDocumentos())
        documentos.insert(documento.prefixo + documento.extensao);
    const QString mes = anoMes.right(2);
    QStringList nomes{kArquivoDiario};
    const QStringList entradas = QDir(pastaNativa).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entrada : entradas) {
        const qsizetype marca = entrada.lastIndexOf(QLatin1String(".~"));
        if (marca != 12)
            continue;
        const QString nome = entrada.left(marca);   // PPAAAAMM.EXT
        if (documentos.contains(nome.left(2) + nome.right(4)) && ano(nome.mid(2, 4))
            && nome.mid(6, 2) == mes)
            nomes << nome;
    }
    try {
        files::completePublication(caminhoDiario(pastaNativa));
        files::removeStagedFiles(pastaNativa, nomes);
    } catch (const files::WriteError &e) {
        throw erroPasta(pastaNativa, e);
    }
    // The archive's temporary files of a run killed while it zipped.
    const QDir pasta(pastaNativa);
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (archive::isTemporaryName(nome) && !QFile::remove(pasta.filePath(nome)))
            throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo temporário %1.")
                                  .arg(QDir::toNativeSeparators(pasta.filePath(nome))));
    }
}

QStringList pastasConhecidas()
{
    const QString caminho = profile::IniFile(arquivoParametros()).readString(QStringLiteral("VARUR"),
                                                                            QStringLiteral("CAMINHO"));
    QStringList pastas;
    if (caminho.trimmed().isEmpty())
        return pastas;
    QStringList candidatas{caminhoNativo(caminho)};
    for (int mes = 0; mes <= 12; ++mes)
        candidatas << caminhoNativo(caminho + QStringLiteral("%1\\").arg(mes, 2, 10, QLatin1Char('0')));
    for (const QString &pasta : std::as_const(candidatas)) {
        if (QFileInfo(pasta).isDir())
            pastas << pasta;
    }
    return pastas;
}

QStringList completaPublicacoesInterrompidas()
{
    QStringList pastas;
    try {
        pastas = pastasConhecidas();
    } catch (const std::exception &) {
        return {};   // an installation without its data folder: the start reports it
    }
    QStringList falhas;
    for (const QString &pasta : std::as_const(pastas)) {
        if (!QFileInfo::exists(caminhoDiario(pasta)))
            continue;
        try {
            // A folder that a run holds is that run's to finish.
            const std::unique_ptr<files::FolderLock> trava = travaPastaMes(pasta, nullptr);
            if (trava)
                files::completePublication(caminhoDiario(pasta));
        } catch (const ErroAplicacao &e) {
            falhas << e.message();
        } catch (const files::WriteError &e) {
            falhas << erroPasta(pasta, e).message();
        }
    }
    return falhas;
}

} // namespace geracao
