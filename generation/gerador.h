#pragma once

// Gerador: the generation engine without a window. It holds the work
// datasets of a run (error log, cover-letter rows, entities, label) and the
// operations of the writer framework (INICIA_DOCUMENTO, ABRE_SQL, the record
// loop, GRAVA_LINHA, ESCREVE_ERRO, ESCREVE_OFICIO, FINALIZA_DOCUMENTO ...)
// on which the writer frame of escritor.h writes every document. The run
// calls the registered writers in the fixed order of the document groups
// through executaEscritores(). The engine reads the run state (geracao.h),
// the window's choices taken at the run's start (the year among them), and
// shows its progress through a PainelGeracao.
//
// Document files: Windows-1252 text, CR LF line ends, written under a
// temporary name beside their place. A whole run (executaEscritores) puts
// the month's documents in place together when the writers end: every
// finished document reaches the disk, then each takes the place of the old
// file of its name, so the folder holds the old delivery or the new one,
// each file whole. A writer called on its own puts its document in place
// when it ends.

#include "geracao.h"

#include "dataset.h"
#include "stagedfile.h"
#include "safewrite.h"
#include "messageservice.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>

class Tdm;

namespace geracao {

struct DocumentoSIM;
class PastaMes;

// One row of the status list as the engine wrote it.
struct LinhaStatus
{
    QString arquivo;        // "Arquivo Gerado": GE201303.BAS
    QString descricao;      // "Descrição do Arquivo": 101-GESTORES
    QStringList colunas;    // "Linhas", "Data", "Tamanho", "Arquivo Salvo em..." (or "-" alone)
    int imagem = ImagemGravando;
};

// A file that the archive takes: its native path and its name inside the archive.
struct ArquivoZip
{
    QString caminho;
    QString nome;
};

// A query as the engine sends it to the database: the SQL text with
// {ENTIDADES} pasted and its named parameters turned into "?", and the
// values of those parameters in that order.
struct ConsultaMontada
{
    QString sql;
    QVariantList valores;
};

// The four work files of the program folder.
enum class ArquivoTrabalho { Log, Oficio, Entidade, Etiqueta };

class Gerador
{
public:
    // The engine of the data module `dm` (its connection, cdsAux,
    // CdsNomesArquivos), on a run state of its owner's that it keeps
    // between runs (the generation window's; a test's or a benchmark's).
    // Without a panel it shows nothing.
    Gerador(Tdm &dm, EstadoGeracao &estado, PainelGeracao *painel = nullptr);
    ~Gerador();
    Gerador(const Gerador &) = delete;
    Gerador &operator=(const Gerador &) = delete;

    EstadoGeracao &estado() { return m_estado; }
    const EstadoGeracao &estado() const { return m_estado; }
    Tdm &dm() { return *m_dm; }
    // The data module whose connection and datasets the documents use from
    // now on (a run on a thread of its own uses a module of its own).
    void usaModulo(Tdm &dm) { m_dm = &dm; }
    void setPainel(PainelGeracao *painel);
    PainelGeracao *painel() const { return m_painel; }

    // The window's choices, set by the run when it starts.
    Escolhas escolhas;

    // --- work datasets -----------------------------------------------------
    // CdsLOG (LOG_ERROS.XML), CdsOficio (DOC_OFICIO.XML), CdsEnt
    // (DOC_ENTIDADE.XML), CdsEtiqueta (DOC_ETIQUETA.XML). They live as long
    // as the engine; the printed documents read them after a run.
    ds::Dataset *CdsLOG = nullptr;
    ds::Dataset *CdsOficio = nullptr;
    ds::Dataset *CdsEnt = nullptr;
    ds::Dataset *CdsEtiqueta = nullptr;

