/*
 * Lets the user find liquidations by commitment number, name and date range. The constructor
 * builds the filter fields and a grid over the dataset that the base class supplies. Showing the
 * window runs the plain query; pesquisar() starts again from that query, adds one condition for
 * each filter that is filled in, and hands the text to consulta() with the typed values as named
 * parameters. The column names in the query, the field definitions and the grid must agree.
 */
#include "pesquisas.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "mensagem.h"
#include "messageservice.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The liquidations of daily allowances: element of expense "14" itself.
const QString kConsulta = QStringLiteral(
    "SELECT S.NEMPG, V.DATAE, V.PKEMP, V.NUMSUB, S.VADEM, D.NOME, D.INSMF"
    " FROM VIEWLIQ V"
    " JOIN DESPES S ON S.PKEMP = V.PKEMP"
    " JOIN DESFOR D ON S.CODIF = D.CODIF"
    " WHERE S.ELEMENTO LIKE '14'");

// The value of an empty date field, shown as "00/00/0000".
const QDate kDataVazia(1899, 12, 30);

// The characters up to the space taken off both ends.
QString semBrancos(const QString &texto)
{
    // The text kept is the half-open range from inicio to fim. For " 12 " inicio stops at 1 and
    // fim at 3, so mid(1, 2) gives "12"; for a text of blanks inicio runs up to fim and the result
    // is empty.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Turns the calendar of an empty date field to the current month when it
// opens (the page only: the field stays empty until a day is picked).
class AbreNoMesAtual : public QObject
{
public:
    // The calendar is the parent, so the filter is destroyed together with the object it watches.
    AbreNoMesAtual(QDateEdit *campo, QCalendarWidget *calendario)
        : QObject(calendario)
        , m_campo(campo)
        , m_calendario(calendario)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A field that holds a date is left alone, and its calendar opens at that date's month.
        if (event->type() == QEvent::Show && m_campo->date() == kDataVazia) {
            const QDate hoje = QDate::currentDate();
            m_calendario->setCurrentPage(hoje.year(), hoje.month());
        }
        // The event is observed, not consumed: the calendar still receives it and shows itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit *m_campo;
    QCalendarWidget *m_calendario;
};

QDateEdit *campoData(const QString &nome, QWidget *pai)
{
    auto *campo = new QDateEdit(pai);
    campo->setObjectName(nome);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Must come before calendarWidget() below, which gives no calendar while the popup is off.
    campo->setCalendarPopup(true);
    // QDateEdit shows the special text just when the date equals the minimum, so the empty date
    // has to be the minimum as well as the initial value.
    campo->setMinimumDate(kDataVazia);
    campo->setSpecialValueText(QStringLiteral("00/00/0000"));
    campo->setDate(kDataVazia);
    // An empty field opens its calendar at today's month, not at the
    // empty date's.
    auto *calendario = campo->calendarWidget();
    calendario->installEventFilter(new AbreNoMesAtual(campo, calendario));
    return campo;
}

} // namespace

// These seven fields carry the names of the seven columns that kConsulta selects, and the grid
// below refers to them by the same names. Renaming one means changing all three places.
TFrmPesquisaLiquidacao::TFrmPesquisaLiquidacao(QWidget *parent)
    : TFrmPesquisa(QStringLiteral("Pesquisa"),
                   QString::fromUtf8("Pesquisa de Liquidações"),
                   {ds::FieldDef::integer(QStringLiteral("NEMPG")).setRequired(),
                    ds::FieldDef::integer(QStringLiteral("PKEMP")).setRequired(),
                    ds::FieldDef::integer(QStringLiteral("NUMSUB")).setRequired(),
                    ds::FieldDef::floating(QStringLiteral("VADEM")).setFormat(QStringLiteral("###,##0.00")),
                    ds::FieldDef::text(QStringLiteral("NOME"), 50),
                    ds::FieldDef::text(QStringLiteral("INSMF"), 18),
                    ds::FieldDef::dateTime(QStringLiteral("DATAE")).setFormat(QStringLiteral("dd/mm/yyyy"))},
                   parent)
{
    widgets::nameAfterClass(this);
    // Another name for the base class's result dataset, not a second one; the grid and pesquisar()
    // work on it through this pointer.
    cdsLocLiq = resultado();
    cdsLocLiq->setObjectName(QStringLiteral("cdsLocLiq"));

    auto *filtros = new QGridLayout;
    filtros->setHorizontalSpacing(6);
    filtros->setVerticalSpacing(6);
    edEmpenho = new QLineEdit(this);
    edEmpenho->setObjectName(QStringLiteral("edEmpenho"));
    edEmpenho->setMaxLength(10);
    // Room for twelve digits and 12 pixels more, a little over the ten characters that the field
    // accepts.
    edEmpenho->setFixedWidth(edEmpenho->fontMetrics().horizontalAdvance(u'0') * 12 + 12);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(50);
    edDataInicial = campoData(QStringLiteral("edDataInicial"), this);
    edDataFinal = campoData(QStringLiteral("edDataFinal"), this);
    BtnPesquisar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    // Buttons in a dialog are auto-default otherwise, and Enter could press this one by that route
    // besides the handling set up by pesquisaComEnter().
    BtnPesquisar->setAutoDefault(false);

    auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    filtros->addWidget(rotulo(QStringLiteral("Empenho:"), edEmpenho), 0, 0);
    filtros->addWidget(edEmpenho, 0, 1);
    filtros->addWidget(rotulo(QStringLiteral("Nome:"), edNome), 0, 2);
    filtros->addWidget(edNome, 0, 3, 1, 4);
    filtros->addWidget(rotulo(QStringLiteral("Data:"), edDataInicial), 1, 0);
    auto *datas = new QHBoxLayout;
    datas->addWidget(edDataInicial);
    datas->addWidget(new QLabel(QString::fromUtf8("até"), this));
    datas->addWidget(edDataFinal);
    datas->addStretch(1);
    filtros->addLayout(datas, 1, 1, 1, 5);
    filtros->addWidget(BtnPesquisar, 1, 6, Qt::AlignRight);
    // Column 3, where edNome starts, takes the spare width; the number field and the labels keep
    // their size when the window grows.
    filtros->setColumnStretch(3, 1);
    areaFiltros()->addLayout(filtros);

    ZURDBGrid1 = new widgets::TVELKDBGrid(this);
    ZURDBGrid1->setObjectName(QStringLiteral("ZURDBGrid1"));
    ZURDBGrid1->setRadioButton(true);
    ZURDBGrid1->setReadOnly(true);
    ZURDBGrid1->setDataset(cdsLocLiq);
    ZURDBGrid1->setColumns({{QStringLiteral("NEMPG"), QStringLiteral("EMPENHO"), 70},
                            {QStringLiteral("DATAE"), QStringLiteral("DATA"), 82},
                            {QStringLiteral("PKEMP"), QString::fromUtf8(" LIQUIDAÇÃO"), 84},
                            {QStringLiteral("NUMSUB"), QStringLiteral(" PARCELA"), 70},
                            {QStringLiteral("VADEM"), QStringLiteral("VALOR"), 90},
                            {QStringLiteral("NOME"), std::nullopt, 290},
                            {QStringLiteral("INSMF"), std::nullopt, 130}});
    usaGrade(ZURDBGrid1);
    // A double click does not close this dialog: only its buttons do.

    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmPesquisaLiquidacao::pesquisar);
    pesquisaComEnter({edEmpenho, edNome, edDataInicial, edDataFinal});
    resize(900, 480);
}

