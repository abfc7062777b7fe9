// The generation run from the window (BtnGeraArqClick): the choices
// gathered, the run (execucao.h) on a thread of its own, the window after
// it. Also the window's controls as the run's panel shows them
// (painel_janela.h calls them on the window's thread).

#include "gerararquivotxt.h"

#include "basedados.h"
#include "encerramento.h"
#include "listamarcacao.h"
#include "execucao.h"
#include "gerador.h"
#include "gradelog.h"
#include "imgstatus.h"
#include "painel_janela.h"
#include "pastas.h"
#include "trataerros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QEventLoop>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

#include <atomic>

using geracao::ArquivoTrabalho;

namespace {

// The status list's column "Arquivo Salvo em...".
constexpr int kColunaCaminho = 5;

} // namespace

// ---------------------------------------------------------------------------
// The choices as the run reads them

geracao::Escolhas TfrmGeraArquivoTXT::escolhas() const
{
    geracao::Escolhas e;
    e.Exercicio = Exercicio;
    e.EdCaminho = EdCaminho->text();
    e.EdMunicipio = EdMunicipio->text();
    e.EdEmpresa = EdEmpresa->text();
    e.LblNome = LblNome->text();
    e.CboMesSIM = CboMesSIM->currentIndex() >= 0 ? CboMesSIM->currentText() : QString();
    e.CboMesSIMIndice = CboMesSIM->currentIndex();
    e.ComboResponsavel = ComboResponsavel->currentIndex() >= 0 ? ComboResponsavel->currentText() : QString();
    e.ComboResponsavelIndice = ComboResponsavel->currentIndex();
    e.ComboTipoEnvio = ComboTipoEnvio->currentIndex() >= 0 ? ComboTipoEnvio->currentText() : QString();
    e.ComboTipoEnvioIndice = ComboTipoEnvio->currentIndex();
    e.CheckConsolidar = CheckConsolidar->isChecked();
    e.CheckBAS = CheckBAS->isChecked();
    e.CheckORC = CheckORC->isChecked();
    e.CheckBAL = CheckBAL->isChecked();
    e.CheckDCR = CheckDCR->isChecked();
    e.CheckLCO = CheckLCO->isChecked();
    e.CheckDCD = CheckDCD->isChecked();
    e.CheckCRD = CheckCRD->isChecked();
    e.CheckOUT = CheckOUT->isChecked();
    e.CheckOSE = CheckOSE->isChecked();
    e.CheckCPF = CheckCPF->isChecked();
    e.CheckPAT = CheckPAT->isChecked();
    e.CheckCTR = CheckCTR->isChecked();
    e.CheckTOD = CheckTOD->isChecked();
    e.CkZipar = CkZipar->isChecked();
    for (int i = 0; i < CheckXML->count(); ++i)
        e.CheckXML.append({CheckXML->itemText(i), CheckXML->checked(i)});
    // A value too long for its edit stays in the settings while the edit is empty.
    const std::pair<const char *, const QLineEdit *> edicoes[] = {
        {"CAMINHO", EdCaminho}, {"UNIDADE", EdMunicipio}, {"EMPRESA", EdEmpresa}};
    for (const auto &[chave, edicao] : edicoes) {
        if (edicao->text().isEmpty() && m_parametrosLongos.contains(QLatin1String(chave)))
            e.ParametrosMantidos << QLatin1String(chave);
    }
    return e;
}

// ---------------------------------------------------------------------------
// BtnGeraArqClick

