#pragma once

// TfrmGeraArquivoTXT, the generation window: the one non-modal window of the
// module, shown maximised as the main window's MDI child.
//
// It collects the choices of a run (output folder, reference month,
// responsibility, delivery kind, entity, consolidation, document groups, the
// optional per-document selection, zipping), runs the generation when
// "Gerar Arquivos" is pressed (BtnGeraArqClick), shows the progress and the
// status of every document, the error log of the last run and, behind
// Ctrl+F10, the SQL of each document. The last choices are kept in
// TCMCEPARAM.ini of the year's data folder (section VARUR).
//
// While a run is going the choice controls are locked, and the window
// refuses to close: the user is asked whether the run should stop. While
// that question is up the run's own boxes wait. "Sim" stops the run after
// its current document without a word more from it (a run that can no
// longer stop, its writers over, goes to its end and shows its end), and
// the window closes itself when the run has ended, so the main window that
// asked closes then too (janelas::FechaAoParar). "Não" lets the run go on.
// When the program is asked to end, the run stops without a question.

#include "geracao.h"
#include "janelas.h"

#include <QString>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class ListaMarcacao;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class GradeLog;

namespace profile {
class IniFile;
}

namespace geracao {
class Gerador;
struct ResultadoExecucao;
}

class PainelJanela;

class TfrmGeraArquivoTXT : public QWidget, public janelas::FechaAoParar
{
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // Pages of PageGeral, by index.
    enum Pagina { PaginaGeracao = 0, PaginaArquivos = 1, PaginaErros = 2, PaginaSQL = 3 };

    // --- title ------------------------------------------------------------
    QLabel *PnlTitulo = nullptr;           // "VAR - UR  [ S I M  -  <year> ]"
    QLabel *LblVersaoLayout = nullptr;     // "SIM-Versao_2013_IN_n_02-2012"

    // --- pages --------------------------------------------------------------
    QTabWidget *PageGeral = nullptr;
    QWidget *TabGeracao = nullptr;
    QWidget *TabArquivos = nullptr;
    QWidget *TabErros = nullptr;
    QWidget *TabSQL = nullptr;

    // First page: the choices.
    QComboBox *CboMesSIM = nullptr;
    QComboBox *ComboResponsavel = nullptr;
    QCheckBox *CheckConsolidar = nullptr;
    QLineEdit *EdCaminho = nullptr;
    QPushButton *BtnAbrir = nullptr;
    QLineEdit *EdMunicipio = nullptr;
    QPushButton *BtnEntidade = nullptr;
    QLabel *LblNome = nullptr;
    QLineEdit *EdEmpresa = nullptr;
    QComboBox *ComboTipoEnvio = nullptr;
    // Progress texts.
    QLabel *Status = nullptr;
    QLabel *LabContaErros = nullptr;
    // The document groups and "Marcar Todos".
    QCheckBox *CheckBAS = nullptr;
    QCheckBox *CheckORC = nullptr;
    QCheckBox *CheckBAL = nullptr;
    QCheckBox *CheckDCR = nullptr;
    QCheckBox *CheckLCO = nullptr;
    QCheckBox *CheckDCD = nullptr;
    QCheckBox *CheckCRD = nullptr;
    QCheckBox *CheckOUT = nullptr;
    QCheckBox *CheckOSE = nullptr;
    QCheckBox *CheckCPF = nullptr;
    QCheckBox *CheckPAT = nullptr;
    QCheckBox *CheckCTR = nullptr;
    QCheckBox *CheckTOD = nullptr;
    // The status list and the two progress bars.
    QTreeWidget *LstStatus = nullptr;
    QProgressBar *GParte = nullptr;        // records of the current document
    QProgressBar *GTodos = nullptr;        // documents of the run

    // Second page: the per-document selection.
    ListaMarcacao *CheckXML = nullptr;
    QCheckBox *CheckBoxXML = nullptr;

    // Third page: the error log.
    GradeLog *DBGrid1 = nullptr;
    QPushButton *BtnVisualizar = nullptr;  // "Imprimir Erros"

    // Fourth page: the SQL of each document.
    QPlainTextEdit *Memo1 = nullptr;

    // Bottom bar.
    QPushButton *BtnEtiqueta = nullptr;
    QPushButton *BtnOficio = nullptr;
    QCheckBox *CkZipar = nullptr;
    QPushButton *BtnGeraArq = nullptr;
    QPushButton *BitParar = nullptr;

