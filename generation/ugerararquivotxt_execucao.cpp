// The generation run of the window (BtnGeraArqClick): the checks of the
// choices and of the opening balance, the output folder, the work files,
// the entity list, the writers through the engine, the label data and the
// end of the run with the error log or the archive. Also the window's side
// of the engine's progress (PainelGeracao).

#include "ugerararquivotxt.h"

#include "basedados.h"
#include "checklistbox.h"
#include "documentos.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "gerador.h"
#include "gradelog.h"
#include "imgstatus.h"
#include "inifile.h"
#include "messageservice.h"
#include "pastas.h"
#include "relatorios.h"
#include "trataerros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

using geracao::ArquivoTrabalho;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
// The status list's column "Arquivo Salvo em...".
constexpr int kColunaCaminho = 5;

// The run stops after the message of a failed check.
void aviso(const QString &texto, widgets::MessageIcon icone = widgets::MessageIcon::Information)
{
    widgets::showMessage(kAtencao, icone, texto);
}

bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (!EhDigito(c))
            return false;
    }
    return true;
}

QString semZerosAEsquerda(const QString &digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

// An entity code typed in the window as the number the database holds:
// its digits without leading zeros; empty when the digits do not make a
// number that fits the entity column (or there are none).
QString numeroEntidade(const QString &texto)
{
    bool ok = false;
    const qlonglong n = SoDigitos(texto).toLongLong(&ok);
    if (!ok || n <= 0 || n > std::numeric_limits<qint32>::max())
        return {};
    return QString::number(n);
}

} // namespace

// ---------------------------------------------------------------------------
// The choices as the run reads them

geracao::Escolhas TfrmGeraArquivoTXT::escolhas() const
{
    geracao::Escolhas e;
    e.EdCaminho = EdCaminho->text();
    e.EdMunicipio = EdMunicipio->text();
    e.EdEmpresa = EdEmpresa->text();
    e.CboMesSIM = CboMesSIM->currentIndex() >= 0 ? CboMesSIM->currentText() : QString();
    e.CboMesSIMIndice = CboMesSIM->currentIndex();
    e.ComboResponsavel = ComboResponsavel->currentIndex() >= 0 ? ComboResponsavel->currentText() : QString();
    e.ComboResponsavelIndice = ComboResponsavel->currentIndex();
    e.ComboTipoEnvio = ComboTipoEnvio->currentIndex() >= 0 ? ComboTipoEnvio->currentText() : QString();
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
    return e;
}

// ---------------------------------------------------------------------------
// BtnGeraArqClick

void TfrmGeraArquivoTXT::BtnGeraArqClick()
{
    if (m_emExecucao)
        return;
    geracao::Gerador &g = *m_gerador;

    // Prepare.
    PageGeral->setCurrentIndex(PaginaGeracao);
    PageGeral->setTabVisible(PaginaErros, false);
    g.iniciaExecucao();

    // The window refuses to close while the run goes (closeEvent); once the
    // choices are checked they stay as they are until the run ends.
    m_emExecucao = true;
    m_execucaoConcluida = false;
    // A stop (Abortado) has shown its message already: the guard lets it pass.
    executaProtegido(this, [this] {
        if (verificaEscolhas()) {
            bloqueiaEscolhas(true);
            if (verificaSaldoAbertura())
                executaPassos();
        }
    });
    passoFinal();
}

// Step 2: the choices. The first check that fails shows its message, takes
// the focus where the user must act and ends the run.
bool TfrmGeraArquivoTXT::verificaEscolhas()
{
    // No digits, or zeros alone (however many are typed), name no municipality.
    if (semZerosAEsquerda(SoDigitos(EdMunicipio->text())).isEmpty()) {
        aviso(QStringLiteral("É Necessário escolher um Código de Municipio!"));
        EdMunicipio->setFocus();
        return false;
    }
    // The entity code goes into the writers' SQL as a number: it must be one.
    if (numeroEntidade(EdEmpresa->text()).isEmpty()) {
        aviso(QStringLiteral("É Necessário escolher um Código de Entidade!"));
        EdEmpresa->setFocus();
        return false;
    }
    if (CboMesSIM->currentIndex() < 0) {
        aviso(QStringLiteral("Escolha o Mês de Referência !"));
        CboMesSIM->setFocus();
        return false;
    }
    if (ComboResponsavel->currentIndex() < 0) {
        aviso(QStringLiteral("Escolha o Responsavel pelo Envio!"));
        ComboResponsavel->setFocus();
        return false;
    }
    if (ComboTipoEnvio->currentIndex() < 0)
        ComboTipoEnvio->setCurrentIndex(0);
    // The year names the files and the dates: four digits.
    if (Exercicio.size() != 4 || !soDigitos(Exercicio)) {
        aviso(QStringLiteral("O Exercício (") + Exercicio + QStringLiteral(") não é Válido!"));
        return false;
    }
    if (CheckConsolidar->isChecked() && ComboResponsavel->currentIndex() != 0) {
        aviso(QStringLiteral("Consolidar somente se for Tipo \"PREFEITURA\".\rProcesso Cancelado!"));
        ComboResponsavel->setFocus();
        return false;
    }
    return true;
}

