/*
 * Maintains the list of category patterns and their type letter in VARUR_FOLHA through one
 * dataset, cdsFOLHA, which also feeds the grid. Adding and deleting follow the same path: the
 * change is made in the dataset, aplica sends it to the table, and the list is then read again. If
 * the write is refused, the pending change is dropped instead, so dataset and table do not drift
 * apart. The input fields are cleared only after an insertion has gone through completely, and a
 * double click on a row loads it back into them.
 */
#include "folha.h"

#include "basedados.h"
#include "dataset.h"
#include "gravacao.h"
#include "mensagem.h"
#include "pesquisas.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TFrmFolha::kSemTipo = QStringLiteral("Selecione um Tipo de Folha de Pagamento!");
const QString TFrmFolha::kJaConsta = QString::fromUtf8("Item já Consta na Lista!");

namespace {

// The two columns read here are the same two that aplica names when it writes the changes back.
const QString kConsulta = QStringLiteral("SELECT CATEC, TIPO FROM VARUR_FOLHA ORDER BY CATEC");
const QString kTabela = QStringLiteral("VARUR_FOLHA");

void aviso(const QString &texto)
{
    Mensagem(texto, TipoMensagem::Atencao, widgets::Buttons::Ok, widgets::MessageButton::Ok);
}

} // namespace

TFrmFolha::TFrmFolha(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    const QString titulo = QString::fromUtf8("Identificação dos Tipos da Folha de Pagamento");
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cdsFOLHA = new ds::Dataset(this);
    cdsFOLHA->setObjectName(QStringLiteral("cdsFOLHA"));
    cdsFOLHA->setCommandText(kConsulta);

    QVBoxLayout *corpo = widgets::bannerLayout(this, titulo);

    auto *grupo = new QGroupBox(QStringLiteral(" Relacione os Campos e Clique em \"Adicionar Item\": "), this);
    widgets::FormLayout campos(grupo);
    // Digits in the shape d.d.dd.dd.dd; the points belong to the text and an
    // empty position shows "_".
    edCATEC = widgets::maskedEdit(QStringLiteral("0.0.00.00.00;_"), grupo);
    edCATEC->setObjectName(QStringLiteral("edCATEC"));
    btnEntidade = new QToolButton(grupo);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnEntidade->setToolTip(QString::fromUtf8("Pesquisar a Categoria Econômica"));
    campos.row(QString::fromUtf8("Categoria Econômica :"), {edCATEC, btnEntidade});
    cboTipo = widgets::sizedComboBox(24, 20, grupo);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    // The text is only what the user sees; the letter in the item data is what goes into TIPO and
    // what DBGrid1DblClick searches for.
    cboTipo->addItem(QStringLiteral("FOLHA DE PAGAMENTO"), QStringLiteral("F"));
    cboTipo->addItem(QString::fromUtf8("DIÁRIAS"), QStringLiteral("D"));
    // No type is preselected, so the user has to choose one; BitInsirirClick recognises the
    // missing choice by its empty item data.
    cboTipo->setCurrentIndex(-1);
    campos.row(QStringLiteral("Tipo de Folha de Pagamento:"), cboTipo);
    corpo->addWidget(grupo);

    auto *botoes = new widgets::ButtonBar(this);
    BitInsirir = widgets::makeButton(QStringLiteral("Adicionar Item"), QStringLiteral("BitInsirir"),
                                     style()->standardIcon(QStyle::SP_FileDialogNewFolder), botoes);
    BitExcluir = widgets::makeButton(QStringLiteral("&Excluir Item"), QStringLiteral("BitExcluir"),
                                     style()->standardIcon(QStyle::SP_TrashIcon), botoes);
    BitBtn1 = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BitBtn1"),
                                  style()->standardIcon(QStyle::SP_DialogCloseButton), botoes);
    botoes->row()->addWidget(BitInsirir);
    botoes->row()->addWidget(BitExcluir);
    botoes->row()->addStretch(1);
    botoes->row()->addWidget(BitBtn1);
    corpo->addWidget(botoes);

    corpo->addWidget(new widgets::SectionBand(QStringLiteral("Mantenha na Lista abaixo o Relacionamento:"), this));
    DBGrid1 = new widgets::TVELKDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(cdsFOLHA);
    DBGrid1->setColumns({{QStringLiteral("CATEC"), std::nullopt, 150}, {QStringLiteral("TIPO"), std::nullopt, 80}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(DBGrid1, 1);

    edCATEC->installEventFilter(this);
    connect(btnEntidade, &QToolButton::clicked, this, &TFrmFolha::btnEntidadeClick);
    connect(BitInsirir, &QPushButton::clicked, this, &TFrmFolha::BitInsirirClick);
    connect(BitExcluir, &QPushButton::clicked, this, &TFrmFolha::BitExcluirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmFolha::BitBtn1Click);
    connect(DBGrid1, &widgets::TVELKDBGrid::dblClick, this, &TFrmFolha::DBGrid1DblClick);
    resize(560, 520);
}

TFrmFolha::~TFrmFolha() = default;

void TFrmFolha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored. Only a show made by the program reloads the list.
    if (!event->spontaneous())
        FormShow();
}

