/*
 * Builds the window that edits the daily allowance of one liquidation instalment, on top of the
 * TFrmCadastro pattern. definicaoDiarias() gives the base its queries and key, and the constructor
 * links the controls to columns through LigacaoDados, so that typed values reach the record held
 * by cdsCadastro. The pair PKEMP and NUMSUB comes either from the search dialog or from typing;
 * typing ends in ParcelaExit(), which falls back on the same dialog when the pair is unknown.
 * confereCampos() has the last word on the controls before a save.
 */
#include "caddiarias.h"

#include "basedados.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "editores.h"
#include "campos.h"
#include "edicao.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "ligacaodados.h"
#include "messageservice.h"
#include "pesquisas.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cadastros {

using widgets::GridColumn;

namespace {

// These names serve as key fields, as linked columns and as columns of the search dialog's result.
// The parameters :PKEMP and :NUMSUB are spelled out in the text of sqlCadastro and must keep the
// same names.
const QString kPkemp = QStringLiteral("PKEMP");
const QString kNumsub = QStringLiteral("NUMSUB");
// The most characters of a CPF (the column CPF).
constexpr int kDigitosCpf = 11;

TFrmCadastro::Definicao definicaoDiarias()
{
    TFrmCadastro::Definicao d;
    d.legenda = QStringLiteral("Cadastro de Diárias - Arquivo \"DA.OUT - 805\"");
    d.titulo = QStringLiteral("  Cadastro de Diarias");
    d.tabela = QStringLiteral("VARUR_DIARIA");
    // Both fields are needed to find a row: with PKEMP alone, saving instalment 1 would also match
    // instalment 2 of the same liquidation.
    d.chave = {kPkemp, kNumsub};
    // An allowance whose liquidation left the view cannot be opened.
    d.sqlCadastro = QStringLiteral(
        "SELECT D.PKEMP, D.NUMSUB, D.CPF, D.PORTARIA, D.DT_PORTARIA, D.MOTIVO, D.CIDADE, D.UF, D.DT_SAIDA, "
        "D.DT_CHEGADA, D.QTD, D.VLR_UNI, D.VLR_TOTAL, D.DT_EMISSAO, D.NOME, D.HORA_SAIDA, D.HORA_CHEGADA, "
        "D.MATRICULA FROM varur_diaria D INNER JOIN VIEWLIQ V ON V.PKEMP = D.PKEMP AND V.NUMSUB = D.NUMSUB "
        "WHERE D.PKEMP = :PKEMP AND D.NUMSUB = :NUMSUB");
    // The inner joins list an allowance only while its liquidation is in VIEWLIQ and its
    // expenditure in DESPES. DESPES is joined by PKEMP alone, so instalments 1 and 2 of one PKEMP
    // show the same NEMPG and VADEM.
    d.sqlLista = QStringLiteral("SELECT S.NEMPG, V.PKEMP, V.NUMSUB, S.VADEM, T.NOME, T.DT_SAIDA, T.CIDADE "
                                "FROM VIEWLIQ V JOIN DESPES S ON S.PKEMP = V.PKEMP "
                                "JOIN varur_diaria T ON T.PKEMP = V.PKEMP AND T.NUMSUB = V.NUMSUB");
    d.ordemLista = QStringLiteral("ORDER BY T.PKEMP, T.NUMSUB");
    d.colunas = {GridColumn(QStringLiteral("NEMPG"), QStringLiteral("EMPENHO"), 80),
                 GridColumn(kPkemp, QStringLiteral(" LIQUIDAÇÃO"), 90),
                 GridColumn(kNumsub, QStringLiteral(" PARCELA"), 70),
                 GridColumn(QStringLiteral("VADEM"), QStringLiteral(" VALOR"), 100),
                 GridColumn(QStringLiteral("NOME"), QStringLiteral(" AGENTE"), 270),
                 GridColumn(QStringLiteral("DT_SAIDA"), QStringLiteral("SAÍDA"), 90),
                 GridColumn(QStringLiteral("CIDADE"), std::nullopt, 150)};
    // A search by code compares the number NEMPG, not the key PKEMP. The table alias belongs to
    // the name because the condition goes into the WHERE of the three-table query above.
    d.campoCodigo = QStringLiteral("S.NEMPG");
    d.campoDescricao = QStringLiteral("T.NOME");
    d.campoNome = QStringLiteral("NOME");
    d.topicoAjuda = QStringLiteral("::/IDH_Topic2150.htm");
    return d;
}

// Makes an hour edit linked to `campo`. It has no parent yet, so the caller must place it in a row
// of a page.
EditHora *campoHora(LigacaoDados &l, const QString &campo, const QString &nome)
{
    auto *edit = new EditHora;
    edit->setObjectName(nome);
    l.liga(edit, campo);
    return edit;
}

} // namespace

