/*
 * Drives the windows in which a grid of product records receives codes from a code table kept in a
 * data file. Each window is described by two structures, one for the base form and one for this
 * class, so the two constructors at the end add little more than a hint and a size. FormShow first
 * loads the table into m_descricoes and then queries the rows, since the status line and the cell
 * colours both depend on that hash through procuraNaTabela. F2 leads to EscolheCodigo, which
 * writes the picked code into the current row and then refreshes the status line and the painting.
 */
#include "relacionatabelas.h"

#include "ajuda.h"
#include "dataset.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "fundo.h"
#include "messageservice.h"
#include "pesquisatce.h"
#include "tabelastce.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace cadastros {

using widgets::corWindows;
using widgets::GridColumn;

// Windows order puts blue in the high byte: 0x80FFFF is blue 80, green FF, red FF, a light yellow,
// and 0x0000FF below is pure red.
const QColor TFrmRelacionaTabela::kCorAusente = QColor(corWindows(0x80FFFF));
const QColor TFrmRelacionaTabela::kCorSelecao = QColor(corWindows(0x6CB6FF));
const QColor TFrmRelacionaTabela::kCorSelecaoSemCodigo = QColor(corWindows(0x0000FF));

namespace {

const QString kStatusInicial = QStringLiteral("                 ...");
const QString kCabecalhoStatus = QStringLiteral("                 ");

QString dicaGrade(const QString &oQue)
{
    return QStringLiteral("- CÓDIGO SIM [F2] > Preencher com %1 do SIM\n- Setas de Direção = Navegação\n"
                          "- \"F2\" para Selecionar (Abre tela de Pesquisa de Códigos)")
        .arg(oQue);
}

} // namespace

// Builds the widgets only; no data is read until FormShow. The grid, the row dataset and the
// layouts used here come from the base constructor, which has already run.
TFrmRelacionaTabela::TFrmRelacionaTabela(const Definicao &definicao, const Tabela &tabela, QWidget *parent)
    : TFrmRelacionamento(definicao, parent)
    , m_tabela(tabela)
{
    cdsTabela = new ds::Dataset(this);
    cdsTabela->setObjectName(QStringLiteral("cdsTabela"));
    Grade->horizontalHeader()->setStretchLastSection(true);
    LbDica->hide();

    auto *status = new QHBoxLayout;
    status->setSpacing(0);
    LbTce = new QLabel(QStringLiteral("TCE-CE: "), this);
    LbTce->setObjectName(QStringLiteral("LbTce"));
    LbStatus = new QLabel(kStatusInicial, this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));
    LbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel *l : {LbTce, LbStatus}) {
        l->setStyleSheet(QStringLiteral("background: #008080; color: white; font-weight: bold; padding: 4px 6px;"));
        // The height is measured while both labels hold text and includes the padding of the style
        // sheet, so LbStatus does not shrink when atualizaStatus clears it.
        l->setMinimumHeight(l->sizeHint().height());
    }
    status->addWidget(LbTce);
    status->addWidget(LbStatus, 1);
    areaInferior()->insertLayout(0, status);

    CkNaoPreenchidos = new QCheckBox(QStringLiteral("Mostrar Somente os NÃO preenchidos"), this);
    CkNaoPreenchidos->setObjectName(QStringLiteral("CkNaoPreenchidos"));
    CkNaoPreenchidos->setToolTip(QStringLiteral("Se checado, filtra todos as Contas NÃO parametrizadas."));
    rodape()->insertWidget(1, CkNaoPreenchidos);

    // The clicked signal comes from the user's action and not from setChecked, so code that
    // changes the box must call abreLinhas itself.
    connect(CkNaoPreenchidos, &QCheckBox::clicked, this, &TFrmRelacionaTabela::CkNaoPreenchidosClick);
    // This connects to the selection model the grid has now. Giving the grid another model would
    // also give it a new selection model, and the connection would have to be made again.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmRelacionaTabela::atualizaStatus);
    connect(cdsDados, &ds::Dataset::rowChanged, this, &TFrmRelacionaTabela::atualizaStatus);
}

TFrmRelacionaTabela::~TFrmRelacionaTabela() = default;

// The table has to come first: abreLinhas ends by filling the status line, which would find no
// description in an empty hash.
void TFrmRelacionaTabela::FormShow()
{
    carregaTabela();
    abreLinhas();
}