    static QList<ds::FieldDef> camposLog();
    static QList<ds::FieldDef> camposOficio();
    static QList<ds::FieldDef> camposEntidade();
    static QList<ds::FieldDef> camposEtiqueta();
    // File name of a work file ("LOG_ERROS.XML", ...) and its native path in
    // the program folder.
    static QString nomeArquivoTrabalho(ArquivoTrabalho qual);
    static QString caminhoArquivoTrabalho(ArquivoTrabalho qual);
    ds::Dataset *datasetTrabalho(ArquivoTrabalho qual) const;
    // Deletes the work file, recreates its dataset empty with its fields
    // and saves it as an XML data packet (run steps 7 and 17), without
    // waiting for the disk (sincronizaArquivosTrabalho()).
    void recriaArquivoTrabalho(ArquivoTrabalho qual);
    // The work files saved without waiting for the disk reach it (the run
    // does it before its final message). Throws ErroGeracao.
    void sincronizaArquivosTrabalho();
    // Saves the dataset to its work file (XML data packet; the cover letter
    // is saved by ESCREVE_OFICIO in the binary format). Throws ErroGeracao.
    void salvaArquivoTrabalho(ArquivoTrabalho qual, ds::Dataset::FileFormat formato = ds::Dataset::Xml,
                              files::Sync sync = files::Sync::Now);
    // Inserts an entity row (CODIGO, NOME trimmed, LOTE = NumeroLote) at
    // the current position of CdsEnt and posts it.
    void ADICIONA_ENTIDADE(const QString &codigo, const QString &nome);

    // --- the run -------------------------------------------------------------
    // Start of a run (step 1): TotalErros 0, Cancelado and HouveRegistros
    // false, StatusErro cleared, Separador ",", progress bars at 0, progress
    // label, error label "..." and status list cleared; the engine forgets
    // the status rows, the SQL memo and the archive of the previous run.
    void iniciaExecucao();
    // Clears the SQL memo (step 9).
    void limpaSQL();
    // Both progress bars at 0 and the progress label cleared (steps 19 and 22).
    void limpaProgresso();
    // Maximum of the run's progress bar GTodos (step 8; see maximoDocumentos()).
    void defineMaximoTodos(int maximo);
    // Calls the registered writers of the checked groups, in the groups'
    // order, for the month of the choices (step 16): for "00" the .BAS
    // writers 103 and 104 and the .ORC writers; for other months every
    // checked group, after the group's own preparation (the .BAL letter,
    // the .PAT date range). A document without a registered writer stops
    // the run as an unknown document does. The cover letter is saved after
    // each group and when the writers end, however they end (without
    // waiting for the disk); the finished documents are put in place
    // together then, on the disk. Throws Abortado on a stop.
    void executaEscritores();
    // Calls one writer by code; none registered for it stops the run as
    // INICIA_DOCUMENTO does for a code that is not a document (Abortado).
    // Outside a whole run its document is put in place when it ends, and
    // the cover letter saved with each of its rows. A failure inside the
    // writer discards the document's unfinished file.
    void executaEscritor(const QString &codigo);

    // The run's month folder, DiretorioSaida, with its rules (pastames.h):
    // the run holds it, and its documents take their places there with its
    // journal.
    PastaMes pastaMes() const;

    // A message box of the run, shown by the panel.
    widgets::MessageButton mensagem(const QString &titulo, widgets::MessageIcon icone, const QString &texto,
                                    const widgets::MessageButtons &botoes = widgets::Buttons::Ok);

    // The rows of the status list written by this run.
    const QList<LinhaStatus> &linhasStatus() const { return m_linhas; }
    // The label's file list (run step 18): "   GE.BAS   UO.BAS" for the
    // rows with a line count, trimmed at both ends.
    QString listaArquivosEtiqueta() const;
    // The SQL memo as the engine filled it.
    const QStringList &memoSQL() const { return m_memo; }
    // Appends lines to the SQL memo (for a writer whose queries do not go
    // through ABRE_SQL, such as the expenditure trial balance).
    void adicionaSQL(const QStringList &linhas);
    // The key of the carried totals for this run: AnoMes, responsibility,
    // ListaEntidades and the run's number.
    ChaveTotal chaveTotais() const;

