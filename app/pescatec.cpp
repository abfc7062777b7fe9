#include "pesquisas.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "windowkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kSelecao = QStringLiteral("SELECT CATEC, NOME FROM TABCATEC");

} // namespace

TFrmPesCATEC::TFrmPesCATEC(QWidget *parent)
    : TFrmPesquisa(QStringLiteral("FrmPesCATEC"),
                   QString::fromUtf8("Pesquisa Categoria Econômica"),
                   {ds::FieldDef::text(QStringLiteral("CATEC"), 12),
                    ds::FieldDef::text(QStringLiteral("NOME"), 60).setRequired()},
                   parent)
{
    widgets::nameAfterClass(this);
    cdsCATEC = resultado();
    cdsCATEC->setObjectName(QStringLiteral("cdsCATEC"));

    auto *linha = new QHBoxLayout;
    linha->setSpacing(6);
    auto *lblCodigo = new QLabel(QString::fromUtf8("Código:"), this);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Digits only, the dots are part of the text, blank positions show "_".
    edCodigo->setInputMask(QStringLiteral("9.9.99.99.99;_"));
    edCodigo->setFixedWidth(edCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0.0.00.00.00")) + 24);
    lblCodigo->setBuddy(edCodigo);
    auto *lblNome = new QLabel(QStringLiteral("Nome:"), this);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(60);
    lblNome->setBuddy(edNome);
    BtnPesquisar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    BtnPesquisar->setAutoDefault(false);
    linha->addWidget(lblCodigo);
    linha->addWidget(edCodigo);
    linha->addSpacing(8);
    linha->addWidget(lblNome);
    linha->addWidget(edNome, 1);
    linha->addWidget(BtnPesquisar);
    areaFiltros()->addLayout(linha);

    criaGradePesquisa({{QStringLiteral("CATEC"), std::nullopt, 115}, {QStringLiteral("NOME"), std::nullopt, 378}});
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmPesCATEC::pesquisar);
    pesquisaComEnter({edCodigo, edNome});
    resize(600, 440);
}

void TFrmPesCATEC::FormShow()
{
    consulta(kSelecao + QStringLiteral(" ORDER BY CATEC"));
}

QString TFrmPesCATEC::padraoCodigo() const
{
    // The displayed text holds every position of the mask, a blank one as
    // "_", which LIKE takes for any one character.
    return edCodigo->displayText() + u'%';
}

void TFrmPesCATEC::pesquisar()
{
    // A parameter beside a column takes the column's width, which the
    // pattern with its "%" can exceed: the patterns get a width of their own.
    QString sql = kSelecao + QStringLiteral(" WHERE CATEC LIKE CAST(:CODIGO AS VARCHAR(100))");
    QVariantMap parametros{{QStringLiteral("CODIGO"), padraoCodigo()}};
    if (!edNome->text().isEmpty()) {
        sql += QStringLiteral(" AND NOME LIKE CAST(:NOME AS VARCHAR(100))");
        parametros.insert(QStringLiteral("NOME"), QString(u'%' + edNome->text() + u'%'));
    }
    consulta(sql + QStringLiteral(" ORDER BY CATEC"), parametros);
}