// Step 3: the opening entries of the balance sheet must have been made.
bool TfrmGeraArquivoTXT::verificaSaldoAbertura()
{
    ds::Dataset *q = dm->qrAtualiza;
    q->close();
    q->setCommandText(QStringLiteral("SELECT FIRST 1 * FROM CONDIA WHERE IE IN (1, 2, 3) AND BALCO LIKE '3%'"));
    dm->Abre(q);
    const bool temAbertura = !q->isEmpty();
    q->close();
    if (!temAbertura) {
        widgets::showMessage(
            QStringLiteral("Lançamento interrompido!!!"), widgets::MessageIcon::Warning,
            QStringLiteral("Lançamento de Abertura do Balanço Patrimonial no Módulo Diário Razão não foi Efetuado,!\r"
                           "Isto pode Interferir na Analise de Alguns Arquivos como:\r"
                           "          \"CONTAS EXTRA-ORÇAMENTÁRIAS\""));
        return false;
    }
    return true;
}

// Steps 4 to 21.
void TfrmGeraArquivoTXT::executaPassos()
{
    geracao::Gerador &g = *m_gerador;
    geracao::EstadoGeracao &e = g.estado();

    // The batch number.
    e.NumeroLote = QString::number(QRandomGenerator::global()->bounded(1234567));

    // The output folder of the month.
    if (!preparaDiretorioSaida())
        return;

    // The choices are kept for the next time.
    GRAVA_PARAMETROS();
    g.escolhas = escolhas();

    // The work files, empty.
    g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
    g.recriaArquivoTrabalho(ArquivoTrabalho::Entidade);

    // The run's progress bar.
    g.defineMaximoTodos(geracao::maximoDocumentos(g.escolhas));
    atualizaPintura();

    // A fresh entity list and SQL memo.
    e.ListaEntidades.clear();
    g.limpaSQL();

    // The entities whose data goes into the files.
    if (!montaListaEntidades())
        return;

    // The files of this run are listed for removal after zipping.
    if (CkZipar->isChecked()) {
        dm->CdsNomesArquivos->close();
        dm->CdsNomesArquivos->createDataSet();
    }

    // No second run, no printing while this one goes.
    BtnGeraArq->setEnabled(false);
    BtnEtiqueta->setEnabled(false);
    BtnOficio->setEnabled(false);
    BtnVisualizar->hide();
    BtnVisualizar->setEnabled(false);

    // Dates of the exercise.
    e.AnoMesInicial = Exercicio + QStringLiteral("01");
    e.DataInicioExercicio = Exercicio + QStringLiteral("0101");
    e.ExercicioMes = Exercicio + e.AnoMes.right(2);

    // The archive's name.
    const int responsavel = ComboResponsavel->currentIndex();
    e.LetraResponsavel = responsavel == 0 ? QStringLiteral("P") : responsavel == 1 ? QStringLiteral("C")
                                                                                   : QStringLiteral("I");
    e.NomeZip = geracao::Gerador::montaNomeZip(EdMunicipio->text(), e.ExercicioMes, e.LetraResponsavel,
                                               EdEmpresa->text());
    e.LetraResponsavel.clear();

    // The entity rows are saved with the run.
    g.salvaArquivoTrabalho(ArquivoTrabalho::Entidade);

    // The documents.
    g.executaEscritores();

    // The data of the disk labels.
    gravaEtiqueta();

    // The progress of the run is cleared.
    progressoParte(0, GParte->maximum());
    progressoTodos(0, GTodos->maximum());
    mostraStatus(QString());
    atualizaPintura();

    // The end of the run.
    if (e.TotalErros > 0) {
        aviso(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
              widgets::MessageIcon::Warning);
        g.salvaArquivoTrabalho(ArquivoTrabalho::Log);
        mostraLog();
    } else {
        // Step 22 deletes the files only after an archive of this run. An
        // archive that could not be made is the run's one message there,
        // never after a success.
        if (CkZipar->isChecked())
            g.ZIPAR_ARQUIVOS(e.NomeZip);
        if (g.motivoFalhaZip().isEmpty())
            aviso(e.HouveRegistros ? QStringLiteral("Arquivos Gerados Com Sucesso!")
                                   : QStringLiteral("Nenhum Arquivo para Ser Exportado....!"));
        BtnVisualizar->hide();
    }

    // The printed documents can be made from this run.
    BtnEtiqueta->setEnabled(true);
    BtnOficio->setEnabled(true);
    m_execucaoConcluida = true;
}