// The run goes on a thread of its own with a data module of its own, so the
// window answers at once ("Cancelar", the pages, the SQL key) and is
// repainted a few times a second rather than for every row; its messages
// and questions come to the window's thread and wait for the user. The
// handler returns when the run has ended.
//
// When the program is asked to end, the run stops after its current
// document (or, after its last one, goes to its end), shows nothing more
// and takes the escape answer to any question (the panel's encerra()); the
// handler waits for its thread, whose connection closes with it.
void TfrmGeraArquivoTXT::BtnGeraArqClick()
{
    if (m_emExecucao)
        return;
    geracao::Gerador &g = *m_gerador;

    // Prepare.
    PageGeral->setCurrentIndex(PaginaGeracao);
    PageGeral->setTabVisible(PaginaErros, false);
    geracao::ExecucaoGeracao execucao(g);
    execucao.inicia();

    // The window refuses to close while the run goes (closeEvent); the
    // choices stay as they are until it ends, and no second run or
    // printing starts. The error log is printed after the run.
    m_emExecucao = true;
    m_focoAntes = focusWidget();
    const bool etiqueta = BtnEtiqueta->isEnabled();
    const bool oficio = BtnOficio->isEnabled();
    BtnGeraArq->setEnabled(false);
    BtnEtiqueta->setEnabled(false);
    BtnOficio->setEnabled(false);
    BtnVisualizar->setEnabled(false);
    bloqueiaEscolhas(true);
    // The grid leaves the log while the run writes it.
    DBGrid1->desligaLog();

    geracao::ResultadoExecucao resultado;
    std::unique_ptr<Tdm> modulo;
    if (executaProtegido(this, [&] { modulo = Tdm::novaConexao(g.dm()); })) {
        Tdm &principal = g.dm();
        const geracao::Escolhas escolhas = this->escolhas();
        QEventLoop espera;
        // Set by the run's thread as its last act, before the signal that
        // ends the loop is sent: the loop never waits for a run that ended.
        std::atomic<bool> terminou = false;
        QThread *linha = QThread::create([&] {
            g.usaModulo(*modulo);
            resultado = execucao.executa(escolhas);
            g.usaModulo(principal);
            // The run's connection ends on the run's thread.
            modulo.reset();
            terminou = true;
        });
        connect(linha, &QThread::finished, &espera, &QEventLoop::quit);
        // The system's request to end reaches the run before any loop or
        // window is told to end, even while a question of the run is open.
        const QMetaObject::Connection aviso =
            connect(&AvisoEncerramento::instancia(), &AvisoEncerramento::pedido, this, [&] { encerraExecucao(); });
        m_painel->acompanhaExecucao();
        linha->start();
        espera.exec();
        // The loop ends before the run only when the application is told to
        // exit (by the system's request or otherwise); from then on every
        // event loop of this thread returns at once. Nothing the run does
        // waits for this thread any more, so the window waits for it here.
        if (!terminou)
            encerraExecucao();
        linha->wait();
        delete linha;
        disconnect(aviso);
        m_painel->acompanhamentoTerminado();
    } else {
        resultado.fim = geracao::ResultadoExecucao::Fim::Erro;
    }
    // A press of "Cancelar" that came after the writers ended stopped nothing.
    g.estado().Cancelado = false;
    DBGrid1->setLog(g.CdsLOG);
    fimDaExecucao(resultado, etiqueta, oficio);
    if (m_fechaAoParar)
        fechaAposExecucao();
}

// The user chose, closing the window during the run, to stop it and leave:
// the window closes now that the run has ended, once this handler has
// returned (the window may be destroyed by its close). Its MDI child closes
// with it; the main window that asked follows it (janelas::FechaAoParar).
void TfrmGeraArquivoTXT::fechaAposExecucao()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fechaAoParar = false;
            auto *filho = qobject_cast<QMdiSubWindow *>(parentWidget());
            if (filho)
                filho->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

void TfrmGeraArquivoTXT::encerraExecucao()
{
    m_painel->encerra();
    m_gerador->estado().Cancelado = true;
}

// The window after the run: buttons, the log page and the control where
// the user must act.
void TfrmGeraArquivoTXT::fimDaExecucao(const geracao::ResultadoExecucao &resultado, bool etiqueta, bool oficio)
{
    using Fim = geracao::ResultadoExecucao::Fim;
    using Campo = geracao::ResultadoExecucao::Campo;
    BtnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    BtnVisualizar->setEnabled(true);
    // The printed documents are those of a run that got to its end; a run
    // that ended before its documents leaves the printing as it was.
    const bool concluida = resultado.fim == Fim::Concluida;
    BtnEtiqueta->setEnabled(resultado.documentosIniciados ? concluida : etiqueta);
    BtnOficio->setEnabled(resultado.documentosIniciados ? concluida : oficio);
    if (concluida && !resultado.comErros)
        BtnVisualizar->hide();
    if (PageGeral->isTabVisible(PaginaErros))
        DBGrid1->ajustaAoLog();
    bloqueiaEscolhas(false);
    m_emExecucao = false;

    QWidget *foco = nullptr;
    switch (resultado.foco) {
    case Campo::Municipio:
        foco = EdMunicipio;
        break;
    case Campo::Empresa:
        foco = EdEmpresa;
        break;
    case Campo::Mes:
        foco = CboMesSIM;
        break;
    case Campo::Responsavel:
        foco = ComboResponsavel;
        break;
    case Campo::Nenhum:
        break;
    }
    // Otherwise the focus goes back where it was (the buttons were off).
    if (!foco && m_focoAntes && m_focoAntes->isEnabled())
        foco = m_focoAntes;
    if (foco)
        foco->setFocus();
}

