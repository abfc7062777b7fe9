#pragma once

// The generation engine on a test installation, and the test of a SIM
// document against its hand-written expected file.
//
// A test of a group of documents is a table of cases, one a document:
//
//     void documento_data()
//     {
//         QTest::addColumn<CasoDocumento>("caso");
//         const Banco orcamento = Banco::script("generation/orc_bal.sql");
//         QTest::newRow("200 budget law")
//             << CasoDocumento{.banco = orcamento, .mes = "00", .entidades = "1,2", .codigo = "200",
//                              .esperado = "generation/orc_bal_00/DO201301.ORC"};
//     }
//     void documento()
//     {
//         QFETCH(CasoDocumento, caso);
//         m_geracao->verificaDocumento(caso);
//     }
//
// verificaDocumento() makes the case's database when it is not the one in
// use, starts a new run of the month for the responsibility and entities,
// writes the document through the engine's registry as a run writes it
// (escreve()) and compares, with a readable difference on failure: the
// written file byte for byte with tests/expected/<esperado>; the error-log
// rows (CdsLOG) with the lines of <esperado>.log; the status row, the error
// count and the cover-letter rows of the document. A new document is one
// row more and its expected file (and its .log file, empty when the
// document logs nothing).
//
// The window tests fill the generation window with preencheJanela().

#include "instalacao_teste.h"

#include "gerador.h"
#include "painel.h"

#include <QMetaType>

class TfrmGeraArquivoTXT;

enum class Responsavel { PR, CA, UG };

struct CasoDocumento
{
    Banco banco{};                              // the fixture the document is written from
    QString mes{};                              // "00" (the budget) .. "12"
    Responsavel responsavel = Responsavel::PR;
    QString entidades = QStringLiteral("1");    // the run's entity list ("1,2,3")
    QString codigo{};                           // the document's code ("101")
    QString esperado{};                         // the expected file under tests/expected
    // The cover-letter rows as "ORDEM|OBS|LINHAS|VALOR"; none given: the one
    // row "1||<lines of the file>|0.00".
    QStringList oficio{};
    bool interrompe = false;                    // a check of the document stops the run
    // The written file's name when it is not the expected file's (one
    // expected file for the runs of several months, or for a variant of
    // the fixture).
    QString arquivo{};
    // The lines are compared whatever their order (records that the
    // document's ordering leaves tied), each with its CR LF.
    bool qualquerOrdem = false;
};
Q_DECLARE_METATYPE(CasoDocumento)

// The module on an installation, in the locale the test program runs in
// (the writers must not depend on it), with the engine on a run state and
// a panel of its own.
class GeracaoTeste : public ModuloTeste
{
public:
    explicit GeracaoTeste(const Banco &banco);
    ~GeracaoTeste() override;

    geracao::Gerador &gerador() { return *m_gerador; }
    // The run state and the panel the engine runs on.
    geracao::EstadoGeracao estado;
    geracao::PainelMemoria painel;

    // The engine is made again on the new database.
    void recriaBanco(const Banco &banco) override;

    // The output folder chosen in the window (a path text ending with "/").
    QString caminhoSaida() const;
    // The window's choices of a run of `mes` ("00" .. "12") of 2013 for a
    // responsibility (consolidated for the prefecture), every group checked,
    // the files in caminhoSaida().
    geracao::Escolhas escolhasDoMes(const QString &mes, Responsavel responsavel) const;
    // The window's choices and the run values of a run of `mes` ("00" ..
    // "12") for a responsibility and an entity list, set by the run's own
    // functions (execucao.h) as before its writers; the month folder is made.
    void configura(const QString &mes, Responsavel responsavel, const QString &entidades);
    // A new run: counters, status list, error log, cover-letter rows and
    // the list of generated files cleared, the choices of configura(), the
    // panel cleared and the month folder emptied.
    void novaExecucao(const QString &mes, Responsavel responsavel, const QString &entidades);

    // Writes one document through the engine's registry as a run writes
    // it: in a monthly run, what its group sets up first (the trial
    // balances' letter, the asset documents' range). Fails when no writer
    // is registered for the code.
    void escreve(const QString &codigo);
    // Runs the writers of these groups only (by extension: ".PAT"), as the
    // run calls them, with "Marcar Todos" unchecked, on the choices set so
    // far; none of them may show a message box.
    void executaGrupos(const QStringList &extensoes);

    // Native path of a file of the month folder.
    QString arquivoSaida(const QString &nome) const;
    // The lines of a written document, without their CR LF.
    QStringList linhasDocumento(const QString &nome) const;
    // The error-log rows as "SEQ|TIPO|ID|ERRO|CORRIGIR|SOLUCAO|LINHA", in
    // order; with a code, the rows of that document only.
    QStringList linhasLog(const QString &codigo = {}) const;
    // The cover-letter rows as "ORDEM|OBS|LINHAS|VALOR", in order; with
    // comCodigo each led by its document's code ("CODIGO|ORDEM|...").
    QStringList linhasOficio(bool comCodigo = false) const;
    // The files of the run's status rows, in order, and the status row of
    // one of them (nullptr when the run has none).
    QStringList arquivosStatus() const;
    const geracao::LinhaStatus *linhaStatus(const QString &arquivo) const;

    // Compares a file of the month folder with tests/expected/<esperado>
    // byte for byte (or its lines whatever their order); on failure names
    // the first line that differs.
    void comparaArquivo(const QString &nome, const QString &esperado, bool qualquerOrdem = false);
    // The test of one document (see above).
    void verificaDocumento(const CasoDocumento &caso);
    // A document of the run whose query had no record: its status row shows
    // "-" with the image of no records; no file, no cover-letter row and no
    // log row of it.
    void verificaSemRegistros(const QString &codigo, const QString &arquivo);
    // The same for a run that wrote that document only: no other status
    // row, no cover-letter row and no log row at all.
    void verificaUnicoSemRegistros(const QString &codigo, const QString &arquivo);

private:
    std::unique_ptr<geracao::Gerador> m_gerador;
};

// The choices of a run in the generation window: the municipality and the
// entity of the sample, the month's index (-1: none chosen), the
// responsibility's and the kind of delivery's index, the consolidation and
// the group boxes left checked, by their name without "Check" ("BAS").
struct EscolhaJanela
{
    QString municipio = QStringLiteral("63");
    QString empresa = QStringLiteral("1");
    int mes = 3;
    int responsavel = 0;
    int tipo = 0;
    bool consolidar = true;
    QStringList grupos = {QStringLiteral("BAS")};
};

// Fills the generation window as a person does before "Gerar Arquivos":
// the output folder (native), the choices and "Marcar Todos" unchecked.
void preencheJanela(TfrmGeraArquivoTXT &janela, const QString &saida, const EscolhaJanela &escolha = {});

// The contents of a file; empty when it cannot be read.
QByteArray conteudoArquivo(const QString &caminho);
// Where two lists of lines part, for a failure message: the first line that
// differs, on both sides, and the line counts.
QString diferencaLinhas(const QStringList &obtidas, const QStringList &esperadas);
