/*
 * Loads the client record's revenue unit, lets the user change it and writes it back to CADCLI.
 * cdsReceita holds the data, and m_ligacao ties the code field and the name label to it, so a
 * value set in the dataset reaches the screen. FormShow runs the query, AlterarClick starts an
 * edit, PesquisaClick fills both fields from a search, and OkClick or CancelarClick ends the edit.
 * m_editando is the state they share: AlterarClick, PesquisaClick, OkClick and the Escape key test
 * it before acting, and it changes together with the locking of the controls.
 */
#include "unidadereceita.h"

#include "basedados.h"
#include "dataset.h"
#include "edicao.h"
#include "ajuda.h"
#include "campos.h"
#include "edicao.h"
#include "trataerros.h"
#include "windowkit.h"
#include "gravacao.h"
#include "ligacaodados.h"
#include "messageservice.h"
#include "pesquisas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cadastros {

namespace {

const QString kCodigo = QStringLiteral("TCECE_REC");
const QString kNome = QStringLiteral("NOME");

} // namespace

// CustomizeWindowHint turns off the default title bar buttons, so only the title is asked for and
// leaving goes through "&Voltar" or Escape.
TFrmUnidadeReceita::TFrmUnidadeReceita(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QStringLiteral("Unidade Orçamentária para Receitas"));

    cdsReceita = new ds::Dataset(this);
    cdsReceita->setObjectName(QStringLiteral("cdsReceita"));
    // The window changes the client record that is already there; it must not add a second one.
    cdsReceita->setInsertsAllowed(false);
    // Created before any field widget, because campoTexto and liga below both need it.
    m_ligacao = new LigacaoDados(cdsReceita, this);

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);
    const QStyle *s = style();

    auto *barraAcoes = new widgets::ButtonBar(this);
    principal->addWidget(barraAcoes);
    QHBoxLayout *acoes = barraAcoes->row();
    BtnAlterar = widgets::makeButton(QStringLiteral("&Alterar"), QStringLiteral("BtnAlterar"),
                       s->standardIcon(QStyle::SP_FileDialogDetailedView), this);
    acoes->addWidget(BtnAlterar);
    acoes->addStretch(1);

    principal->addWidget(new widgets::TitleBand(QStringLiteral("Configuração para Receitas"), this));

    auto *quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("quadroReceita"));
    quadro->setFrameShape(QFrame::StyledPanel);
    auto *grade = new QGridLayout(quadro);
    grade->setContentsMargins(14, 12, 14, 12);
    grade->setVerticalSpacing(10);
    auto *instrucao = widgets::makeLabel(QStringLiteral("Selecione a Unidade Orçamentária que Receberá os Lançamentos de Receita"),
                             quadro);
    QFont negrito = instrucao->font();
    negrito.setBold(true);
    instrucao->setFont(negrito);
    grade->addWidget(instrucao, 0, 0, 1, 2);
    DBEdCodigo = campoTexto(*m_ligacao, kCodigo, 10, 12);
    BtnPesquisa = widgets::makeButton(QString(), QStringLiteral("BtnPesquisa"), s->standardIcon(QStyle::SP_FileDialogContentsView),
                        quadro);
    BtnPesquisa->setMinimumWidth(0);
    BtnPesquisa->setToolTip(QStringLiteral("Pesquisar Unidades Orçamentárias"));
    // The search, "&Ok" and "&Cancelar" carry this tag: they belong to an edit in progress, unlike
    // "&Alterar" and "&Voltar", which have no tag.
    edicao::defineTag(BtnPesquisa, edicao::kTagInverte);
    auto *lbCodigo = widgets::makeLabel(QStringLiteral("Unidade Orçamentária TCM:"), quadro);
    lbCodigo->setBuddy(DBEdCodigo);
    grade->addWidget(lbCodigo, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(DBEdCodigo);
    linhaCodigo->addWidget(BtnPesquisa);
    linhaCodigo->addStretch(1);
    grade->addLayout(linhaCodigo, 1, 1);
    DBTxNome = new QLabel(quadro);
    DBTxNome->setObjectName(QStringLiteral("DBTxNome"));
    DBTxNome->setStyleSheet(QStringLiteral("QLabel#DBTxNome { color: #00504f; font-weight: bold; }"));
    // The name is only displayed. It follows the dataset, so mostraUnidade updates this label by
    // setting NOME.
    m_ligacao->liga(DBTxNome, kNome);
    grade->addWidget(DBTxNome, 2, 1);
    grade->setColumnStretch(1, 1);
    // The empty row 3 takes the spare height and keeps the code and the name together at the top
    // of the frame.
    grade->setRowStretch(3, 1);
    principal->addWidget(quadro, 1);

    auto *barraRodape = new widgets::ButtonBar(this);
    principal->addWidget(barraRodape);
    QHBoxLayout *rodape = barraRodape->row();
    BtnAjuda = botaoAjuda(this);   // the help of this window opens nothing
    rodape->addWidget(BtnAjuda);
    rodape->addStretch(1);
    BtnOk = widgets::makeButton(QStringLiteral("&Ok"), QStringLiteral("BtnOk"), s->standardIcon(QStyle::SP_DialogApplyButton), this);
    edicao::defineTag(BtnOk, edicao::kTagInverte);
    BtnCancelar = widgets::makeButton(QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"),
                        s->standardIcon(QStyle::SP_DialogCancelButton), this);
    edicao::defineTag(BtnCancelar, edicao::kTagInverte);
    BtnVoltar = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BtnVoltar"),
                      s->standardIcon(QStyle::SP_DialogCloseButton), this);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancelar);
    rodape->addSpacing(12);
    rodape->addWidget(BtnVoltar);

    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmUnidadeReceita::AlterarClick);
    connect(BtnPesquisa, &QPushButton::clicked, this, &TFrmUnidadeReceita::PesquisaClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmUnidadeReceita::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmUnidadeReceita::CancelarClick);
    // Goes straight to reject, which saves nothing; hiding the dialog then runs hideEvent, which
    // closes the dataset.
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);

    resize(640, 300);
}