bool TFrmFolha::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the category field moves on to the type. Returning true consumes the key; otherwise
    // the dialog could take it as a press of its default button.
    if (watched == edCATEC && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            cboTipo->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFolha::FormShow()
{
    reabre();
}

bool TFrmFolha::reabre()
{
    // The dataset is closed first so that Abre runs the query afresh and picks up rows changed by
    // others. A database error ends in a false return, after the user has been told.
    return executaProtegido(
        this,
        [this] {
            cdsFOLHA->close();
            dm->Abre(cdsFOLHA);
        },
        ErrosDoBanco::Traduzidos);
}

bool TFrmFolha::aplica()
{
    // After a refusal the pending insertion or deletion must be dropped, or it would stay in the
    // dataset and be sent again with the next change.
    if (!gravaAlteracoes(*cdsFOLHA, kTabela, {QStringLiteral("CATEC"), QStringLiteral("TIPO")})) {
        cdsFOLHA->cancelUpdates();
        return false;
    }
    return reabre();
}

QString TFrmFolha::padraoCategoria() const
{
    // text() would leave out the blank positions of the mask, and the pattern would lose its fixed
    // length. displayText() keeps them: typing 3, 1, 90 and 11 gives "3.1.90.11.__". Spaces are
    // turned into "_" too, so an empty position has one form only, which the duplicate check in
    // BitInsirirClick relies on.
    QString padrao = edCATEC->displayText();
    padrao.replace(u' ', u'_');
    return padrao;
}

void TFrmFolha::btnEntidadeClick()
{
    TFrmPesCATEC pesquisa(this);
    // The search can be accepted without a current record; the field then keeps its text. The
    // focus returns to it in either case.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.temRegistro())
        edCATEC->setText(pesquisa.texto(QStringLiteral("CATEC")));
    edCATEC->setFocus();
}

void TFrmFolha::BitInsirirClick()
{
    // With no item selected currentData() is an invalid QVariant, whose string is empty.
    const QString tipo = cboTipo->currentData().toString();
    if (tipo.isEmpty()) {
        aviso(kSemTipo);
        cboTipo->setFocus();
        return;
    }
    const QString padrao = padraoCategoria();
    // The list is read again first, so a pattern that another station
    // added meanwhile counts too.
    if (!reabre())
        return;
    // Only CATEC is compared, so a pattern already listed as "F" cannot be added as "D"; the old
    // row has to be deleted first.
    if (cdsFOLHA->lookup(QStringLiteral("CATEC"), {padrao}, QStringLiteral("CATEC")).isValid()) {
        aviso(kJaConsta);
        edCATEC->setFocus();
        return;
    }
    // Up to post() the new row exists only in the dataset; aplica takes it to the table. On
    // failure the method returns before the fields are cleared, so the user can correct and retry.
    cdsFOLHA->append();
    cdsFOLHA->field(QStringLiteral("CATEC")).setAsString(padrao);
    cdsFOLHA->field(QStringLiteral("TIPO")).setAsString(tipo);
    cdsFOLHA->post();
    if (!aplica())
        return;
    edCATEC->clear();
    cboTipo->setCurrentIndex(-1);
}

void TFrmFolha::BitExcluirClick()
{
    // Deletes the dataset's current record without asking for confirmation. The guard avoids a
    // deletion on a closed or empty list, and aplica runs in either case.
    if (cdsFOLHA->isActive() && !cdsFOLHA->isEmpty())
        cdsFOLHA->deleteRecord();
    aplica();
}

void TFrmFolha::DBGrid1DblClick()
{
    // A double click on an empty or closed list has no record to read from.
    if (!cdsFOLHA->isActive() || cdsFOLHA->isEmpty())
        return;
    QString categoria = cdsFOLHA->field(QStringLiteral("CATEC")).asString();
    categoria.replace(u'_', u' ');
    edCATEC->setText(categoria);
    // findData returns -1 for a letter that is not in the box, which leaves the type unselected.
    cboTipo->setCurrentIndex(cboTipo->findData(cdsFOLHA->field(QStringLiteral("TIPO")).asString()));
}

void TFrmFolha::BitBtn1Click()
{
    close();
}
