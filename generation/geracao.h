#pragma once

// The shared state of the SIM generation: the run state that the run, the
// writer framework, the error log and every document writer read and write
// (EstadoGeracao, one set for each engine, kept between its runs), the
// choices of the generation window as a run reads them (Escolhas), the
// totals that one document leaves for a later one (TotalTransportado), and
// the interface through which the engine shows its progress
// (PainelGeracao), so that the engine runs under the window in the program
// and headless in tests.
//
// A run reads nothing program-wide: the exercise year comes with the
// window's choices and stays in the run state (EstadoGeracao::Exercicio),
// where the writers read it.

#include "erros.h"
#include "messageservice.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace geracao {

// --- errors -------------------------------------------------------------------

// Ends a run without a message of its own: the message (if any) has been
// shown already (a stop, an unknown document code). The run's guard catches
// it and runs its final step.
class Abortado : public ParadaSilenciosa
{
public:
    Abortado() : ParadaSilenciosa("generation run stopped") {}
};

// A failure of the generation that the user must see (a work file or a
// cover-letter row that cannot be saved, an unusable entity list, a
// document file that cannot be written). The run's guard shows message().
class ErroGeracao : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

// --- document status ------------------------------------------------------------

// StatusDocumento values; also the state image of the document's status row.
inline const QString kStatusComErros = QStringLiteral("0");
inline const QString kStatusGravado = QStringLiteral("1");
inline const QString kStatusIniciando = QStringLiteral("2");
inline const QString kStatusSemRegistros = QStringLiteral("3");

// State images of the status list (imgStatus of the window).
enum ImagemStatus { ImagemErros = 0, ImagemGravado = 1, ImagemGravando = 2, ImagemSemRegistros = 3, ImagemAdvertencia = 4 };

// --- carried totals ------------------------------------------------------------

// What a carried total was computed for: the reference month (AnoMes), the
// responsibility ("PR", "CA", "UG"), the entity list (ListaEntidades) and
// the run that computed it (EstadoGeracao::Execucao).
struct ChaveTotal
{
    QString AnoMes;
    QString Responsavel;
    QString ListaEntidades;
    int Execucao = 0;

    friend bool operator==(const ChaveTotal &, const ChaveTotal &) = default;
};

// A total that one document leaves for a later document of the same run
// (TotalReceitaBR from 301 to 401, TotalPagoBD and TotalLiquidadoBD from 302
// to 604 and 612, TotalFolhaLQ from 612 to 958). It is kept until the
// document leaves another, but counts only for the run that left it: a
// later document compares against it only when its key is the run's own,
// and otherwise logs that its sum could not be checked (comparaTotal).
class TotalTransportado
{
public:
    // Set by the document that leaves the total.
    void deixa(double valor, const ChaveTotal &chave)
    {
        m_valor = valor;
        m_chave = chave;
        m_definido = true;
    }
    // The total when it was left for this key; nothing otherwise (never
    // left, or left for another month, responsibility or entity list).
    std::optional<double> valorPara(const ChaveTotal &chave) const
    {
        if (m_definido && m_chave == chave)
            return m_valor;
        return std::nullopt;
    }
    bool definido() const { return m_definido; }
    double valor() const { return m_valor; }
    const ChaveTotal &chave() const { return m_chave; }
    void limpa() { *this = TotalTransportado(); }

private:
    double m_valor = 0.0;
    ChaveTotal m_chave;
    bool m_definido = false;
};

// --- run state -------------------------------------------------------------------

struct EstadoGeracao
{
    // The exercise year of the run, four digits: the window's year
    // (Escolhas::Exercicio) taken when the run starts.
    QString Exercicio;
    // First and last day of the reference month (January for the budget
    // run "00"), set by the window when the month is chosen.
    QDate DataInicial;
    QDate DataFinal;