void TfrmGeraArquivoTXT::escritoresTerminados()
{
    // Nothing is left to stop: the documents take their places, then the
    // labels and the archive.
    BitParar->setEnabled(false);
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    m_gerador->estado().Cancelado = true;
    // The run stops after its current document; the button says it heard.
    if (m_emExecucao)
        BitParar->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The engine's progress on the window (geracao::PainelGeracao)

int TfrmGeraArquivoTXT::adicionaLinhaStatus(const QString &arquivo, const QString &descricao)
{
    auto *item = new QTreeWidgetItem(LstStatus, {arquivo, descricao});
    // A description cut by the column's width reads whole in its tooltip.
    item->setToolTip(1, descricao);
    item->setIcon(0, imgStatus::icone(imgStatus::Gravando));
    item->setData(0, Qt::UserRole, int(imgStatus::Gravando));
    LstStatus->scrollToItem(item);
    LstStatus->setCurrentItem(item);
    LstStatus->setFocus();
    return LstStatus->indexOfTopLevelItem(item);
}

void TfrmGeraArquivoTXT::completaLinhaStatus(int linha, const QStringList &colunas, int imagem)
{
    QTreeWidgetItem *item = LstStatus->topLevelItem(linha);
    if (!item)
        return;
    for (int i = 0; i < colunas.size() && 2 + i < LstStatus->columnCount(); ++i) {
        // The file's path in this system's form ("Arquivo Salvo em..."), whole in its tooltip.
        const bool caminho = 2 + i == kColunaCaminho;
        const QString texto = caminho ? caminhoNativo(colunas.at(i)) : colunas.at(i);
        item->setText(2 + i, texto);
        if (caminho)
            item->setToolTip(2 + i, texto);
        if (i < 3)
            item->setTextAlignment(2 + i, Qt::AlignRight | Qt::AlignVCenter);
    }
    item->setIcon(0, imgStatus::icone(imagem));
    item->setData(0, Qt::UserRole, imagem);
}

int TfrmGeraArquivoTXT::imagemLinhaStatus(int linha) const
{
    const QTreeWidgetItem *item = LstStatus->topLevelItem(linha);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TfrmGeraArquivoTXT::limpaStatus()
{
    LstStatus->clear();
}

namespace {

// A bar without a maximum stays empty (a zero range would make it a busy
// indicator).
void posicionaBarra(QProgressBar *barra, int posicao, int maximo)
{
    barra->setMaximum(qMax(1, maximo));
    barra->setValue(qBound(0, posicao, qMax(1, maximo)));
}

} // namespace

void TfrmGeraArquivoTXT::progressoParte(int posicao, int maximo)
{
    posicionaBarra(GParte, posicao, maximo);
}

void TfrmGeraArquivoTXT::progressoTodos(int posicao, int maximo)
{
    posicionaBarra(GTodos, posicao, maximo);
}

void TfrmGeraArquivoTXT::mostraStatus(const QString &texto)
{
    Status->setText(texto);
}

void TfrmGeraArquivoTXT::mostraContaErros(const QString &texto)
{
    LabContaErros->setText(texto);
}

void TfrmGeraArquivoTXT::adicionaSQL(const QStringList &linhas)
{
    for (const QString &linha : linhas)
        Memo1->appendPlainText(linha);
}

void TfrmGeraArquivoTXT::limpaSQL()
{
    Memo1->clear();
}

void TfrmGeraArquivoTXT::mostraPaginaErros()
{
    PageGeral->setTabVisible(PaginaErros, true);
    BtnVisualizar->show();
    PageGeral->setCurrentIndex(PaginaErros);
}

void TfrmGeraArquivoTXT::defineTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void TfrmGeraArquivoTXT::escolheTipoEnvioPadrao()
{
    ComboTipoEnvio->setCurrentIndex(0);
}
