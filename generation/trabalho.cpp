// The work datasets of a run (error log, cover-letter rows, entities,
// label) with their files in the program folder, and the two routines that
// fill the log and the cover letter while the writers run.

#include "gerador.h"

#include "stagedfile.h"

#include "basedados.h"
#include "fbdecimal.h"
#include "funcoes.h"
#include "motivos.h"
#include "pastas.h"

#include <QDir>

namespace geracao {

using ds::FieldDef;

// ESCREVE_ERRO fills these fields and Relatorio reads several of them by name, so a rename has to
// be made in those places too. LINHA is a memo because it takes a whole written line, of no fixed
// length.
QList<FieldDef> Gerador::camposLog()
{
    return {
        FieldDef::integer(QStringLiteral("SEQ")),
        FieldDef::fixedText(QStringLiteral("STATUS"), 11),
        FieldDef::fixedText(QStringLiteral("TIPO"), 60),
        FieldDef::fixedText(QStringLiteral("ID"), 60),
        FieldDef::fixedText(QStringLiteral("ERRO"), 256),
        FieldDef::text(QStringLiteral("SOLUCAO"), 256),
        FieldDef::text(QStringLiteral("CORRIGIR"), 256),
        FieldDef::memo(QStringLiteral("LINHA")),
    };
}

// CODIGO and ORDEM are the sort key. CODIGO is text and sorts as text; ORDEM is an integer, so row
// 10 of a document comes after row 9.
QList<FieldDef> Gerador::camposOficio()
{
    return {
        FieldDef::text(QStringLiteral("CODIGO"), 3),
        FieldDef::integer(QStringLiteral("ORDEM")),
        FieldDef::text(QStringLiteral("TIPO"), 20),
        FieldDef::text(QStringLiteral("ARQUIVO"), 20),
        FieldDef::text(QStringLiteral("DESCRICAO"), 80),
        FieldDef::integer(QStringLiteral("LINHAS")),
        FieldDef::currency(QStringLiteral("VALOR")),
        FieldDef::text(QStringLiteral("OBS"), 80),
    };
}

QList<FieldDef> Gerador::camposEntidade()
{
    return {
        FieldDef::text(QStringLiteral("CODIGO"), 6),
        FieldDef::text(QStringLiteral("NOME"), 80),
        FieldDef::text(QStringLiteral("LOTE"), 10),
    };
}

QList<FieldDef> Gerador::camposEtiqueta()
{
    return {
        FieldDef::memo(QStringLiteral("LISTA")),
        FieldDef::text(QStringLiteral("MUNICIPIO"), 80),
        FieldDef::text(QStringLiteral("ENTIDADE"), 80),
        FieldDef::text(QStringLiteral("DISCO"), 80),
        FieldDef::text(QStringLiteral("BACKUP"), 80),
        FieldDef::text(QStringLiteral("PREFEITO"), 80),
    };
}

// The switch has no default, so a compiler that checks enum switches can point out a new value.
// Etiqueta leaves by break to the return at the end, which gives the function a result on the
// remaining path; datasetTrabalho has the same shape.
QString Gerador::nomeArquivoTrabalho(ArquivoTrabalho qual)
{
    switch (qual) {
    case ArquivoTrabalho::Log:
        return QStringLiteral("LOG_ERROS.XML");
    case ArquivoTrabalho::Oficio:
        return QStringLiteral("DOC_OFICIO.XML");
    case ArquivoTrabalho::Entidade:
        return QStringLiteral("DOC_ENTIDADE.XML");
    case ArquivoTrabalho::Etiqueta:
        break;
    }
    return QStringLiteral("DOC_ETIQUETA.XML");
}

QString Gerador::caminhoArquivoTrabalho(ArquivoTrabalho qual)
{
    return QDir(pastaPrograma()).filePath(nomeArquivoTrabalho(qual));
}

ds::Dataset *Gerador::datasetTrabalho(ArquivoTrabalho qual) const
{
    switch (qual) {
    case ArquivoTrabalho::Log:
        return CdsLOG;
    case ArquivoTrabalho::Oficio:
        return CdsOficio;
    case ArquivoTrabalho::Entidade:
        return CdsEnt;
    case ArquivoTrabalho::Etiqueta:
        break;
    }
    return CdsEtiqueta;
}

void Gerador::recriaArquivoTrabalho(ArquivoTrabalho qual)
{
    const QString caminho = caminhoArquivoTrabalho(qual);
    try {
        // The old file goes first: if it cannot be removed, the exception leaves before the
        // dataset is closed, and its rows are still there.
        files::removeName(caminho);
    } catch (const files::WriteError &e) {
        throw ErroGeracao(QStringLiteral("Não foi possível apagar o arquivo de trabalho %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), motivoDaGravacao(e)));
    }
    ds::Dataset *dataset = datasetTrabalho(qual);
    dataset->close();
    switch (qual) {
    case ArquivoTrabalho::Log:
        dataset->setFieldDefs(camposLog());
        break;
    case ArquivoTrabalho::Oficio:
        dataset->setFieldDefs(camposOficio());
        dataset->setIndexFieldNames(QStringLiteral("CODIGO;ORDEM"));
        break;
    case ArquivoTrabalho::Entidade:
        dataset->setFieldDefs(camposEntidade());
        break;
    case ArquivoTrabalho::Etiqueta:
        dataset->setFieldDefs(camposEtiqueta());
        break;
    }
    dataset->createDataSet();
    // An empty file is written at once, so the work file exists with its fields even if the run
    // adds no row. Later puts off forcing it to disk, which sincronizaArquivosTrabalho does for
    // the four files together.
    salvaArquivoTrabalho(qual, ds::Dataset::Xml, files::Sync::Later);
}

void Gerador::sincronizaArquivosTrabalho()
{
    QStringList caminhos;
    for (const ArquivoTrabalho qual :
         {ArquivoTrabalho::Log, ArquivoTrabalho::Oficio, ArquivoTrabalho::Entidade, ArquivoTrabalho::Etiqueta})
        caminhos << caminhoArquivoTrabalho(qual);
    try {
        // One call covers the four files; e.path() tells which one failed.
        files::syncFiles(caminhos);
    } catch (const files::WriteError &e) {
        throw ErroGeracao(QStringLiteral("Não foi possível gravar no disco o arquivo de trabalho %1.\r%2")
                              .arg(QDir::toNativeSeparators(e.path()), motivoDaGravacao(e)));
    }
}

namespace {

// Builds the exception and leaves the throw to the caller. The cast picks out a FileError, which
// carries the system's reason; other dataset errors fall through to their own message.
ErroGeracao erroArquivoTrabalho(const QString &caminho, const ds::Error &e)
{
    // A file the system refused: its reason in a sentence of our own.
    if (const auto *arquivo = dynamic_cast<const ds::FileError *>(&e))
        return ErroGeracao(QStringLiteral("Não foi possível gravar o arquivo de trabalho %1.\rMotivo: %2.")
                               .arg(QDir::toNativeSeparators(caminho), arquivo->reason()));
    return ErroGeracao(QStringLiteral("Não foi possível gravar o arquivo de trabalho %1.\r%2")
                           .arg(QDir::toNativeSeparators(caminho), e.message()));
}

} // namespace

void Gerador::salvaArquivoTrabalho(ArquivoTrabalho qual, ds::Dataset::FileFormat formato, files::Sync sync)
{
    const QString caminho = caminhoArquivoTrabalho(qual);
    try {
        // A ds::Error is turned into an ErroGeracao that names the file, so callers meet the same
        // kind of exception whichever format was asked for.
        datasetTrabalho(qual)->saveToFile(caminho, formato, sync);
    } catch (const ds::Error &e) {
        throw erroArquivoTrabalho(caminho, e);
    }
}

void Gerador::ADICIONA_ENTIDADE(const QString &codigo, const QString &nome)
{
    CdsEnt->insert();
    CdsEnt->field(QStringLiteral("CODIGO")).setAsString(codigo);
    CdsEnt->field(QStringLiteral("NOME")).setAsString(aparaBrancos(nome));
    // The batch number is repeated in the entity rows and RelOficio prints the one in the first
    // row, so NumeroLote must be set before entities are added.
    CdsEnt->field(QStringLiteral("LOTE")).setAsString(m_estado.NumeroLote);
    CdsEnt->post();
}

// ---------------------------------------------------------------------------
// Error log and cover-letter rows

QString Gerador::textoContaErros(int total)
{
    // 0 gives "...", 1 gives "1 Erro Encontrado." and 3 gives "3 Erros Encontrados."; a negative
    // total is treated as 0.
    if (total <= 0)
        return QStringLiteral("...");
    return QString::number(total)
        + (total == 1 ? QStringLiteral(" Erro Encontrado.") : QStringLiteral(" Erros Encontrados."));
}

void Gerador::ESCREVE_ERRO(int posicao, const QString &titulo, const QString &erro, const QString &valor,
                           const QString &solucao)
{
    // The count, the statuses and the panel change before the row is stored, so the error counts
    // even if storing it throws. CodigoDocumento, DescricaoDocumento and UltimaLinha are taken
    // from the state as they stand, so they must already describe the current document and line
    // when an error is reported.
    ++m_estado.TotalErros;
    m_estado.StatusErro = QStringLiteral("ERRO");
    m_estado.StatusDocumento = kStatusComErros;
    m_painel->mostraContaErros(textoContaErros(m_estado.TotalErros));

    CdsLOG->append();
    CdsLOG->field(QStringLiteral("STATUS")).setAsString(m_estado.StatusErro);
    CdsLOG->field(QStringLiteral("SEQ")).setAsInteger(posicao);
    CdsLOG->field(QStringLiteral("TIPO")).setAsString(m_estado.CodigoDocumento + QStringLiteral(" - ")
                                                      + m_estado.DescricaoDocumento);
    CdsLOG->field(QStringLiteral("ID")).setAsString(titulo);
    CdsLOG->field(QStringLiteral("ERRO")).setAsString(erro);
    CdsLOG->field(QStringLiteral("SOLUCAO")).setAsString(solucao);
    CdsLOG->field(QStringLiteral("CORRIGIR")).setAsString(valor);
    CdsLOG->field(QStringLiteral("LINHA")).setAsString(m_estado.UltimaLinha);
    CdsLOG->post();
}

void Gerador::ESCREVE_OFICIO(int ordem, const QString &observacao, double valor)
{
    // A cover letter with a row missing would misreport the delivery, so a
    // row that cannot be kept stops the run with a message.
    try {
        CdsOficio->append();
        CdsOficio->field(QStringLiteral("CODIGO")).setAsString(m_estado.CodigoDocumento);
        CdsOficio->field(QStringLiteral("ORDEM")).setAsInteger(ordem);
        // The last three characters of the file name, its extension, by which the cover letter
        // groups the files.
        CdsOficio->field(QStringLiteral("TIPO")).setAsString(Direita(m_estado.NomeArquivo, 3));
        CdsOficio->field(QStringLiteral("ARQUIVO")).setAsString(m_estado.NomeArquivo);
        CdsOficio->field(QStringLiteral("DESCRICAO")).setAsString(m_estado.DescricaoDocumento);
        // The lines of the file, which the court counts: the records processed
        // for a writer that writes one line per record, and also right for
        // writers that fill their lines from elsewhere.
        CdsOficio->field(QStringLiteral("LINHAS")).setAsInteger(m_linhasDocumento);
        // Held with four decimals, so 1234.5 becomes 1234.5000. The cover letter tests this
        // decimal for zero and not the double.
        CdsOficio->field(QStringLiteral("VALOR")).setAsDecimal(fb::Decimal::fromDouble(valor, 4));
        CdsOficio->field(QStringLiteral("OBS")).setAsString(observacao);
        CdsOficio->post();
    } catch (const ds::Error &e) {
        // The half-filled row is dropped, or it would still be pending in the dataset at the next
        // append. The state is tested because append itself may have failed, and then there is no
        // row to cancel.
        if (CdsOficio->state() == ds::Dataset::Insert)
            CdsOficio->cancel();
        throw ErroGeracao(QStringLiteral("Não foi possível incluir a linha do ofício do arquivo %1.\r%2")
                              .arg(m_estado.NomeArquivo, e.message()));
    }
    // A writer called on its own saves the cover letter with each row; a
    // whole run saves it after each group (executaEscritores).
    if (!m_publicaNoFim)
        salvaArquivoTrabalho(ArquivoTrabalho::Oficio, ds::Dataset::Binary, files::Sync::Later);

    if (escolhas.CkZipar) {
        // The path goes to the zip list after the cover-letter row is stored, so a file whose row
        // failed does not get there.
        const QString caminho = caminhoDocumento();
        ds::Dataset *lista = m_dm->CdsNomesArquivos;
        try {
            lista->append();
            lista->field(QStringLiteral("Endereco")).setAsString(caminho);
            lista->post();
        } catch (const ds::Error &e) {
            if (lista->state() == ds::Dataset::Insert)
                lista->cancel();
            throw ErroGeracao(QStringLiteral("Não foi possível incluir o arquivo %1 na lista dos arquivos a zipar.\r%2")
                                  .arg(caminho, e.message()));
        }
        // Reached after the row is posted, so this list receives the paths that CdsNomesArquivos
        // accepted.
        m_arquivosGerados.append(caminho);
    }
}

} // namespace geracao