// The base has to be complete before this body runs, since ligacao() and areaCadastro() are used
// at once. No query is opened here: the list waits for FormShow(), when the window is first shown.
TFrmCadDiarias::TFrmCadDiarias(QWidget *parent)
    : TFrmCadastro(definicaoDiarias(), parent)
{
    widgets::nameAfterClass(this);
    LigacaoDados &l = *ligacao();
    auto *area = new QVBoxLayout(areaCadastro());
    area->setContentsMargins(0, 4, 0, 0);
    area->setSpacing(6);

    auto *liquidacao = new QGroupBox(QStringLiteral(" Selecione a Liquidação: "), areaCadastro());
    liquidacao->setObjectName(QStringLiteral("GbLiquidacao"));
    auto *linha = new QHBoxLayout(liquidacao);
    linha->setContentsMargins(10, 4, 10, 6);
    linha->setSpacing(6);
    DBEdLiquidacao = campoNumero(l, kPkemp, 9);
    DBEdParcela = campoNumero(l, kNumsub, 4);
    BtnPesquisaLiquidacao = widgets::makeButton(QString(), QStringLiteral("BtnPesquisaLiquidacao"),
                                  style()->standardIcon(QStyle::SP_FileDialogContentsView), liquidacao);
    // Clears any minimum width, because the button carries an icon and no text.
    BtnPesquisaLiquidacao->setMinimumWidth(0);
    BtnPesquisaLiquidacao->setToolTip(QStringLiteral("Pesquisar Liquidações"));
    edicao::defineTag(BtnPesquisaLiquidacao, edicao::kTagInverte);
    // VLR_TOTAL is linked twice, here and in DBEdValorTotal on the financial page. Both edits work
    // on one field of the record, so they need object names of their own.
    DBEdValorLiquidacao = campoValor(l, QStringLiteral("VLR_TOTAL"), QStringLiteral("DBEdValorLiquidacao"));
    linha->addWidget(widgets::makeLabel(QStringLiteral("Liquidação:")));
    linha->addWidget(DBEdLiquidacao);
    linha->addWidget(widgets::makeLabel(QStringLiteral("  Parcela:")));
    linha->addWidget(DBEdParcela);
    linha->addWidget(BtnPesquisaLiquidacao);
    QLabel *rotuloTotal = widgets::makeLabel(QStringLiteral("   Valor Total:"));
    rotuloTotal->setBuddy(DBEdValorLiquidacao);
    linha->addWidget(rotuloTotal);
    linha->addWidget(DBEdValorLiquidacao);
    linha->addStretch(1);
    area->addWidget(liquidacao);

    PageDados = new QTabWidget(areaCadastro());
    PageDados->setObjectName(QStringLiteral("PageDados"));
    area->addWidget(PageDados, 1);

    TabAgente = new QWidget;
    TabAgente->setObjectName(QStringLiteral("TabAgente"));
    PageDados->addTab(TabAgente, QStringLiteral("   Dados do Agente Público   "));
    widgets::FormLayout agente(TabAgente);
    DBEdNome = campoTexto(l, QStringLiteral("NOME"), 80, 56);
    agente.row(QStringLiteral("Nome do Agente Público Municipal:"), DBEdNome);
    // The limit is the same constant that PesquisaLiquidacaoClick() tests, so a document taken
    // from the search can't be longer than what may be typed.
    DBEdCpf = campoDigitos(l, QStringLiteral("CPF"), kDigitosCpf, 14);
    DBEdMatricula = campoTexto(l, QStringLiteral("MATRICULA"), 20);
    agente.row(QStringLiteral("CPF do Agente:"), {DBEdCpf, widgets::makeLabel(QStringLiteral("   Matrícula:")), DBEdMatricula});
    DBEdPortaria = campoTexto(l, QStringLiteral("PORTARIA"), 10, 12);
    DBEdDataPortaria = campoData(l, QStringLiteral("DT_PORTARIA"));
    agente.row(QStringLiteral("Portaria:"),
                 {DBEdPortaria, widgets::makeLabel(QStringLiteral("   Data da Portaria:")), DBEdDataPortaria});
    // The reason takes what its column holds.
    DBMemoMotivo = new EditMemo(255);
    DBMemoMotivo->setObjectName(QStringLiteral("DBMemoMotivo"));
    // The height is four text lines plus 12 pixels: a line spacing of 16 gives 76.
    DBMemoMotivo->setFixedSize(widgets::textWidth(DBMemoMotivo, 56), DBMemoMotivo->fontMetrics().lineSpacing() * 4 + 12);
    l.liga(DBMemoMotivo, QStringLiteral("MOTIVO"));
    agente.row(QStringLiteral("Motivo:"), DBMemoMotivo);
    DBEdCidade = campoTexto(l, QStringLiteral("CIDADE"), 40);
    DBEdUf = campoTexto(l, QStringLiteral("UF"), 2, 3);
    agente.row(QStringLiteral("Cidade:"), {DBEdCidade, widgets::makeLabel(QStringLiteral("   UF:")), DBEdUf});
    DBEdSaida = campoData(l, QStringLiteral("DT_SAIDA"));
    DBEdChegada = campoData(l, QStringLiteral("DT_CHEGADA"));
    agente.row(QStringLiteral("Data da Saída:"),
                 {DBEdSaida, widgets::makeLabel(QStringLiteral("   Data da Chegada:")), DBEdChegada});
    agente.finish();

    TabFinanceiro = new QWidget;
    TabFinanceiro->setObjectName(QStringLiteral("TabFinanceiro"));
    PageDados->addTab(TabFinanceiro, QStringLiteral("   Dados Financeiros"));
    widgets::FormLayout financeiro(TabFinanceiro);
    DBEdHoraSaida = campoHora(l, QStringLiteral("HORA_SAIDA"), QStringLiteral("DBEdHoraSaida"));
    DBEdHoraChegada = campoHora(l, QStringLiteral("HORA_CHEGADA"), QStringLiteral("DBEdHoraChegada"));
    financeiro.row(QStringLiteral("Hora da Saída:"),
                     {DBEdHoraSaida, widgets::makeLabel(QStringLiteral("   Hora da Chegada:")), DBEdHoraChegada});
    DBEdQuantidade = campoValor(l, QStringLiteral("QTD"), QStringLiteral("DBEdQuantidade"));
    financeiro.row(QStringLiteral("Quantidade:"), DBEdQuantidade);
    DBEdValorUnitario = campoValor(l, QStringLiteral("VLR_UNI"), QStringLiteral("DBEdValorUnitario"));
    financeiro.row(QStringLiteral("Valor Unitário:"), DBEdValorUnitario);
    DBEdValorTotal = campoValor(l, QStringLiteral("VLR_TOTAL"), QStringLiteral("DBEdValorTotal"));
    financeiro.row(QStringLiteral("Valor Total:"), DBEdValorTotal);
    DBEdEmissao = campoData(l, QStringLiteral("DT_EMISSAO"));
    financeiro.row(QStringLiteral("Data da Emissão:"), DBEdEmissao);
    financeiro.finish();

    // Qt wants both widgets of a pair in the same window, so these calls come after the rows are
    // built. The chain goes from the instalment straight to the amount, passing over the search
    // button.
    QWidget::setTabOrder(DBEdLiquidacao, DBEdParcela);
    QWidget::setTabOrder(DBEdParcela, DBEdValorLiquidacao);
    QWidget::setTabOrder(DBEdValorLiquidacao, DBEdNome);
    // Joins the last date of the first page to the first hour of the second.
    QWidget::setTabOrder(DBEdChegada, DBEdHoraSaida);

    connect(BtnPesquisaLiquidacao, &QPushButton::clicked, this, &TFrmCadDiarias::PesquisaLiquidacaoClick);
    connect(DBEdParcela, &QLineEdit::editingFinished, this, &TFrmCadDiarias::ParcelaExit);
    mostraComoValor(cdsLista, {QStringLiteral("VADEM")});

    resize(900, 600);
}