void TFrmRelacionaTabela::carregaTabela()
{
    // Emptied before the attempt, so that when the table can't be opened the window still lists
    // its rows but every lookup fails, instead of answering from an earlier load.
    m_descricoes.clear();
    arquivoTabela = arquivoDaTabela(m_tabela.lista);
    if (!executaProtegido(this, [this] { abreTabelaCodigos(*cdsTabela, arquivoTabela, m_tabela.larguraFixa); }))
        return;
    const int fCodigo = cdsTabela->fieldIndex(QStringLiteral("CODIGO"));
    const int fDescricao = cdsTabela->fieldIndex(QStringLiteral("DESCRICAO"));
    for (int r = 0; r < cdsTabela->recordCount(); ++r) {
        const QString codigo = cdsTabela->value(r, fCodigo).toString();
        // QHash::insert replaces an existing value, so this test is what keeps the first row of a
        // repeated code. With rows 101 CAIXA and 101 BANCO, 101 stays CAIXA.
        if (!m_descricoes.contains(codigo))
            m_descricoes.insert(codigo, cdsTabela->value(r, fDescricao).toString());
    }
}

// Assembles the query from three pieces. The base text must already have a WHERE clause, because
// the filter is joined with AND, and the filter needs its own parentheses around the OR. For the
// resource sources the checked box gives WHERE 1 = 1 AND (FONCODIGOTCE = '' OR FONCODIGOTCE IS
// NULL) ORDER BY FONCODIGO.
void TFrmRelacionaTabela::abreLinhas()
{
    QString sql = m_tabela.sql;
    if (CkNaoPreenchidos->isChecked())
        sql += QStringLiteral(" AND ") + m_tabela.condicaoNaoPreenchidos;
    abreDados(sql + QLatin1Char(' ') + m_tabela.ordem);
    atualizaStatus();
}

void TFrmRelacionaTabela::CkNaoPreenchidosClick()
{
    abreLinhas();
}

void TFrmRelacionaTabela::aposSalvar()
{
    atualizaStatus();
}

// The typed code is first reduced by the window's chave function, which therefore must be set in
// every Tabela. With SoNumeros, 1.01 is looked up as 101, and codigoTabela receives that 101 and
// not the typed form. The outputs are written only on success, and either may be null, as in
// corDaCelula.
bool TFrmRelacionaTabela::procuraNaTabela(const QString &codigo, QString *codigoTabela, QString *descricao) const
{
    const QString chave = m_tabela.chave(codigo);
    const auto achado = m_descricoes.constFind(chave);
    // An empty key counts as not found even if the table should hold a row with an empty code.
    if (chave.isEmpty() || achado == m_descricoes.cend())
        return false;
    if (codigoTabela)
        *codigoTabela = achado.key();
    if (descricao)
        *descricao = achado.value();
    return true;
}

void TFrmRelacionaTabela::atualizaStatus()
{
    // Without rows there is no current position to read a code from.
    if (!cdsDados->isActive() || cdsDados->isEmpty()) {
        LbStatus->clear();
        return;
    }
    QString codigo;
    QString descricao;
    if (procuraNaTabela(texto(cdsDados->position(), m_tabela.campoCodigo), &codigo, &descricao))
        LbStatus->setText(kCabecalhoStatus + codigo + QStringLiteral("  ") + descricao);
    else
        LbStatus->clear();
}

// The dialog lives on the stack, so its choice is read before this method returns. Cancelling
// writes no code, yet the steps after the choice still run, because the table may have been
// changed in the dialog before it was closed.
void TFrmRelacionaTabela::EscolheCodigo()
{
    TFrmPesquisaTCE dialogo;
    dialogo.PnTitulo->setText(m_tabela.tituloDialogo);
    dialogo.VarLISTA = m_tabela.lista;
    if (cdsDados->isActive() && !cdsDados->isEmpty()) {
        const int linha = cdsDados->position();
        dialogo.LbStatus->setText(texto(linha, m_tabela.campoProduto) + QStringLiteral(" - ")
                                  + texto(linha, m_tabela.campoDescricao));
    }
    const int resultado = m_tabela.dialogoComFundo ? MostraFormFundo(&dialogo) : dialogo.exec();
    // Accepting an empty list leaves no current row to take a code from, so nothing is written
    // then.
    if (resultado == QDialog::Accepted && dialogo.cdsTabela->isActive() && !dialogo.cdsTabela->isEmpty())
        gravaCodigoEscolhido(m_tabela.campoCodigo, dialogo.CodigoAtual());
    // Codes inserted in the dialog count at once.
    if (m_tabela.recarregaTabela)
        carregaTabela();
    atualizaStatus();
    // The whole viewport is repainted because a reloaded table can change the colour of other rows
    // too, namely those whose code has just been added to or removed from it.
    Grade->viewport()->update();
}

