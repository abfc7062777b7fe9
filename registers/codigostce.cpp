/*
 * Runs the windows in which the court codes of powers, organs and units are typed. TFrmCodigosTce
 * does the work; its three subclasses supply a Definicao with the query, table, key, editable
 * fields and columns, then set their size. The constructor builds the window around one dataset
 * shown in a grid, and the first showEvent calls FormShow, which loads the rows and locks the
 * fields not listed as editable. OkClick takes in the cell still being typed, posts the row and
 * writes the changes, stopping at the first step that fails.
 */
#include "codigostce.h"

#include "ajuda.h"
#include "basedados.h"
#include "dataset.h"
#include "gravacao.h"
#include "messageservice.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cadastros {

using widgets::corWindows;
using widgets::GridColumn;

const QColor TFrmCodigosTce::kCorPar = QColor(corWindows(0xF7F9F9));
const QColor TFrmCodigosTce::kCorImpar = QColor(corWindows(0xC5DADA));
const QColor TFrmCodigosTce::kCorSelecao = QColor(corWindows(0x9CDEF7));
const QColor TFrmCodigosTce::kCorComCodigo = QColor(corWindows(0xC0DCC0));
const QColor TFrmCodigosTce::kCorSemCodigo = QColor(corWindows(0x8080FF));

namespace {

// The field whose cells corDaCelula() colours by whether they are filled in; each of the three
// windows has a column for it.
const QString kCampoCodigo = QStringLiteral("CODTCE");

} // namespace

TFrmCodigosTce::TFrmCodigosTce(const Definicao &definicao, QWidget *parent)
    : QDialog(parent)
    , m_def(definicao)
{
    setWindowTitle(m_def.legenda);
    setSizeGripEnabled(true);

    cdsCodigos = new ds::Dataset(this);
    cdsCodigos->setObjectName(QStringLiteral("cdsCodigos"));
    cdsCodigos->setInsertsAllowed(false);   // an attempt to add a row is ignored

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);
    LbTitulo = new widgets::TitleBand(m_def.titulo, this);
    principal->addWidget(LbTitulo);

    ZURDBGrid1 = new widgets::TVELKDBGrid(this);
    ZURDBGrid1->setObjectName(QStringLiteral("ZURDBGrid1"));
    ZURDBGrid1->setDataset(cdsCodigos);
    ZURDBGrid1->setColumns(m_def.colunas);
    // The grid as a whole accepts typing; which fields stay closed is decided one by one in
    // FormShow.
    ZURDBGrid1->setReadOnly(false);
    connect(ZURDBGrid1, &widgets::TVELKDBGrid::drawColumnCell, this, &TFrmCodigosTce::pintaCelula);
    principal->addWidget(ZURDBGrid1, 1);

    LbDica = widgets::makeLabel(m_def.dica, this);
    LbDica->setObjectName(QStringLiteral("LbDica"));
    LbDica->setStyleSheet(QStringLiteral("color: #7a1f1f; font-weight: bold;"));
    principal->addWidget(LbDica);

    auto *barra = new widgets::ButtonBar(this);
    principal->addWidget(barra);
    QHBoxLayout *rodape = barra->row();
    BtnAjuda = botaoAjuda(this);
    rodape->addWidget(BtnAjuda);
    rodape->addStretch(1);
    BtnOk = widgets::makeButton(QStringLiteral("&OK"), QStringLiteral("BtnOk"),
                                style()->standardIcon(QStyle::SP_DialogApplyButton), this);
    BtnVoltar = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BtnVoltar"),
                                    style()->standardIcon(QStyle::SP_DialogCloseButton), this);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnVoltar);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFrmCodigosTce::AjudaClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCodigosTce::OkClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmCodigosTce::~TFrmCodigosTce() = default;

// Qt sends a show event each time the window appears again, for instance after being minimised.
// Loading only on the first one keeps codes typed but not yet saved from being replaced by a fresh
// query. The flag is set before the load, so a show event arriving during it does not start
// another.
void TFrmCodigosTce::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// The fields are locked after the query has opened, since the loop goes by the fields it returned.
// If opening fails, the method ends there and OkClick finds the dataset inactive.
void TFrmCodigosTce::FormShow()
{
    cdsCodigos->close();
    cdsCodigos->setCommandText(m_def.sql);
    if (!executaProtegido(this, [this] { dm->Abre(cdsCodigos); }))
        return;
    for (int f = 0; f < cdsCodigos->fieldCount(); ++f) {
        const QString nome = cdsCodigos->fieldDef(f).name;
        // Locked unless listed, so a column added to a query is read-only until its definition
        // says otherwise. In TFSIMUOrcamentaria, CODTCE is open while PODERTCE, which belongs to
        // TABPODER, stays locked. Case is ignored in the comparison.
        cdsCodigos->setFieldReadOnly(nome, !m_def.editaveis.contains(nome, Qt::CaseInsensitive));
    }
    cdsCodigos->first();
}