// Step 5: DiretorioSaida = the chosen folder + the month + "\", created
// (one level) when missing.
bool TfrmGeraArquivoTXT::preparaDiretorioSaida()
{
    geracao::EstadoGeracao &e = m_gerador->estado();
    const QString mes = CboMesSIM->currentText().left(2);
    // The dates follow the month shown, whatever way it was chosen.
    fixaPeriodo(mes == u"00" ? QStringLiteral("01") : mes);
    e.DiretorioSaida = EdCaminho->text() + mes + QStringLiteral("\\");
    atualizaPintura();

    const QString pasta = caminhoNativo(e.DiretorioSaida);
    if (!QDir(pasta).exists())
        QDir().mkdir(pasta);
    if (!QDir(pasta).exists()) {
        widgets::showMessage(kAtencao, widgets::MessageIcon::Warning,
                             QStringLiteral("Operação Cancelada Diretório (") + pasta
                                 + QStringLiteral("), não Encontradado!"));
        return false;
    }
    return true;
}

// Step 10: the entity list by the responsibility. Codes come from the
// database's integers (or the digits of the typed code), so only numbers
// reach the writers' SQL.
bool TfrmGeraArquivoTXT::montaListaEntidades()
{
    geracao::Gerador &g = *m_gerador;
    geracao::EstadoGeracao &e = g.estado();
    ds::Dataset *aux = dm->cdsAux;
    const int responsavel = ComboResponsavel->currentIndex();

    if (responsavel == 0 && CheckConsolidar->isChecked()) {
        ds::Dataset *q = dm->qrAtualiza;
        q->close();
        q->setCommandText(QStringLiteral("SELECT CGC, CLNT1 FROM CADCLI"));
        dm->Abre(q);
        g.ADICIONA_ENTIDADE(QStringLiteral("AA"), q->isEmpty() ? QString() : q->field(QStringLiteral("CLNT1")).asString());
        q->close();

        // Every entity for the budget run; for a monthly run those that are
        // neither the chamber (2) nor out of the consolidation (99).
        const QString filtro = CboMesSIM->currentText().left(2) == u"00" ? QStringLiteral(" ")
                                                                         : QStringLiteral(" WHERE TIPO NOT IN (2,99)");
        aux->close();
        aux->clearParams();
        aux->setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ") + filtro
                            + QStringLiteral(" ORDER BY EMPRESA"));
        dm->Abre(aux);
        for (aux->first(); !aux->eof(); aux->next()) {
            const qint64 empresa = aux->field(QStringLiteral("EMPRESA")).asLargeInt();
            e.ListaEntidades.append(empresa);
            g.ADICIONA_ENTIDADE(ZerosAntes(QString::number(empresa), 2), aux->field(QStringLiteral("NOME")).asString());
        }
        aux->close();
    } else if (responsavel == 0) {
        if (!entidadeDoTipo(1, QStringLiteral("PREFEITURA")))
            return false;
    } else if (responsavel == 1) {
        if (!entidadeDoTipo(2, QStringLiteral("CÂMARA")))
            return false;
    } else {
        const QString codigo = numeroEntidade(EdEmpresa->text());
        aux->close();
        aux->setCommandText(QStringLiteral("SELECT TIPO, EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        aux->clearParams();
        aux->setParam(QStringLiteral("EMPRESA"), codigo.toInt());
        dm->Abre(aux);
        const bool achou = !aux->isEmpty();
        const int tipo = achou ? aux->field(QStringLiteral("TIPO")).asInteger() : 0;
        const QString nome = achou ? aux->field(QStringLiteral("NOME")).asString() : QString();
        aux->close();
        aux->clearParams();
        if (achou && (tipo == 1 || tipo == 2)) {
            widgets::showMessage(kAtencao, widgets::MessageIcon::Warning,
                                 QStringLiteral("A Entidade Selecionada não é do Tipo \"UNIDADES GESTORAS\" como "
                                                "especificado.\r\nCorrija antes de Continuar!"));
            return false;
        }
        // An unknown code goes on with that code and a nameless entity row.
        bool numero = false;
        const qint64 empresa = codigo.toLongLong(&numero);
        if (numero)
            e.ListaEntidades = {empresa};
        g.ADICIONA_ENTIDADE(achou ? ZerosAntes(codigo, 2) : QStringLiteral("00"), nome);
    }

    if (e.ListaEntidades.isEmpty()) {
        widgets::showMessage(kAtencao, widgets::MessageIcon::Warning,
                             QStringLiteral("Nenhuma Entidade foi encontrada para a geração dos arquivos.\r"
                                            "Verifique o cadastro das Entidades.\rProcesso Cancelado!"));
        return false;
    }
    return true;
}

// PR without consolidation and CA: the chosen entity must be the first
// entity of the responsibility's type.
bool TfrmGeraArquivoTXT::entidadeDoTipo(int tipo, const QString &nomeTipo)
{
    geracao::Gerador &g = *m_gerador;
    ds::Dataset *aux = dm->cdsAux;
    aux->close();
    aux->clearParams();
    aux->setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE TIPO = :TIPO ORDER BY EMPRESA"));
    aux->setParam(QStringLiteral("TIPO"), tipo);
    dm->Abre(aux);
    const bool achou = !aux->isEmpty();
    const QString empresa = achou ? QString::number(aux->field(QStringLiteral("EMPRESA")).asLargeInt()) : QString();
    const QString nome = achou ? aux->field(QStringLiteral("NOME")).asString() : QString();
    aux->close();
    aux->clearParams();
    // Compared as numbers: "0001" names the entity 1.
    if (!achou || empresa != numeroEntidade(EdEmpresa->text())) {
        widgets::showMessage(kAtencao, widgets::MessageIcon::Warning,
                             QStringLiteral("A Entidade Selecionada não é do Tipo \"") + nomeTipo
                                 + QStringLiteral("\" como especificado.\r\nCorrija antes de Continuar!"));
        return false;
    }
    g.estado().ListaEntidades = {empresa.toLongLong()};
    g.ADICIONA_ENTIDADE(ZerosAntes(empresa, 2), nome);
    return true;
}

// Steps 17 and 18: the data of the disk labels.
void TfrmGeraArquivoTXT::gravaEtiqueta()
{
    geracao::Gerador &g = *m_gerador;
    g.recriaArquivoTrabalho(ArquivoTrabalho::Etiqueta);
    const QString lista = g.listaArquivosEtiqueta();
    if (EstaEmBranco(lista))
        return;

    ds::Dataset *cli = dm->qrCliente;
    cli->close();
    dm->Abre(cli);
    const QString cidade = cli->field(QStringLiteral("CID")).asString();
    const QString nome = cli->field(QStringLiteral("CLNT1")).asString();
    const QString prefeito = cli->field(QStringLiteral("PRE")).asString();
    cli->close();

    // The whole month name after its code (relatorios.h), not its first 8
    // letters: "Fevereiro", and "Gerar Orçamento" for the budget run.
    const QString disco =
        relatorios::mesEtiqueta(CboMesSIM->currentText()) + QStringLiteral("/") + Exercicio + Espacos(6);
    ds::Dataset *et = g.CdsEtiqueta;
    et->append();
    et->field(QStringLiteral("LISTA")).setAsString(lista);
    et->field(QStringLiteral("MUNICIPIO")).setAsString(QStringLiteral("Município de ") + cidade);
    et->field(QStringLiteral("ENTIDADE")).setAsString(nome);
    et->field(QStringLiteral("DISCO")).setAsString(disco + QStringLiteral(" Disco ORIGINAL 1/1"));
    et->field(QStringLiteral("BACKUP")).setAsString(disco + QStringLiteral(" Disco BACKUP 1/1"));
    et->field(QStringLiteral("PREFEITO")).setAsString(QStringLiteral("Ass.: ") + prefeito);
    et->post();
    g.salvaArquivoTrabalho(ArquivoTrabalho::Etiqueta);
}

// Step 20 with errors: the log page with its grid sized to the log.
void TfrmGeraArquivoTXT::mostraLog()
{
    DBGrid1->ajustaAoArquivo(geracao::Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Log));
    PageGeral->setTabVisible(PaginaErros, true);
    BtnVisualizar->show();
    PageGeral->setCurrentIndex(PaginaErros);
}

// Step 22, whatever ended the run.
void TfrmGeraArquivoTXT::passoFinal()
{
    progressoParte(0, GParte->maximum());
    progressoTodos(0, GTodos->maximum());
    mostraStatus(QString());
    BtnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    BtnVisualizar->setEnabled(true);
    // The archive's outcome concerns a run that got to its end; a run that
    // ended at a check made no files, and one stopped by the user or by an
    // error has given its one message.
    if (CkZipar->isChecked() && m_execucaoConcluida)
        executaProtegido(this, [this] { m_gerador->finalizaZip(); });
    bloqueiaEscolhas(false);
    m_emExecucao = false;
    atualizaPintura();
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    m_gerador->estado().Cancelado = true;
    QCoreApplication::processEvents();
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

void TfrmGeraArquivoTXT::atualizaPintura()
{
    repaint();
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QCoreApplication::processEvents();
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
