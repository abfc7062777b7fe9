/*
 * Lets the user give each bank account in DESCON the two codes of its budget unit, on top of the
 * grid that TFrmRelacionamento provides. definicaoContas() describes the table, key, editable
 * fields and columns to the base class. FormShow loads the rows, fits the entity column and then
 * widens the window, in that order, since the second step measures the result of the first. Later
 * resizes of the grid's viewport reach eventFilter, which fits the column again.
 */
#include "ccorrente.h"

#include "ajuda.h"
#include "fundo.h"
#include "pesquisas.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>

namespace cadastros {

using widgets::corWindows;
using widgets::GridColumn;

const QColor TFRMCCorrente::kCorSelecao = QColor(corWindows(0x9CDEF7));
const QColor TFRMCCorrente::kCorComCodigo = QColor(corWindows(0xC0DCC0));

namespace {

const QString kPoder = QStringLiteral("PODER_TCE");
const QString kOrgao = QStringLiteral("ORGAO_TCE");
const QString kEntidade = QStringLiteral("NOME");
// Least width of the entity column: the column list starts from it and ajustaColunaEntidade()
// never goes below it.
constexpr int kLarguraEntidade = 240;

// The entity column has to stay last in the list, because ajustaColunaEntidade() finds the column
// by position but its field by name.
TFrmRelacionamento::Definicao definicaoContas()
{
    TFrmRelacionamento::Definicao d;
    d.legenda = QStringLiteral("(VELK - SIM)");
    d.titulo = QStringLiteral("  Relacionamento das Contas Bancárias com Unidades Orçamentárias para o S I M");
    d.dica = QStringLiteral("[Código do TCE] > Preencher com:\rCódigo da Unidade Orçamentária Correspondente\r"
                            "\"F2\" para Selecionar");
    d.tabela = QStringLiteral("DESCON");
    d.chave = {QStringLiteral("CONTA")};
    d.modo = ds::ApplyOptions::WhereChanged;
    d.editaveis = {kPoder, kOrgao};
    d.colunas = {GridColumn(kPoder, QStringLiteral("OR"), 40),
                 GridColumn(kOrgao, QStringLiteral("UO"), 44),
                 GridColumn(QStringLiteral("BANCO"), std::nullopt, 56),
                 GridColumn(QStringLiteral("AGENCIA"), std::nullopt, 70),
                 GridColumn(QStringLiteral("CONTA"), std::nullopt, 80),
                 GridColumn(QStringLiteral("DTLAN"), std::nullopt, 84),
                 GridColumn(QStringLiteral("SALDOINICIAL"), std::nullopt, 100),
                 GridColumn(QStringLiteral("BALCO"), std::nullopt, 64),
                 GridColumn(QStringLiteral("DESCRICAO"), std::nullopt, 120),
                 GridColumn(QStringLiteral("EMPRESA"), QStringLiteral("EMP"), 44),
                 GridColumn(kEntidade, QStringLiteral("ENTIDADE"), kLarguraEntidade)};
    d.mensagemSalvo = QStringLiteral("Alteração Salva Com Sucesso!");
    d.legendaMensagemSalvo = QStringLiteral("Atenção");
    return d;
}

} // namespace

TFRMCCorrente::TFRMCCorrente(QWidget *parent)
    : TFrmRelacionamento(definicaoContas(), parent)
{
    widgets::nameAfterClass(this);
    resize(1000, 560);
}

// The join is an inner one, so an account whose EMPRESA has no row in TABEMPRESA is not listed.
// When the load fails, neither formats nor widths are touched.
void TFRMCCorrente::FormShow()
{
    if (!abreDados(QStringLiteral(
            "SELECT C.PODER_TCE, C.ORGAO_TCE, C.BANCO, C.AGENCIA, C.CONTA, C.DTLAN, C.SALDOINICIAL, C.TIPO, "
            "C.BALCO, C.RECUR AS DESCRICAO, C.EMPRESA, E.NOME FROM DESCON C "
            "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA")))
        return;
    cdsDados->setDisplayFormat(QStringLiteral("DTLAN"), QStringLiteral("dd/mm/yyyy"));
    cdsDados->setDisplayFormat(QStringLiteral("SALDOINICIAL"), QStringLiteral("###,###,##0.00"));
    ajustaColunaEntidade();
    mostraColunasInteiras();
}

void TFRMCCorrente::mostraColunasInteiras()
{
    // What the columns need beyond the visible width: columns of 1100 pixels in a viewport of 980
    // lack 120, so a window of 1000 grows to 1120 if the screen allows it.
    const int falta = Grade->horizontalHeader()->length() - Grade->viewport()->width();
    if (falta <= 0 || !screen())
        return;
    // Room is left for the window's frame.
    const QRect area = screen()->availableGeometry();
    const int largura = std::min(width() + falta, area.width() - 40);
    // On a small screen the limit can lie below the present width; the window then keeps its size
    // instead of shrinking.
    if (largura <= width())
        return;
    // Half of the growth goes to the left, but not past the screen's left edge. The y comes from
    // geometry(), which like setGeometry() leaves the frame out, so the window does not climb by
    // the height of its title bar.
    const int x = std::max(area.left(), pos().x() - (largura - width()) / 2);
    setGeometry(QRect(QPoint(x, geometry().y()), QSize(largura, height())));
}

void TFRMCCorrente::ajustaColunaEntidade()
{
    const int coluna = Grade->dataSource()->columnCount() - 1;
    const int campo = cdsDados->fieldIndex(kEntidade);
    if (coluna < 0 || campo < 0 || !cdsDados->isActive())
        return;
    const QFontMetrics medida(Grade->font());
    // The cell's text is drawn 2 pixels in from each side; a little more
    // keeps the last letter off the cell's edge.
    int largura = kLarguraEntidade;
    // Every row is measured, not just the visible ones, so scrolling never meets a name longer
    // than the column.
    for (int linha = 0; linha < cdsDados->recordCount(); ++linha)
        largura = std::max(largura, medida.horizontalAdvance(cdsDados->displayText(linha, campo)) + 10);
    int outras = 0;
    for (int c = 0; c < coluna; ++c)
        outras += Grade->columnWidth(c);
    // With the other columns at their starting widths (702 in all) and a viewport of 960, 258
    // pixels are left: a longest name of 200 gets 258, one of 310 gets 310 and the grid scrolls.
    Grade->setColumnWidth(coluna, std::max(largura, Grade->viewport()->width() - outras));
}

bool TFRMCCorrente::eventFilter(QObject *objeto, QEvent *evento)
{
    // The resize is only watched, not consumed: the answer returned is the base class's.
    const bool tratado = TFrmRelacionamento::eventFilter(objeto, evento);
    if (objeto == Grade->viewport() && evento->type() == QEvent::Resize)
        ajustaColunaEntidade();
    return tratado;
}

// The organ is written only if writing the power returned true, so a refused power does not leave
// a new organ beside the old power.
void TFRMCCorrente::EscolheCodigo()
{
    TFrmPesquisaUnidade pesquisa;
    if (MostraFormFundo(&pesquisa) != QDialog::Accepted || !pesquisa.temRegistro())
        return;
    if (!cdsDados->isActive() || cdsDados->isEmpty())
        return;
    // Both fit their columns (the unit's own codes are as wide).
    if (gravaCodigoEscolhido(kPoder, pesquisa.texto(QStringLiteral("PODER"))))
        gravaCodigoEscolhido(kOrgao, pesquisa.texto(QStringLiteral("ORGAO")));
}

void TFRMCCorrente::AjudaClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic2050.htm"));
}

// The rules run from weakest to strongest: stripe, focus, code state. The two code cells therefore
// keep their state colour even when focused, and one blank code marks both of them.
QColor TFRMCCorrente::corDaCelula(int linha, int coluna, bool focada) const
{
    QColor fundo = (linha + 1) % 2 == 0 ? kCorPar : kCorImpar;
    if (focada)
        fundo = kCorSelecao;
    const QString campo = Grade->dataSource()->fieldName(coluna);
    if (campo == kPoder || campo == kOrgao) {
        const bool preenchidos =
            !texto(linha, kPoder).trimmed().isEmpty() && !texto(linha, kOrgao).trimmed().isEmpty();
        fundo = preenchidos ? kCorComCodigo : kCorSemCodigo;
    }
    return fundo;
}

} // namespace cadastros