    int Execucao = 0;              // the run's number: one more at each run's start
    // Stop after the current document: set by "Cancelar" on the windows'
    // thread while the run goes on its own.
    std::atomic<bool> Cancelado = false;
    bool HouveRegistros = false;   // some document had records
    int TotalErros = 0;            // errors logged in the run
    QString Separador = QStringLiteral(",");
    QString NumeroLote;            // batch number of the run
    QString DiretorioSaida;        // EdCaminho + month + "\" (a path text)
    QString AnoMes;                // YYYYMM of DataFinal
    // The entities whose data the documents hold (the writers' IN lists).
    QList<qint64> ListaEntidades;
    QString AnoMesInicial;         // Exercicio + "01"
    QString DataInicioExercicio;   // Exercicio + "0101"
    QString ExercicioMes;          // Exercicio + month of DataFinal
    QString LetraResponsavel;
    QString NomeZip;               // archive name without folder or extension
    // The municipality code of the run, three digits ("063"): decided once by
    // the run's checks from the code typed in the window, and the one value
    // that every document's field 2, every query by municipality and the
    // archive's name take.
    QString CodigoMunicipio;
    // The asset movements of the run (.PAT): up to FimMovimentoBens, from
    // InicioMovimentoBens when it is set (January takes every earlier movement).
    std::optional<QDate> InicioMovimentoBens;
    QDate FimMovimentoBens;

    // The entity list as text: the numbers joined by "," ("1,2,3").
    QString textoListaEntidades() const;
    // Sets the reference month `mes` (1-12) of the year `ano`: DataInicial,
    // DataFinal and AnoMes.
    void defineMes(int ano, int mes);

    // The current document (set by INICIA_DOCUMENTO and the framework).
    QString CodigoDocumento;
    QString NomeArquivo;
    QString DescricaoDocumento;
    QString StatusDocumento;
    QString UltimaLinha;              // the last line written to the document
    QString StatusErro;               // "ERRO" once the document logged an error
    int ItemStatus = -1;              // row of the document in the status list
    double ValorDocumento = 0.0;
    double ValorDocumento2 = 0.0;
    double ValorDocumento3 = 0.0;
    int Sequencia = 0;
    // The date (yyyymmdd) of the last line of a document that numbers its
    // lines within their date (607, the .CRD documents) in Sequencia; null
    // before the first line of the document's records (INICIA_REGISTROS).
    QString DataSequencia;

    // A manager of a managing unit (BUSCA_GESTOR).
    QString GestorCPF;
    QString GestorNome;
    QString GestorIngresso;
    QString GestorVinculo;
    QString GestorNomeacao;

    // Totals carried between documents (see TotalTransportado).
    TotalTransportado TotalReceitaBR;
    TotalTransportado TotalPagoBD;
    TotalTransportado TotalLiquidadoBD;
    TotalTransportado TotalFolhaLQ;
};

// --- the window's choices -----------------------------------------------------------

// One item of the per-document check list CheckXML ("GE.BAS 101-GESTORES").
struct ItemCheckXML
{
    QString texto;
    bool marcado = true;
};

// What a run reads from the generation window, taken when the run starts
// (the window locks its choice controls while it runs).
struct Escolhas
{
    QString Exercicio;                 // the window's exercise year (MEXER of CADCLI when shown)
    QString EdCaminho;                 // output folder, ending with a separator
    QString EdMunicipio;               // municipality code as typed
    QString EdEmpresa;                 // entity code as typed
    QString LblNome;                   // the entity's label: code, " - ", name
    QString CboMesSIM;                 // text of the month item ("03 - Março"); empty: none
    int CboMesSIMIndice = -1;          // 0 budget ("00"), 1..12 the months
    QString ComboResponsavel;          // "PR - Prefeitura", ...; empty: none
    int ComboResponsavelIndice = -1;   // 0 PR, 1 CA, 2 UG
    QString ComboTipoEnvio = QStringLiteral("X - Padrão");
    int ComboTipoEnvioIndice = 0;      // 0 X .. 4 A; -1 none
    bool CheckConsolidar = true;
    bool CheckBAS = true;
    bool CheckORC = true;
    bool CheckBAL = true;
    bool CheckDCR = true;
    bool CheckLCO = true;
    bool CheckDCD = true;
    bool CheckCRD = true;
    bool CheckOUT = true;
    bool CheckOSE = true;
    bool CheckCPF = true;
    bool CheckPAT = true;
    bool CheckCTR = true;
    bool CheckTOD = true;
    bool CkZipar = false;
    // Keys of TCMCEPARAM.ini that the saved choices leave as they are (a
    // value the window could not show whole: "CAMINHO", "UNIDADE", "EMPRESA").
    QStringList ParametrosMantidos;
    // The items of CheckXML in list order. A document whose item is not in
    // the list counts as selected (so an empty list selects every document).
    QList<ItemCheckXML> CheckXML;