    // --- writer framework ------------------------------------------------------
    bool INICIA_DOCUMENTO(const QString &codigo);
    bool ARQUIVO_SELECIONADO() const;
    // Shows the banner and the SQL on the SQL memo and opens cdsAux. In
    // the SQL, {ENTIDADES} becomes the run's entity list; every value is a
    // named parameter: those of parametrosPadrao() and `parametros`.
    void ABRE_SQL(const QString &sql, const QList<QPair<QString, QVariant>> &parametros = {});
    // The named parameters every query may use: DATA_INICIAL, DATA_FINAL
    // (dates), MUNICIPIO, ANO_MES, EXERCICIO (texts), MES (number),
    // INICIO_BENS, FIM_BENS (dates; INICIO_BENS null in January).
    QList<QPair<QString, QVariant>> parametrosPadrao() const;
    // The SQL with {ENTIDADES} replaced by the checked entity list.
    QString sqlComEntidades(const QString &sql) const;
    // The query ABRE_SQL runs for a writer's SQL and parameters under the
    // run state: every ":NOME" outside literals, quoted names and comments
    // becomes "?" with the value of that name (the writer's parameters
    // before the standard ones; null for a name given by neither).
    ConsultaMontada montaConsulta(const QString &sql, const QList<QPair<QString, QVariant>> &parametros = {}) const;
    // Hears every query the documents send to the database, as sent
    // (ABRE_SQL's, the manager look-ups, the expenditure trial balance's):
    // the benchmarks replay them against the client API.
    std::function<void(const ConsultaMontada &)> aoConsultar;
    // The first column of the first row of a query (null when it has none),
    // heard like the others: a value a document reads once instead of
    // joining it to every row.
    QVariant consultaValor(const ConsultaMontada &consulta) const;
    // The record loop over the document's records (cdsAux, or the table a
    // writer filled): the first record, then the next, with the progress.
    void INICIA_REGISTROS(ds::Dataset &registros);
    void GRAVA_LINHA(const QString &linha);
    void PROXIMO_REGISTRO(ds::Dataset &registros);
    void VERIFICA_TAMANHO_MINIMO(int posicao, const QString &titulo, const QString &valor,
                                 const QString &solucao = {});
    // The first manager of a unit into GestorCPF ... GestorNomeacao (all
    // empty when the unit has none). A unit is read once in a document (and
    // once between documents): the next document or run reads it again.
    void BUSCA_GESTOR(const QString &codigo);
    void FINALIZA_DOCUMENTO();
    void ESCREVE_ESTATUS();
    // A query without records: status "3" (no file); for a mandatory
    // document (one with a solution text in the document table) the
    // "ARQUIVO OBRIGATÓRIO" error and status "0" (the empty file stays).
    void SEM_REGISTROS();

    // The writers' query (cdsAux of the data module).
    ds::Dataset &aux();

    // ListaEntidades as text for an IN list (throws ErroGeracao when it is empty).
    QString listaEntidadesSQL() const;

    // --- error log and cover-letter rows ----------------------------------------
    // A failed check of the current document: its error-log row (with the
    // last line written) and the document's status "0", in one call.
    void ESCREVE_ERRO(int posicao, const QString &titulo, const QString &erro, const QString &valor,
                      const QString &solucao);
    // Adds a cover-letter row (LINHAS: the lines written to the document so
    // far), saves DOC_OFICIO.XML (binary packet) and,
    // when zipping is asked, lists the document's file for removal after the
    // archive. Throws ErroGeracao when the row cannot be kept or saved.
    void ESCREVE_OFICIO(int ordem, const QString &observacao, double valor);
    // "1 Erro Encontrado." / "2 Erros Encontrados." ("..." for none).
    static QString textoContaErros(int total);