// Later rules override earlier ones: row stripe, then the state of the code column, then focus.
// Row 0 gives (0 + 1) % 2 = 1 and takes kCorImpar, row 1 takes kCorPar.
QColor TFrmRelacionaTabela::corDaCelula(int linha, int coluna, bool focada) const
{
    QColor fundo = (linha + 1) % 2 == 0 ? kCorPar : kCorImpar;
    const QString codigo = texto(linha, m_tabela.campoCodigo);
    const bool semCodigo = EstaEmBranco(codigo);
    // The column is recognised by its field name because its place differs: first in the
    // extra-budget grid, second in the resource sources grid.
    if (Grade->dataSource()->fieldName(coluna) == m_tabela.campoCodigo) {
        if (semCodigo)
            fundo = kCorSemCodigo;
        else if (m_tabela.marcaAusente && !procuraNaTabela(codigo, nullptr, nullptr))
            fundo = kCorAusente;
    }
    // Focus hides both the stripe and the missing-code colours, but the test is on the row's code,
    // so a focused cell in any column turns red when that row has none.
    if (focada)
        fundo = semCodigo ? kCorSelecaoSemCodigo : kCorSelecao;
    return fundo;
}

// ---------------------------------------------------------------------------
// The two windows

namespace {

TFrmRelacionamento::Definicao definicaoExtra()
{
    TFrmRelacionamento::Definicao d;
    d.legenda = QStringLiteral("Relacionamento Contas Extra-Orçamentária com a Tabelas do SIM");
    d.titulo = QStringLiteral("   Relacionamento de Conta Extra-Orçamentária");
    d.nomeGrade = QStringLiteral("wwDBGrid1");
    d.tabela = QStringLiteral("EXTRA");
    d.chave = {QStringLiteral("EXTRA")};
    d.editaveis = {QStringLiteral("BALCO_TCE")};
    d.colunas = {GridColumn(QStringLiteral("BALCO_TCE"), QStringLiteral("CÓDIGO SIM [F2]"), larguraColuna(20)),
                 GridColumn(QStringLiteral("BALCO"), QStringLiteral("BALCO"), larguraColuna(7)),
                 GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("NOME RECEITA"), larguraColuna(42)),
                 GridColumn(QStringLiteral("EXTRA"), QStringLiteral("FICHA"), larguraColuna(8)),
                 GridColumn(QStringLiteral("CODLO"), QStringLiteral("COD DESPESA"), larguraColuna(11)),
                 GridColumn(QStringLiteral("CODRE"), QStringLiteral("COD RECEITA"), larguraColuna(14))};
    d.legendaSalvar = QStringLiteral("&Salvar");
    d.dicaSalvar = QStringLiteral("Grava todas as configurações acima por definitivo.");
    d.dicaVoltar = QStringLiteral("Finaliza esta janela");
    d.mensagemSalvo = QStringLiteral("Informações Salvas Com Sucesso!");
    d.mensagemSemIcone = true;
    // One account can fill several rows of the grid, and reading them again after a save shows the
    // stored code in all of them.
    d.recarregaAposSalvar = true;
    return d;
}