    // First two characters of the month item ("00" .. "12").
    QString mes() const { return CboMesSIM.left(2); }
    // First two characters of the responsibility item ("PR", "CA", "UG").
    QString responsavel() const { return ComboResponsavel.left(2); }
    // First character of the delivery kind item ("X", "O", "M", "E", "A").
    QString tipoEnvio() const { return ComboTipoEnvio.left(1); }
};

// --- the engine's view of the window -----------------------------------------------

// What the engine shows while it runs, and every question it asks. The
// generation window implements it over its controls, called from the run's
// own thread (painel_janela.h); PainelMemoria (painel.h) keeps everything
// in memory for tests and headless runs. The engine calls it as often as it
// likes (the document's progress on every row): a panel decides how often
// it shows anything.
class PainelGeracao
{
public:
    virtual ~PainelGeracao();

    // Status list LstStatus. A new row: caption (file name), description
    // column, state image 2; scrolled into view and focused. Returns its row.
    virtual int adicionaLinhaStatus(const QString &arquivo, const QString &descricao) = 0;
    // Appends the columns after the description ("Linhas", "Data",
    // "Tamanho", "Arquivo Salvo em..."; or "-" alone) and sets the image.
    virtual void completaLinhaStatus(int linha, const QStringList &colunas, int imagem) = 0;
    // Clears the list (start of a run).
    virtual void limpaStatus() = 0;

    // Progress bars: GParte (records of the document), GTodos (documents).
    virtual void progressoParte(int posicao, int maximo) = 0;
    virtual void progressoTodos(int posicao, int maximo) = 0;

    // The progress label Status ("101 - GESTORES") and the error label
    // LabContaErros ("2 Erros Encontrados.").
    virtual void mostraStatus(const QString &texto) = 0;
    virtual void mostraContaErros(const QString &texto) = 0;

    // The SQL memo Memo1: lines appended, or the whole memo cleared.
    virtual void adicionaSQL(const QStringList &linhas) = 0;
    virtual void limpaSQL() = 0;

    // Where the run lets the window act (after a status row, at the end of
    // each document); a panel whose window runs beside the run does nothing.
    virtual void processaEventos() = 0;

    // A message box of the run, and the button that answered it. By
    // default the message service shows it.
    virtual widgets::MessageButton mensagem(const widgets::MessageRequest &pedido);

    // An error that ended the run (a database or file error), shown before
    // the run's final step. By default nothing is shown: the run's result
    // carries it.
    virtual void mostraErro(std::exception_ptr erro) {}

    // The wait window of a long step inside a document (the expenditure
    // trial balance): shown with its text, its gauge moved, removed.
    virtual void iniciaEspera(const QString &texto) {}
    virtual void progressoEspera(int posicao, int maximo) {}
    virtual void terminaEspera() {}

    // No delivery kind was chosen: the run takes the first, "X - Padrão",
    // and the window shows it chosen.
    virtual void escolheTipoEnvioPadrao() {}

    // A stopped run: makes the error-log page TabErros visible and active
    // and shows BtnVisualizar.
    virtual void mostraPaginaErros() = 0;

    // The writers of a whole run have ended: what is left (the documents
    // put in place, the labels, the archive) cannot be stopped, and the
    // window disables "Cancelar".
    virtual void escritoresTerminados() {}

    // The window's caption (DEFINE_ARQUIVO_ZIP shows the output folder there).
    virtual void defineTitulo(const QString &titulo) = 0;
};

} // namespace geracao