// A new record starts with 0 in both key fields instead of null. The real pair is written by the
// search dialog or typed over the zeros.
void TFrmCadDiarias::novoRegistro()
{
    cdsCadastro->field(kPkemp).setAsInteger(0);
    cdsCadastro->field(kNumsub).setAsInteger(0);
}

// Only "&Alterar" gets a control here; for "&Inserir" the base's null answer stands.
QWidget *TFrmCadDiarias::focoAlterar() const
{
    return DBEdPortaria;
}

// The dash and the name are left out together when the record has no name, so the text never ends
// in a loose dash.
QString TFrmCadDiarias::descricaoDoRegistro() const
{
    const QString nome = nomeDoRegistro();
    return QStringLiteral("Liquidação %1, parcela %2")
               .arg(cdsCadastro->field(kPkemp).asString(), cdsCadastro->field(kNumsub).asString())
        + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// The base's check runs first and has already told the user when it fails, so a second message
// must not follow. A disabled hour edit is passed over, and the first invalid hour ends the check.
bool TFrmCadDiarias::confereCampos()
{
    if (!TFrmCadastro::confereCampos())
        return false;
    for (EditHora *hora : {DBEdHoraSaida, DBEdHoraChegada}) {
        if (hora->isEnabled() && !hora->valida()) {
            recusaCampo(hora, QStringLiteral("\"%1\" não é uma hora válida.").arg(hora->text()));
            return false;
        }
    }
    return true;
}

void TFrmCadDiarias::PesquisaLiquidacaoClick()
{
    if (!emEdicao())
        return;
    TFrmPesquisaLiquidacao pesquisa(this);
    // The state is tested again after the dialog closes, because fields can be written only while
    // the record is in edit or insert state.
    if (pesquisa.exec() == QDialog::Accepted
        && (cdsCadastro->state() == ds::Dataset::Edit || cdsCadastro->state() == ds::Dataset::Insert)) {
        const QString documento = pesquisa.texto(QStringLiteral("INSMF"));
        const QString cpf = SoNumeros(documento);
        // The writes run as one protected block: an error in one of them skips those after it.
        executaProtegido(this, [&] {
            gravaAchado(*cdsCadastro, kPkemp, pesquisa.valor(kPkemp));
            gravaAchado(*cdsCadastro, kNumsub, pesquisa.valor(kNumsub));
            gravaAchado(*cdsCadastro, QStringLiteral("NOME"), pesquisa.texto(QStringLiteral("NOME")));
            if (cpf.size() <= kDigitosCpf)
                gravaAchado(*cdsCadastro, QStringLiteral("CPF"), cpf);
        });
        // A creditor's CNPJ has 14 digits, more than 11, so it isn't written and the user is asked
        // for the agent's CPF. The liquidation and the name have been written by then and stay.
        if (cpf.size() > kDigitosCpf)
            widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                                 QStringLiteral("O documento do credor desta liquidação (%1) tem %2 dígitos e não é "
                                                "um CPF.\rInforme o CPF do Agente Público.")
                                     .arg(documento)
                                     .arg(cpf.size()));
    }
    DBEdLiquidacao->setFocus();
}