// Translates the empty marker into an invalid QDate, so callers need only ask isValid().
// 30/12/1899 can therefore not be used as a real search date.
QDate TFrmPesquisaLiquidacao::dataDoCampo(const QDateEdit *campo)
{
    const QDate data = campo->date();
    return data == kDataVazia ? QDate() : data;
}

void TFrmPesquisaLiquidacao::FormShow()
{
    consulta(kConsulta);
}

void TFrmPesquisaLiquidacao::pesquisar()
{
    // A fresh copy for each search, so conditions of an earlier one do not pile up. The base text
    // already has its WHERE, which is why each addition can begin with AND.
    QString sql = kConsulta;
    QVariantMap parametros;

    const QString empenho = semBrancos(edEmpenho->text());
    if (!empenho.isEmpty()) {
        bool ok = false;
        // Refuses letters and also numbers beyond int: the field has room for 9999999999, but the
        // largest value that passes is 2147483647.
        const int numero = empenho.toInt(&ok);
        if (!ok) {
            // Closed before the message, so that the rows of an earlier search do not remain as if
            // they answered this one.
            cdsLocLiq->close();
            widgets::showMessage(legendaDe(TipoMensagem::Aplicacao), widgets::MessageIcon::Error,
                                 QString::fromUtf8("'%1' não é um número de empenho válido.").arg(empenho));
            return;
        }
        sql += QStringLiteral(" AND S.NEMPG = :NEMPG");
        parametros.insert(QStringLiteral("NEMPG"), numero);
    }
    // Trimming serves only to decide whether the filter is used; the pattern takes the text as
    // typed, inner and outer spaces included.
    if (!semBrancos(edNome->text()).isEmpty()) {
        // The pattern, with its "%", may be longer than the column.
        sql += QStringLiteral(" AND D.NOME LIKE CAST(:NOME AS VARCHAR(100))");
        // With 50 characters typed the pattern has 52, still within the 100 of the CAST. "SILVA"
        // becomes "%SILVA%" and matches anywhere in the name.
        parametros.insert(QStringLiteral("NOME"), QString(u'%' + edNome->text() + u'%'));
    }
    const QDate inicio = dataDoCampo(edDataInicial);
    const QDate fim = dataDoCampo(edDataFinal);
    // The period counts only with both ends filled in; a single date adds no condition.
    if (inicio.isValid() && fim.isValid()) {
        // DATAE keeps the time of day: the range ends before the day after
        // the last date, so every liquidation of that day is in it.
        sql += QStringLiteral(" AND V.DATAE >= :DATAINICIAL AND V.DATAE < :DIASEGUINTE");
        parametros.insert(QStringLiteral("DATAINICIAL"), inicio);
        // For 01/03/2012 to 31/03/2012 the bound is 01/04/2012, so a row of 31/03 at 17:45 is
        // found and one of 01/04 at 00:00 is not.
        parametros.insert(QStringLiteral("DIASEGUINTE"), fim.addDays(1));
    }
    // With every filter empty this is the same query that FormShow() runs.
    consulta(sql, parametros);
}