void TFrmCodigosTce::confirmaEdicaoDaGrade()
{
    // A cell still being typed in goes to the dataset before the save.
    // The delegate's own signals, as when the editor loses the focus.
    QAbstractItemDelegate *delegado = ZURDBGrid1->itemDelegate();
    // A Qt item view makes its cell editors children of the viewport. Taking direct children only
    // keeps the inner widgets of a composite editor out of the list.
    const QList<QWidget *> editores =
        ZURDBGrid1->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editores) {
        // An editor already closed can remain as a hidden child until Qt deletes it; it must not
        // be committed a second time.
        if (editor->isVisible()) {
            // The order matters: commitData makes the view copy the editor's text to the model,
            // and closeEditor then discards the editor. Closing first would lose what was typed.
            QMetaObject::invokeMethod(delegado, "commitData", Q_ARG(QWidget *, editor));
            QMetaObject::invokeMethod(delegado, "closeEditor", Q_ARG(QWidget *, editor));
        }
    }
}

// Returns true only when the changes were written. The window stays open afterwards, so the user
// can go on with other codes.
bool TFrmCodigosTce::OkClick()
{
    if (!cdsCodigos->isActive())
        return false;
    confirmaEdicaoDaGrade();
    // The row being edited must be posted before the changes are written, or its last values would
    // not be among them.
    if (!postaRegistro(*cdsCodigos))
        return false;
    // The rows are found by their key and the old values of the changed
    // columns, so a code changed meanwhile by someone else is not overwritten.
    if (!gravaAlteracoes(*cdsCodigos, m_def.tabela, m_def.chave, ds::ApplyOptions::WhereChanged))
        return false;
    widgets::showMessage(QStringLiteral("Informação"), widgets::MessageIcon::Information,
                         QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

void TFrmCodigosTce::AjudaClick()
{
    AbreAjuda(m_def.topicoAjuda);
}

// The code column's colour is decided last and so wins over the focus colour: a focused CODTCE
// cell still shows whether it is filled in. Other editable fields, such as LEI_NUMERO, follow the
// stripes and the focus.
QColor TFrmCodigosTce::corDaCelula(int linha, int coluna, bool focada) const
{
    // Rows count from 0, so the first one (0 + 1 = 1) takes kCorImpar and the second kCorPar.
    QColor fundo = (linha + 1) % 2 == 0 ? kCorPar : kCorImpar;
    if (focada)
        fundo = kCorSelecao;
    const widgets::DatasetModel *modelo = ZURDBGrid1->dataSource();
    if (modelo->fieldName(coluna).compare(kCampoCodigo, Qt::CaseInsensitive) == 0) {
        // The displayed text is what counts, and a code made only of blanks is treated as missing.
        const QString codigo = modelo->index(linha, coluna).data(Qt::DisplayRole).toString();
        fundo = codigo.trimmed().isEmpty() ? kCorSemCodigo : kCorComCodigo;
    }
    return fundo;
}

// Draws background and text itself, so the colour from corDaCelula() covers the whole cell. The
// painter is saved and restored because the grid goes on using it, and the black pen and the font
// must not carry over to what it draws next.
void TFrmCodigosTce::pintaCelula(QPainter *painter, const QRect &retangulo, int linha, int coluna, bool focada)
{
    const QModelIndex indice = ZURDBGrid1->model()->index(linha, coluna);
    painter->save();
    painter->fillRect(retangulo, corDaCelula(linha, coluna, focada));
    painter->setPen(Qt::black);
    painter->setFont(ZURDBGrid1->font());
    const auto alinhamento = Qt::Alignment(indice.data(Qt::TextAlignmentRole).toInt());
    // The text keeps 2 pixels from each side, and single-line drawing turns a line break inside a
    // name into a space.
    painter->drawText(retangulo.adjusted(2, 0, -2, 0), int(alinhamento | Qt::TextSingleLine),
                      indice.data(Qt::DisplayRole).toString());
    painter->restore();
}

// ---------------------------------------------------------------------------
// The three windows

TFSIMPoder::TFSIMPoder(QWidget *parent)
    : TFrmCodigosTce(
          {QStringLiteral("Códigos para Orgãos - Arquivo \"OR.BAS - 103\""),
           QStringLiteral("  ORGÃOS"),
           QStringLiteral("[Unidade Orçamentária - SIM] >  Preencha a Coluna \"OR TCM\""),
           QStringLiteral("SELECT DISTINCT P.PODER, P.CODTCE, P.NOME FROM TABPODER P "
                          "JOIN DESDIS D ON D.PODER = P.PODER WHERE D.EXTRA = 'N' ORDER BY P.PODER"),
           QStringLiteral("TABPODER"),
           {QStringLiteral("PODER")},
           {QStringLiteral("CODTCE")},
           {GridColumn(QStringLiteral("PODER"), QStringLiteral("OR"), 60),
            GridColumn(QStringLiteral("CODTCE"), QStringLiteral("OR  TCM"), 90),
            GridColumn(QStringLiteral("NOME"), std::nullopt, 420)},
           QStringLiteral("::/IDH_Topic2010.htm")},
          parent)
{
    // DISTINCT is needed because the join with DESDIS repeats a power for each of its matching
    // rows; a power with no row there marked EXTRA = 'N' is not listed. The columns take 60 + 90 +
    // 420 = 570 of the 680 pixels.
    widgets::nameAfterClass(this);
    resize(680, 460);
}

TFSIMUOrcamentaria::TFSIMUOrcamentaria(QWidget *parent)
    : TFrmCodigosTce(
          {QStringLiteral("Relacionamento de Códigos para Unidades Orçamentárias - Arquivo \"UO.BAS - 104\""),
           QStringLiteral("  UNIDADES ORÇAMENTÁRIAS"),
           QStringLiteral("[Unidade Orçamentária - SIM] >  Preencha a Coluna \"UO TCM\" "),
           QStringLiteral("SELECT DISTINCT O.PODER, O.ORGAO, P.CODTCE AS PODERTCE, O.CODTCE, O.NOME FROM TABORGAO O "
                          "JOIN TABPODER P ON P.PODER = O.PODER "
                          "JOIN DESDIS D ON D.PODER = O.PODER AND D.ORGAO = O.ORGAO "
                          "WHERE D.EXTRA = 'N' ORDER BY O.PODER, O.ORGAO"),
           QStringLiteral("TABORGAO"),
           {QStringLiteral("PODER"), QStringLiteral("ORGAO")},
           {QStringLiteral("CODTCE")},
           {GridColumn(QStringLiteral("PODERTCE"), QStringLiteral("OR"), 50),
            GridColumn(QStringLiteral("ORGAO"), QStringLiteral("UO"), 50),
            GridColumn(QStringLiteral("CODTCE"), QStringLiteral("UO  TCM"), 90),
            GridColumn(QStringLiteral("NOME"), std::nullopt, 420)},
           QStringLiteral("::/IDH_Topic2010.htm")},
          parent)
{
    // PODER is selected though no column shows it: with ORGAO it forms the key by which a changed
    // row is found in TABORGAO. The power's own code is renamed PODERTCE to keep it apart from the
    // organ's CODTCE, the one being edited.
    widgets::nameAfterClass(this);
    resize(720, 460);
}

TFSIMUnidade::TFSIMUnidade(QWidget *parent)
    : TFrmCodigosTce(
          {QStringLiteral("Relacionamento de Códigos para Unidades Gestoras - Arquivo \"UG.BAS - 108\""),
           QStringLiteral("  UNIDADES GESTORAS"),
           QStringLiteral("[Unidade Gestora - SIM] >  Preencha a Coluna \"UG TCM\""),
           QStringLiteral("SELECT DISTINCT U.PODER, U.ORGAO, U.UNIDADE, U.NOME, U.CODTCE, P.CODTCE AS PODERTCE, "
                          "O.CODTCE AS ORGAOTCE, U.LEI_NUMERO, U.DT_LEI FROM TABUNIDADE U "
                          "JOIN TABPODER P ON P.PODER = U.PODER "
                          "JOIN TABORGAO O ON O.PODER = U.PODER AND O.ORGAO = U.ORGAO "
                          "JOIN DESDIS D ON D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE "
                          "WHERE D.EXTRA = 'N' ORDER BY U.PODER, U.ORGAO, U.UNIDADE"),
           QStringLiteral("TABUNIDADE"),
           {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")},
           {QStringLiteral("CODTCE"), QStringLiteral("LEI_NUMERO"), QStringLiteral("DT_LEI")},
           {GridColumn(QStringLiteral("PODERTCE"), QStringLiteral("OR"), 44),
            GridColumn(QStringLiteral("ORGAOTCE"), QStringLiteral("UO"), 44),
            GridColumn(QStringLiteral("UNIDADE"), QStringLiteral("UG"), 44),
            GridColumn(QStringLiteral("CODTCE"), QStringLiteral("UG TCM"), 70, Qt::AlignHCenter, Qt::AlignHCenter),
            GridColumn(QStringLiteral("NOME"), std::nullopt, 360),
            GridColumn(QStringLiteral("LEI_NUMERO"), QStringLiteral(" Nº LEI"), 70),
            GridColumn(QStringLiteral("DT_LEI"), QStringLiteral(" DATA LEI"), 90)},
           QStringLiteral("::/IDH_Topic2020.htm")},
          parent)
{
    // Besides the code, the number and date of the law can be edited here, and the same OK saves
    // all three to TABUNIDADE. The codes of the power and the organ are shown only for reference,
    // under names of their own, so that CODTCE means the unit's code alone.
    widgets::nameAfterClass(this);
    resize(860, 480);
}

} // namespace cadastros