// Looks up the typed pair when the instalment edit is left. A pair found in VIEWLIQ changes
// nothing; one not found opens the search dialog.
void TFrmCadDiarias::ParcelaExit()
{
    if (!emEdicao() || m_procurandoLiquidacao || EstaEmBranco(DBEdParcela->text()))
        return;
    // The dialog takes the focus, which can make the edit emit editingFinished again; the flag
    // stops a second lookup from starting inside the first. A return added below must clear it, or
    // later lookups would be skipped.
    m_procurandoLiquidacao = true;
    bool okLiquidacao = false;
    bool okParcela = false;
    const int pkemp = DBEdLiquidacao->text().toInt(&okLiquidacao);
    const int numsub = DBEdParcela->text().toInt(&okParcela);
    bool existe = false;
    // `lida` is true without a query when either text isn't a whole number: `existe` is then still
    // false and the search opens. After a database error it is false, so the dialog doesn't open
    // on an unanswered question.
    const bool lida = !okLiquidacao || !okParcela || executaProtegido(this, [&] {
        fb::Transaction leitura(dm->Conexao(), fb::Transaction::ReadOnly);
        existe = fb::queryValue(leitura, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"),
                                {pkemp, numsub})
                     .toInt()
            > 0;
        leitura.commit();
    });
    if (lida && !existe)
        PesquisaLiquidacaoClick();
    m_procurandoLiquidacao = false;
}

} // namespace cadastros