    // --- zip archive ---------------------------------------------------------------
    // The archive name: the municipality's digits (3, zero-padded) +
    // ExercicioMes + the responsibility letter + the entity's digits (6).
    static QString montaNomeZip(const QString &municipio, const QString &exercicioMes,
                                const QString &letraResponsavel, const QString &empresa);
    // The 13 masks of the archive: "*.DOC", "*.BAS", ... "*.CTR".
    static QStringList mascarasZip();
    // Files of the folder (native) and its sub-folders that match the masks,
    // names compared without regard to case, in mask order; symbolic links
    // are never followed. Names inside the archive are relative to the folder.
    static QList<ArquivoZip> arquivosParaZipar(const QString &pasta);
    // Builds DiretorioSaida + name + ".zip" from the matching files of
    // DiretorioSaida (asking before an existing archive is replaced), writes
    // it whole and reads it back. Returns true when this run wrote a
    // complete archive. Shows nothing when the archive cannot be written:
    // motivoFalhaZip() keeps why, for the final step's one message.
    bool ZIPAR_ARQUIVOS(const QString &nome);
    // Why the run's archive could not be written; empty when it was, when
    // the user kept an older one, or when none was asked.
    const QString &motivoFalhaZip() const { return m_motivoFalhaZip; }
    // Fixes the archive's path (".zip" appended unless it has that
    // extension in any case). When `pergunta` and an archive exists, asks
    // "Substituir Arquivo Existente: <path>?"; No returns false.
    bool DEFINE_ARQUIVO_ZIP(const QString &caminho, bool pergunta);
    // The archive path fixed by the last DEFINE_ARQUIVO_ZIP (a path text).
    const QString &arquivoZip() const { return m_arquivoZip; }
    // An existing archive DiretorioSaida + NomeZip + ".zip", found whatever
    // the case of its name; empty when there is none. Native path.
    QString localizaArquivoZip() const;
    // The run's final step for the archive (when CkZipar is checked): after
    // a run with errors, which makes no archive, says so and that the error
    // log shows them, and leaves every file as it is; when this run wrote
    // the archive and it holds every listed generated file complete,
    // deletes those files; when there is no archive, shows
    // "Não foi possível zipar os arquivos!!..." (with motivoFalhaZip() when
    // the archive failed to be written); an older archive that this
    // run did not replace is left alone with the files.
    void finalizaZip();
    // The generated files listed for removal after zipping (path texts).
    const QStringList &arquivosGerados() const { return m_arquivosGerados; }

private:
    // A code the program does not know as a document, or a document without
    // its writer: the run stops after "Erro de Parametrização dos Arquivos".
    [[noreturn]] void paraPorParametrizacao();
    void fechaDocumento(bool manter);
    void descartaDocumento();
    void publicaDocumentos();
    void avancaParte();
    QString caminhoDocumento() const;

    Tdm *m_dm;
    EstadoGeracao &m_estado;
    PainelGeracao *m_painel = nullptr;
    std::unique_ptr<PainelGeracao> m_painelNulo;

    const DocumentoSIM *m_documento = nullptr;
    // The documents written and not yet put in place, and the one being
    // written (ArquivoTexto), staged there.
    files::Publication m_documentos;
    files::StagedFile *m_arquivo = nullptr;
    qint64 m_tamanhoDocumento = -1;         // bytes of the last document finished
    int m_linhasDocumento = 0;
    int m_parte = 0;
    int m_parteMaximo = 0;
    int m_todos = 0;
    int m_todosMaximo = 0;
    QList<LinhaStatus> m_linhas;
    QStringList m_memo;
    // BUSCA_GESTOR's answers in this document: CPF, NOME, INGRESSO, VINCULO, NOMEACAO.
    QHash<QString, std::array<QString, 5>> m_gestores;

    QString m_arquivoZip;          // path text of the archive (DEFINE_ARQUIVO_ZIP)
    bool m_zipGravado = false;     // this run wrote and verified the archive
    QString m_motivoFalhaZip;      // why the last ZIPAR_ARQUIVOS could not write it
    QStringList m_arquivosGerados; // files of the cover-letter rows, for removal
    // In a whole run (executaEscritores) the documents are put in place
    // when the writers end; called one by one, each writer's at its end.
    bool m_publicaNoFim = false;
};

// The text without blanks at either end (blanks only; other characters stay).
QString aparaBrancos(const QString &texto);

} // namespace geracao