TFrmUnidadeReceita::~TFrmUnidadeReceita() = default;

void TFrmUnidadeReceita::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmUnidadeReceita::hideEvent(QHideEvent *event)
{
    cdsReceita->close();
    QDialog::hideEvent(event);
}

void TFrmUnidadeReceita::keyPressEvent(QKeyEvent *event)
{
    // Escape drops an edit in progress, as "&Cancelar" does; in browse mode
    // it closes the window, as "&Voltar" does.
    if (event->key() == Qt::Key_Escape && m_editando) {
        // Returning here keeps the key from QDialog, whose own handling of Escape rejects the
        // dialog and would close the window in the middle of the edit.
        CancelarClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmUnidadeReceita::FormShow()
{
    // Closed first so that the command text is not changed under an open result and the query can
    // be run again.
    cdsReceita->close();
    // The stored code is split to find the name: "01005" looks for PODER "01" and ORGAO "005". The
    // LEFT JOIN keeps the client row when the code is null or matches no unit; NOME is then null
    // and the code can still be edited. CGC is selected because OkClick uses it as the key of the
    // update.
    cdsReceita->setCommandText(QStringLiteral(
        "SELECT DISTINCT C.CGC, C.CLNT1, C.TCECE_REC, O.NOME FROM CADCLI C "
        "LEFT JOIN TABORGAO O ON O.PODER = SUBSTRING(C.TCECE_REC FROM 1 FOR 2) "
        "AND O.ORGAO = SUBSTRING(C.TCECE_REC FROM 3 FOR 3) ORDER BY O.NOME"));
    if (executaProtegido(this, [this] { dm->Abre(cdsReceita); }))
        cdsReceita->first();
    // Runs whether or not the query worked, so the window starts locked even after a failed load.
    entraEmConsulta();
}

void TFrmUnidadeReceita::entraEmConsulta()
{
    // The flag and the locking of the controls change together here, as they do in the other
    // direction in AlterarClick; changing one alone would leave controls that disagree with the
    // handlers' tests.
    m_editando = false;
    BloqueiaEdicao(this);
}

void TFrmUnidadeReceita::AlterarClick()
{
    // An edit needs a loaded row. With inserts off, an empty result offers nothing to change, and
    // a second call during an edit is ignored.
    if (m_editando || !cdsReceita->isActive() || cdsReceita->isEmpty())
        return;
    m_editando = true;
    LiberaEdicao(this);
    cdsReceita->edit();
    DBEdCodigo->setFocus();
}

void TFrmUnidadeReceita::mostraUnidade(const QVariant &codigo, const QVariant &nome)
{
    // Values are set only in a row open for editing, so OkClick must reopen the row after a
    // refused save. Null for both arguments clears the choice.
    if (cdsReceita->state() != ds::Dataset::Edit)
        return;
    cdsReceita->field(kNome).setValue(nome);
    cdsReceita->field(kCodigo).setValue(codigo);
}

void TFrmUnidadeReceita::PesquisaClick()
{
    if (!m_editando)
        return;
    TFrmPesquisaUnidadeOrcamentaria pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        // The two parts are joined without a separator, since the query in FormShow takes them
        // apart by position: "01" and "005" give "01005".
        const QString codigo =
            pesquisa.texto(QStringLiteral("PODERTCE")) + pesquisa.texto(QStringLiteral("CODTCE"));
        // The limit comes from the dataset's field definition, not from a constant, so it follows
        // the column. With a size of 10, a code of 11 characters is refused and the previous
        // choice stays; a size of zero skips the check.
        const int largura = cdsReceita->fieldDef(cdsReceita->fieldIndex(kCodigo)).size;
        if (largura > 0 && codigo.size() > largura) {
            // Stored, it would lose its last characters: the court's UO
            // would be another unit's.
            widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                                 QStringLiteral("O Código da Unidade Orçamentária \"%1\" tem %2 caracteres e "
                                                "cabem no máximo %3.\rA escolha não foi utilizada. Verifique os "
                                                "códigos TCM do Orgão e da Unidade Orçamentária!")
                                     .arg(codigo)
                                     .arg(codigo.size())
                                     .arg(largura));
        } else {
            // An empty code is stored as null, the same value that a cancelled search leaves.
            mostraUnidade(codigo.isEmpty() ? QVariant() : QVariant(codigo),
                          pesquisa.valor(QStringLiteral("NOME")));
        }
    } else {
        mostraUnidade(QVariant(), QVariant());
    }
    DBEdCodigo->setFocus();
}

bool TFrmUnidadeReceita::OkClick()
{
    if (!m_editando || !cdsReceita->isActive())
        return false;
    // The row must be posted before gravaAlteracoes can write it. When posting fails, the window
    // stays in edit mode and nothing has been sent to CADCLI.
    if (!postaRegistro(*cdsReceita))
        return false;
    if (!gravaAlteracoes(*cdsReceita, QStringLiteral("CADCLI"), {QStringLiteral("CGC")})) {
        // Nothing was committed: the record goes back to edit state with
        // what the user chose.
        if (!cdsReceita->isEmpty())
            cdsReceita->edit();
        return false;
    }
    // Reached only after the save succeeded; the failing paths above return with the controls
    // still unlocked.
    entraEmConsulta();
    return true;
}

void TFrmUnidadeReceita::CancelarClick()
{
    if (cdsReceita->isActive()) {
        // Two steps: cancel drops what is being edited in the current row, and cancelUpdates drops
        // changes already posted to the dataset but not saved, as can remain after a refused
        // "&Ok".
        cdsReceita->cancel();
        cdsReceita->cancelUpdates();
    }
    entraEmConsulta();
}

} // namespace cadastros