    // Path of the text editor that opens a generated file (BLOCO_NOTAS).
    QString BlocoNotas;

    // The twelve group boxes in the order of the run's groups (BAS, ORC,
    // BAL, DCR, LCO, DCD, CRD, OUT, OSE, CPF, PAT, CTR).
    QList<QCheckBox *> caixasGrupos() const;

    // --- handlers -----------------------------------------------------------
    void FormShow();
    void GRAVA_PARAMETROS();
    void CboMesSIMChange();
    void CheckTODClick();
    void CheckBoxXMLClick();
    void BtnAbrirClick();
    void BtnEntidadeClick();
    // The municipality typed or chosen, saved at once (UNIDADE).
    void gravaMunicipio();
    void LstStatusResize();
    void LstStatusDblClick();
    void BtnGeraArqClick();
    void BitPararClick();
    void BtnEtiquetaClick();
    void BtnOficioClick();
    void BtnVisualizarClick();
    // Ctrl+F10: shows the SQL page, or hides it again.
    void alternaPaginaSQL();

    // True while BtnGeraArqClick runs.
    bool emExecucao() const { return m_emExecucao; }
    // The user chose to stop the run when the window was closed: the window
    // closes once the run has ended.
    bool fechaAoParar() const override { return m_fechaAoParar; }

    // The engine of this window's runs: the work datasets (CdsLOG,
    // CdsOficio, CdsEnt, CdsEtiqueta) and the run state it works on, the
    // window's own, kept between its runs (the printed documents read it).
    geracao::Gerador &gerador() const { return *m_gerador; }
    // The choices of the window as a run reads them.
    geracao::Escolhas escolhas() const;

    // The state image of a row of LstStatus (-1 when the row does not exist).
    int imagemLinhaStatus(int linha) const;

    // --- what the run shows (through PainelJanela, on this thread) ----------
    // A status row (caption, description, image 2), scrolled to and
    // focused; its row. Then its columns after the description and its image.
    int adicionaLinhaStatus(const QString &arquivo, const QString &descricao);
    void completaLinhaStatus(int linha, const QStringList &colunas, int imagem);
    void limpaStatus();
    void progressoParte(int posicao, int maximo);
    void progressoTodos(int posicao, int maximo);
    void mostraStatus(const QString &texto);
    void mostraContaErros(const QString &texto);
    void adicionaSQL(const QStringList &linhas);
    void limpaSQL();
    // The error-log page visible and active, with BtnVisualizar.
    void mostraPaginaErros();
    void defineTitulo(const QString &titulo);
    // "X - Padrão" chosen when no delivery kind was.
    void escolheTipoEnvioPadrao();
    // The writers have ended: "Cancelar" is disabled until the run's end.
    void escritoresTerminados();

    // The path of TCMCEPARAM.ini (native).
    static QString arquivoParametros();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTitulo(class QVBoxLayout *layout);
    QWidget *montaPaginaGeracao();
    QWidget *montaPaginaArquivos();
    QWidget *montaPaginaErros();
    QWidget *montaPaginaSQL();
    void montaRodape(class QVBoxLayout *layout);
    void apagaArquivosTrabalho();
    // Shows a key of the settings in its edit. A value longer than the edit
    // takes is not cut: the edit stays empty, the user is told, and the
    // key is not written back while the edit stays empty (escolhas()).
    void mostraParametro(const profile::IniFile &ini, const QString &chave, QLineEdit *edit);
    void bloqueiaEscolhas(bool bloquear);
    void abreArquivoDoStatus();
    // The window after a run (gerararquivotxt_execucao.cpp); the print
    // buttons' states before it.
    void fimDaExecucao(const geracao::ResultadoExecucao &resultado, bool etiqueta, bool oficio);
    // The program is ending during a run: the run stops after its current
    // document and shows nothing more.
    void encerraExecucao();
    void fechaAposExecucao();

    std::unique_ptr<PainelJanela> m_painel;
    QPointer<QWidget> m_focoAntes;   // the focus when the run started
    geracao::EstadoGeracao m_estado; // the state of this window's runs
    std::unique_ptr<geracao::Gerador> m_gerador;

    QWidget *m_escolhas = nullptr;        // the choice panels of the first page
    QWidget *m_escolhasArquivos = nullptr; // the check list and its box
    bool m_mostrado = false;
    bool m_emExecucao = false;
    bool m_fechaAoParar = false;
    QStringList m_parametrosLongos;       // keys whose value the edits could not hold
};