// The WHERE clause tests columns of both joined tables, so an account lacking either kind of
// allocation is left out despite the LEFT JOINs. An account with 2 rows in DESDIS and 3 in RECDIS
// that pass the test appears 6 times.
TFrmRelacionaTabela::Tabela tabelaExtra()
{
    TFrmRelacionaTabela::Tabela t;
    t.lista = kListaExtraOrc;
    t.tituloDialogo = QStringLiteral("Relação de Conta Extra-Orçamentária do SIM");
    t.campoCodigo = QStringLiteral("BALCO_TCE");
    t.campoProduto = QStringLiteral("BALCO");
    t.campoDescricao = QStringLiteral("DESCRICAO");
    // One row per pair of allocations that use the account.
    t.sql = QStringLiteral("SELECT EXTRA.BALCO_TCE, EXTRA.EXTRA, EXTRA.EMPRESA, EXTRA.DESCRICAO, EXTRA.BALCO, "
                           "DESDIS.CODLO, RECDIS.CODRE FROM EXTRA "
                           "LEFT JOIN DESDIS ON DESDIS.FICHA_EXTRA = EXTRA.EXTRA AND DESDIS.EMPRESA = EXTRA.EMPRESA "
                           "LEFT JOIN RECDIS ON RECDIS.FICHA_EXTRA = EXTRA.EXTRA AND RECDIS.EMPRESA = EXTRA.EMPRESA "
                           "WHERE RECDIS.EXTRA = 'S' AND DESDIS.EXTRA = 'S'");
    t.condicaoNaoPreenchidos = QStringLiteral("(EXTRA.BALCO_TCE = '' OR EXTRA.BALCO_TCE IS NULL)");
    t.ordem = QStringLiteral("ORDER BY EXTRA.BALCO, EXTRA.EXTRA, DESDIS.FICHA, RECDIS.FICHA");
    t.larguraFixa = true;
    t.marcaAusente = true;
    t.dialogoComFundo = true;
    t.recarregaTabela = true;
    t.chave = &SoNumeros;
    return t;
}

TFrmRelacionamento::Definicao definicaoFonte()
{
    TFrmRelacionamento::Definicao d;
    d.legenda = QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIM");
    d.titulo = QStringLiteral("   Relacionamento de Fonte de Recurso");
    d.nomeGrade = QStringLiteral("wwDBGrid1");
    d.tabela = QStringLiteral("FONCODIGO");
    d.chave = {QStringLiteral("FONCODIGO")};
    d.editaveis = {QStringLiteral("FONCODIGOTCE")};
    d.colunas = {GridColumn(QStringLiteral("FONCODIGO"), QStringLiteral("CÓDIGO"), larguraColuna(9)),
                 GridColumn(QStringLiteral("FONCODIGOTCE"), QStringLiteral("CÓD. SIM [F2]"), larguraColuna(13)),
                 GridColumn(QStringLiteral("FONCODIGODESC"), QStringLiteral("DESCRIÇÃO"), larguraColuna(60))};
    d.mensagemSalvo = QStringLiteral("Alteração Salva Com Sucesso!");
    d.legendaMensagemSalvo = QStringLiteral("Atenção");
    return d;
}

// The options not set here keep their defaults: unknown codes are not painted yellow, the dialog
// runs through exec, and the table stays as FormShow read it. WHERE 1 = 1 selects every row and
// exists so that abreLinhas can append its AND.
TFrmRelacionaTabela::Tabela tabelaFonte()
{
    TFrmRelacionaTabela::Tabela t;
    t.lista = kListaFonteRecurso;
    t.tituloDialogo = QStringLiteral("Relação de Fontes de Recurso do SIM");
    t.campoCodigo = QStringLiteral("FONCODIGOTCE");
    t.campoProduto = QStringLiteral("FONCODIGO");
    t.campoDescricao = QStringLiteral("FONCODIGODESC");
    t.sql = QStringLiteral("SELECT FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE FROM FONCODIGO WHERE 1 = 1");
    t.condicaoNaoPreenchidos = QStringLiteral("(FONCODIGOTCE = '' OR FONCODIGOTCE IS NULL)");
    t.ordem = QStringLiteral("ORDER BY FONCODIGO");
    t.larguraFixa = false;
    t.chave = &TiraEspacos;
    return t;
}

} // namespace

// Both descriptions are built by free functions before the base constructor runs, so they can't
// depend on any member of the window.
TFrmRelacionaExtra::TFrmRelacionaExtra(QWidget *parent)
    : TFrmRelacionaTabela(definicaoExtra(), tabelaExtra(), parent)
{
    widgets::nameAfterClass(this);
    Grade->setToolTip(dicaGrade(QStringLiteral("a Conta Extra-Orçamentária")));
    resize(940, 560);
}

TFrmRelacionaFonteRecurso::TFrmRelacionaFonteRecurso(QWidget *parent)
    : TFrmRelacionaTabela(definicaoFonte(), tabelaFonte(), parent)
{
    widgets::nameAfterClass(this);
    Grade->setToolTip(dicaGrade(QStringLiteral("o Código da Fonte de Recurso")));
    resize(820, 540);
}

void TFrmRelacionaFonteRecurso::AjudaClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic2050.htm"));
}

} // namespace cadastros
