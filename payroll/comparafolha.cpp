/*
 * Sets the month's payroll liquidations beside an external payroll file and shows whether the two
 * totals agree. A search fills cdsLIQ from the database, and processing fills cdsDados from the
 * file by way of an XML work file; they can run in either order, because both go through
 * comparaTotais(), which sums the lists as they stand and hands the outcome to mostraResultado().
 * Code that opens, closes or refills a list has to call comparaTotais() afterwards, or totals and
 * verdict go stale. Copying works from the file's path and needs neither list.
 */
#include "comparafolha.h"

#include "basedados.h"
#include "dataset.h"
#include "fundo.h"
#include "inifile.h"
#include "mensagem.h"
#include "pastas.h"
#include "trataerros.h"
#include "copiaarquivo.h"
#include "values.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmComparaFolha::kProcessado = QStringLiteral("Arquivo Processado Com Sucesso!");
const QString TfrmComparaFolha::kAjuda = QString::fromUtf8(
    "Clique em \"Pesquisar\" para visualizar os dados que serão gerados no\r\n"
    "Arquivo de Liquidação (\"612\" \"LQ\" \"DCD\")\r\n\r\n"
    "Referêntes a Folha de Pagamento Conforme Configurado no Menu:\r\n"
    "> \"Relacionamento\"\r\n"
    ">>\"Configuração dos Tipos de Folha de Pagamento / Diárias\"\r\n"
    "(janela \"Identificação dos Tipos da Folha de Pagamento\"),\r\n"
    "ou no grupo \"Tabelas\" da barra lateral, botão \"Folha Pagam.\".");
// Begins with a blank and "<", not with two digits, so mesDaReferencia() refuses it and the prompt
// can never pass for a month. A changed text has to keep that property.
const QString TfrmComparaFolha::kEscolhaMes = QString::fromUtf8(" <Escolha o Mês>");

namespace {

const QString kBandaLista = QString::fromUtf8("Lista de Liquidações Identificadas como Folha de Pagamento");

// The grids' colours: odd and even rows, and the selected row.
const QColor kCorImpar(218, 218, 197);
const QColor kCorPar(210, 230, 210);
const QColor kCorSelecao(255, 182, 108);
// Backgrounds of the verdict: blue when the totals agree, red when they differ. mostraResultado()
// puts white text on both.
const QColor kAzul(0, 0, 255);
const QColor kVermelho(255, 0, 0);

// The plain message box: the application's caption, no icon, OK.
void mensagem(const QString &texto)
{
    Mensagem(texto, TipoMensagem::Aplicacao, widgets::Buttons::Ok, widgets::MessageButton::Ok);
}

QString arquivoParametros()
{
    // The file name is joined directly to the folder, so RetornaCaminho() has to deliver the
    // closing separator. The search reads UNIDADE from this file and the copy reads CAMINHO.
    return caminhoNativo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCMCEPARAM.ini"));
}

QList<ds::FieldDef> camposLiquidacoes()
{
    using ds::FieldDef;
    // The names have to match the columns and aliases of folha::sqlLiquidacoesFolha(). VADEM is
    // declared as an exact numeric because folha::totalDaLista() raises an error for a sum that is
    // not a decimal.
    return {FieldDef::text(QStringLiteral("CATEC"), 12),
            FieldDef::text(QStringLiteral("CODIGO_ORG"), 2),
            FieldDef::integer(QStringLiteral("EMPRESA")),
            FieldDef::dateTime(QStringLiteral("DATAE")).setFormat(QStringLiteral("dd/mm/yyyy")),
            FieldDef::integer(QStringLiteral("NEMPG")),
            FieldDef::dateTime(QStringLiteral("DTLIQ")).setFormat(QStringLiteral("dd/mm/yyyy")),
            FieldDef::smallInt(QStringLiteral("ANO")),
            FieldDef::smallInt(QStringLiteral("MES")),
            FieldDef::fixedText(QStringLiteral("NUMSUB"), 3),
            FieldDef::text(QStringLiteral("TIPO"), 2),
            FieldDef::numeric(QStringLiteral("VADEM"), 18, 2).setFormat(QStringLiteral("###,##0.00"))};
}

// Gives both lists the same look. The grid belongs to `pai`, while the dataset is only referenced
// and stays the property of the window.
widgets::TVELKDBGrid *grade(ds::Dataset *lista, const QString &nome, const QList<widgets::GridColumn> &colunas,
                            QWidget *pai)
{
    auto *g = new widgets::TVELKDBGrid(pai);
    g->setObjectName(nome);
    g->setDataset(lista);
    g->setColumns(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setCorImpar(kCorImpar);
    g->setCorPar(kCorPar);
    g->setCorLinha(kCorSelecao);
    // Focus and selected row share one colour, so the current cell does not stand out from its
    // row.
    g->setCorFoco(kCorSelecao);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// "Title:" and the total of a list, right-aligned under its grid.
QLabel *linhaTotal(const QString &titulo, const QString &nome, QWidget *pai, QVBoxLayout *coluna)
{
    // The stretch comes first and pushes title and value to the right edge. The caller keeps the
    // returned label and only changes its text.
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    auto *rotulo = new QLabel(titulo, pai);
    auto *total = new QLabel(pai);
    total->setObjectName(nome);
    total->setMinimumWidth(widgets::textWidth(total, 18));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFrameShape(QFrame::StyledPanel);
    QFont negrito = total->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    total->setFont(negrito);
    linha->addWidget(rotulo);
    linha->addWidget(total);
    coluna->addLayout(linha);
    return total;
}

QString textoTotal(const std::optional<fb::Decimal> &total)
{
    // A missing total leaves the label blank, while a total of zero is written out, so a closed or
    // empty list can be told from one whose values add up to nothing.
    return total ? ds::values::formatNumber(*total, QStringLiteral("\"R$ \"###,##0.00")) : QString();
}

} // namespace

QString TfrmComparaFolha::arquivoTrabalho()
{
    // The name is fixed, so each processing run replaces the work file of the run before it.
    return caminhoNativo(RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("VARUR_FOLHA.XML"));
}

TfrmComparaFolha::TfrmComparaFolha(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    const QString titulo = QString::fromUtf8("Comparando Liquidações da Folha de Pagamento");
    setWindowTitle(titulo);
    // With the customize hint only the parts named here appear: the window gets a title and a
    // close button, but none to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Both datasets are children of the window and end with it. cdsLIQ carries its query from the
    // start and waits for parameters; cdsDados has no query, since its rows come from the file.
    cdsLIQ = new ds::Dataset(this);
    cdsLIQ->setObjectName(QStringLiteral("cdsLIQ"));
    cdsLIQ->setFieldDefs(camposLiquidacoes());
    cdsLIQ->setPersistentFields(true);
    cdsLIQ->setCommandText(folha::sqlLiquidacoesFolha());
    cdsDados = new ds::Dataset(this);
    cdsDados->setObjectName(QStringLiteral("cdsDados"));
    cdsDados->setFieldDefs(folha::camposArquivoFolha());

    QVBoxLayout *corpo = widgets::bannerLayout(this, titulo, 6, 0);
    // The outer layout of the window, around the `corpo` that holds the controls. The verdict goes
    // into it directly at the end. The cast is unchecked and needs bannerLayout() to have
    // installed a vertical box layout.
    auto *coluna = static_cast<QVBoxLayout *>(layout());

    // The month and the buttons of the search.
    auto *grupo = new QGroupBox(QString::fromUtf8(" Selecione a Referência "), this);
    auto *linhaMes = new QHBoxLayout(grupo);
    cboMesSIM = widgets::sizedComboBox(18, 12, grupo);
    cboMesSIM->setObjectName(QStringLiteral("cboMesSIM"));
    cboMesSIM->setEditable(true);
    // A typed month such as "03" is accepted as text, but must not be added to the list of twelve.
    cboMesSIM->setInsertPolicy(QComboBox::NoInsert);
    cboMesSIM->addItems(folha::itensMeses());
    // Filling the box selects the first month, so the selection is taken away; otherwise January
    // would look chosen. The prompt is set afterwards, because clearing the selection also clears
    // the text.
    cboMesSIM->setCurrentIndex(-1);
    cboMesSIM->setEditText(kEscolhaMes);
    BitPesquisar = widgets::makeButton(QStringLiteral("Pesquisar"), QStringLiteral("BitPesquisar"),
                                       style()->standardIcon(QStyle::SP_FileDialogContentsView), grupo);
    BitHelp = widgets::makeButton(QStringLiteral("Ajuda"), QStringLiteral("BitHelp"),
                                  style()->standardIcon(QStyle::SP_MessageBoxQuestion), grupo);
    BitLimpar = widgets::makeButton(QStringLiteral("Limpar"), QStringLiteral("BitLimpar"),
                                    style()->standardIcon(QStyle::SP_DialogResetButton), grupo);
    RzBitBtn2 = widgets::makeButton(QStringLiteral("Fechar"), QStringLiteral("RzBitBtn2"),
                                    style()->standardIcon(QStyle::SP_DialogCloseButton), grupo);
    linhaMes->addWidget(cboMesSIM);
    linhaMes->addWidget(BitPesquisar);
    linhaMes->addWidget(BitHelp);
    linhaMes->addStretch(1);
    linhaMes->addWidget(BitLimpar);
    linhaMes->addWidget(RzBitBtn2);
    corpo->addWidget(grupo);

    // The liquidations.
    corpo->addWidget(new widgets::SectionBand(kBandaLista, this));
    // Columns are tied to fields by name, so their order here is free: TIPO stands second on
    // screen though it is near the end of the field list. A column without a title of its own
    // passes no text for it.
    DBGrid1 = grade(cdsLIQ, QStringLiteral("DBGrid1"),
                    {{QStringLiteral("CATEC"), std::nullopt, 96},
                     {QStringLiteral("TIPO"), std::nullopt, 44},
                     {QStringLiteral("CODIGO_ORG"), QString::fromUtf8("ORGÃO"), 56},
                     {QStringLiteral("EMPRESA"), QStringLiteral("ENT."), 48},
                     {QStringLiteral("DATAE"), QStringLiteral("DATA"), 84},
                     {QStringLiteral("NEMPG"), QStringLiteral("EMPENHO"), 76},
                     {QStringLiteral("NUMSUB"), QStringLiteral("PARCELA"), 66},
                     {QStringLiteral("DTLIQ"), QStringLiteral("DT LIQ."), 84},
                     {QStringLiteral("ANO"), std::nullopt, 48},
                     {QStringLiteral("MES"), std::nullopt, 40},
                     {QStringLiteral("VADEM"), QStringLiteral("VALOR"), 110}},
                    this);
    // The two grids have the same stretch factor, so they share the spare height of the window
    // equally.
    corpo->addWidget(DBGrid1, 1);
    lblTotalLiq = linhaTotal(QString::fromUtf8("Total das Liquidação para Folha:"), QStringLiteral("lblTotalLiq"),
                             this, corpo);

    // The external file.
    corpo->addWidget(new QLabel(QString::fromUtf8("Selecione o Arquivo \"958\" \"FP\" \"CPF\" de Folha de Pagamento, "
                                                  "para Comparação:"),
                                this));
    auto *linhaArq = new QHBoxLayout;
    EditArq = new QLineEdit(this);
    EditArq->setObjectName(QStringLiteral("EditArq"));
    EditArqBtn = new QToolButton(this);
    EditArqBtn->setObjectName(QStringLiteral("EditArqBtn"));
    EditArqBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    EditArqBtn->setToolTip(QStringLiteral("Selecionar o arquivo"));
    BitProcesso = widgets::makeButton(QStringLiteral("Processar"), QStringLiteral("BitProcesso"),
                                      style()->standardIcon(QStyle::SP_MediaPlay), this);
    BitCopia = widgets::makeButton(QStringLiteral("Copiar Arquivo"), QStringLiteral("BitCopia"),
                                   style()->standardIcon(QStyle::SP_DialogSaveButton), this);
    linhaArq->addWidget(EditArq, 1);
    linhaArq->addWidget(EditArqBtn);
    linhaArq->addWidget(BitProcesso);
    linhaArq->addWidget(BitCopia);
    corpo->addLayout(linhaArq);

    corpo->addWidget(new widgets::SectionBand(kBandaLista, this));
    DBGrid2 = grade(cdsDados, QStringLiteral("DBGrid2"),
                    {{QStringLiteral("ARQ"), QStringLiteral("ARQUIVO"), 80},
                     {QStringLiteral("MUN"), QStringLiteral("MUNICIPIO"), 90},
                     {QStringLiteral("ORGAO"), QString::fromUtf8("ÓRGÃO"), 70},
                     {QStringLiteral("UNID"), QStringLiteral("UNIDADE"), 76},
                     {QStringLiteral("REF"), QString::fromUtf8("REFÊRENCIA"), 96},
                     {QStringLiteral("DATA"), std::nullopt, 90},
                     {QStringLiteral("TIPO"), std::nullopt, 50},
                     {QStringLiteral("VALOR"), std::nullopt, 110}},
                    this);
    corpo->addWidget(DBGrid2, 1);
    lblTotalArq = linhaTotal(QString::fromUtf8("Total do Arquivo da Folha:"), QStringLiteral("lblTotalArq"), this, corpo);

    // The result: white bold text on the colour of the last comparison.
    pnlResultado = new QLabel(this);
    pnlResultado->setObjectName(QStringLiteral("pnlResultado"));
    pnlResultado->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the white verdict text would
    // lose the blue or red behind it.
    pnlResultado->setAutoFillBackground(true);
    pnlResultado->setMinimumHeight(34);
    pnlResultado->setFrameShape(QFrame::Panel);
    pnlResultado->setFrameShadow(QFrame::Sunken);
    QFont grande = pnlResultado->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    pnlResultado->setFont(grande);
    coluna->addWidget(pnlResultado);
    // Gives m_resultado and the panel their starting state. It must come after pnlResultado
    // exists, because mostraResultado() writes to that label.
    mostraResultado(folha::Comparacao::SemResultado);

    connect(BitPesquisar, &QPushButton::clicked, this, &TfrmComparaFolha::BitPesquisarClick);
    connect(BitHelp, &QPushButton::clicked, this, &TfrmComparaFolha::BitHelpClick);
    connect(BitLimpar, &QPushButton::clicked, this, &TfrmComparaFolha::BitLimparClick);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TfrmComparaFolha::RzBitBtn2Click);
    connect(EditArqBtn, &QToolButton::clicked, this, &TfrmComparaFolha::EditArqBtnClick);
    connect(BitProcesso, &QPushButton::clicked, this, &TfrmComparaFolha::BitProcessoClick);
    connect(BitCopia, &QPushButton::clicked, this, &TfrmComparaFolha::BitCopiaClick);
    resize(960, 680);
}

TfrmComparaFolha::~TfrmComparaFolha() = default;

// Asks for the month on behalf of the search and the copy, which cannot go on without one. 0
// stands for "none" and cannot be mistaken for a month, as mesDaReferencia() returns 1 to 12 or
// raises. The user has been told by the time 0 comes back, so callers just stop.
int TfrmComparaFolha::mesEscolhido()
{
    int mes = 0;
    try {
        mes = folha::mesDaReferencia(cboMesSIM->currentText());
    } catch (const folha::MesInvalido &e) {
        Mensagem(e.message(), TipoMensagem::Atencao, widgets::Buttons::Ok, widgets::MessageButton::Ok);
        // After the message is closed the cursor lands in the month box, where the correction has
        // to be made.
        cboMesSIM->setFocus();
    }
    return mes;
}

void TfrmComparaFolha::BitPesquisarClick()
{
    const int mes = mesEscolhido();
    if (mes == 0)
        return;
    executaProtegido(this, [&] {
        // Read before the connection is opened, so a missing municipality code is reported without
        // going to the database.
        const int municipio = folha::codigoMunicipio(arquivoParametros());
        dm->Conexao();   // opens the connection, which reads the year
        bool anoValido = false;
        // AnoBanco is text and is filled by the connection above, so these two steps cannot change
        // places.
        const int ano = dm->AnoBanco.toInt(&anoValido);
        if (!anoValido)
            throw ErroConversao(QString::fromUtf8("Ano do exercício inválido: \"%1\".").arg(dm->AnoBanco));
        // For the year 2013 and month 1 the query gets DTINI 2 January and DTFIM 31 January 2013;
        // the query itself adds the day that includes all of the 31st.
        const folha::Periodo periodo = folha::periodoDoMes(ano, mes);
        // The old list is closed only now, when code, year and period are known. A refusal further
        // up therefore leaves the earlier list and its total on screen.
        cdsLIQ->close();
        cdsLIQ->setParam(QStringLiteral("DTINI"), periodo.inicio);
        cdsLIQ->setParam(QStringLiteral("DTFIM"), periodo.fim);
        cdsLIQ->setParam(QStringLiteral("MUNICIPIO"), municipio);
        dm->Abre(cdsLIQ);
    });
    // Runs whether the search worked or not, so label and verdict follow the state the list was
    // left in. A file processed earlier is compared with the new liquidations at once.
    comparaTotais();
}

void TfrmComparaFolha::EditArqBtnClick()
{
    // Starts in the folder of the path already typed. A cancelled dialog returns an empty text,
    // and the field then keeps what it had.
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Salvar em ...."),
                                                         QFileInfo(caminhoNativo(EditArq->text())).path(),
                                                         QStringLiteral("Arquivos da Folha (FP*.CPF)"));
    if (!arquivo.isEmpty())
        EditArq->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmComparaFolha::BitProcessoClick()
{
    const bool processado = executaProtegido(this, [this] {
        const QString trabalho = arquivoTrabalho();
        // A work file that cannot be removed stops the run before the list is touched.
        if (QFile::exists(trabalho) && !QFile::remove(trabalho))
            throw ErroArquivo(QString::fromUtf8("Não foi possível apagar o arquivo de trabalho \"%1\".")
                                .arg(QDir::toNativeSeparators(trabalho)));
        // The work file starts as the empty list; it holds the rows only
        // once the whole file was read.
        cdsDados->close();
        // The fields are declared again before the empty list is created, so its structure comes
        // from camposArquivoFolha() and not from a file loaded earlier.
        cdsDados->setFieldDefs(folha::camposArquivoFolha());
        cdsDados->createDataSet();
        cdsDados->saveToFile(trabalho, ds::Dataset::Xml);
        cdsDados->close();
        cdsDados->loadFromFile(trabalho);

        try {
            folha::leArquivoFolha(caminhoNativo(EditArq->text()), *cdsDados);
        } catch (const folha::TotalExcedido &) {
            // A file without a total gives no list: the rows read go with
            // the refusal, and so does their total.
            cdsDados->cancel();
            // cancel() deals with a row still being edited, cancelUpdates() with the rows already
            // posted since the empty list was loaded. The exception then goes on to
            // executaProtegido(). Other bad lines do not come through here: the rows read before
            // them stay visible, though without a verdict.
            cdsDados->cancelUpdates();
            throw;
        }

        cdsDados->saveToFile(trabalho, ds::Dataset::Xml);
        cdsDados->close();
        cdsDados->loadFromFile(trabalho);
    });
    // A total that cannot be made is a failure too: one message, no success.
    if (!comparaTotais() || !processado) {
        // A file read in part is no ground for a verdict.
        mostraResultado(folha::Comparacao::SemResultado);
        // Both labels are up to date at this point, because comparaTotais() stands first in the
        // condition and so runs even when the reading failed.
        return;
    }
    // A file of another month than the one chosen is compared only on the user's word.
    if (const int mes = mesDaLista(); mes > 0) {
        // Reached only with a month chosen; without one the file is compared as it is. For month
        // 3, a file with rows of "03/2013" and "04/2013" gives the single entry "04/2013" and
        // leads to the question.
        const QStringList outras = folha::referenciasForaDoMes(*cdsDados, mes);
        if (!outras.isEmpty() && !confirmaOutroMes(outras, QString::fromUtf8("Deseja comparar assim mesmo?"))) {
            // The verdict is already on the panel while the question is open. On a "no" the list
            // is closed and the totals are made again, which blanks the file's total and the
            // verdict. The liquidations stay.
            cdsDados->close();
            comparaTotais();
            return;
        }
    }
    mensagem(kProcessado);
}

int TfrmComparaFolha::mesDaLista() const
{
    try {
        // The silent counterpart of mesEscolhido(): processing a file is allowed without a month,
        // so a missing one brings no message and moves no focus.
        return folha::mesDaReferencia(cboMesSIM->currentText());
    } catch (const folha::MesInvalido &) {
        return 0;   // no month chosen: nothing to compare the file's with
    }
}

bool TfrmComparaFolha::confirmaOutroMes(const QStringList &referencias, const QString &pergunta)
{
    // Several references are listed together, as in "04/2013, 05/2013". The question comes from
    // the caller, since comparing and copying ask different things.
    const QString texto = QString::fromUtf8("O arquivo é da referência %1, mas o mês escolhido é \"%2\".\r\n%3")
                              .arg(referencias.join(QStringLiteral(", ")), cboMesSIM->currentText().trimmed(),
                                   pergunta);
    // Only an explicit Yes counts as consent; whatever else the box returns, such as when it is
    // dismissed, gives false. The labels are listed in the order Yes, No and must stay in it.
    return Mensagem(texto, TipoMensagem::Confirmacao, widgets::Buttons::YesNo, widgets::MessageButton::No, 0,
                    {QStringLiteral("&Sim"), QString::fromUtf8("&Não")}, QString::fromUtf8("Atenção"))
           == int(widgets::MessageButton::Yes);
}

void TfrmComparaFolha::BitCopiaClick()
{
    const int mes = mesEscolhido();
    if (mes == 0)
        return;
    QString destino;
    if (!executaProtegido(this, [&] {
            const QString pastaSaida = profile::IniFile(arquivoParametros())
                                           .readString(kSecaoVarur, QStringLiteral("CAMINHO"));
            // An output folder that is not set raises CopiaFalhou here, and the click ends before
            // the file is read or the copy window opens.
            destino = folha::destinoDaCopia(pastaSaida, mes, EditArq->text());
        }))
        return;
    // A file of another month goes into this month's folder only on the
    // user's word; a file that cannot be read is the copy's to report.
    QStringList outras;
    try {
        // Reads the file named in the field and not cdsDados, which may be closed or hold another
        // file. If the reading raises, `outras` stays empty, no question is asked, and the copy
        // window opens all the same.
        outras = folha::referenciasDoArquivoForaDoMes(caminhoNativo(EditArq->text()), mes);
    } catch (const std::exception &) {
    }
    if (!outras.isEmpty() && !confirmaOutroMes(outras, QString::fromUtf8("Deseja copiá-lo para a pasta deste mês "
                                                                         "assim mesmo?")))
        return;
    // The window lives on this function's stack, so MostraFormFundo() must not return before it is
    // closed. Both paths are only proposals placed in its fields.
    TfrmCopiaArquivo copia(this);
    copia.edOrigem->setText(EditArq->text());
    copia.edDestino->setText(destino);
    MostraFormFundo(&copia);
}

void TfrmComparaFolha::BitLimparClick()
{
    // Only the lists are closed; the chosen month and the file's path remain for another run. With
    // both lists closed the comparison below blanks the totals and the verdict.
    cdsLIQ->close();
    cdsDados->close();
    comparaTotais();
}

void TfrmComparaFolha::BitHelpClick()
{
    Mensagem(kAjuda, TipoMensagem::Informacao, widgets::Buttons::Ok, widgets::MessageButton::Ok, 0, {},
             QStringLiteral("Ajuda"));
}

void TfrmComparaFolha::RzBitBtn2Click()
{
    close();
}

bool TfrmComparaFolha::comparaTotais()
{
    std::optional<fb::Decimal> liquidacoes;
    std::optional<fb::Decimal> arquivo;
    // If the first sum raises, both totals stay empty; if the second does, the liquidations' total
    // is kept and still shown. Either way one total is missing, so the verdict is blank, and the
    // false that is returned lets BitProcessoClick() hold back its success message.
    const bool somados = executaProtegido(this, [&] {
        liquidacoes = folha::totalDaLista(*cdsLIQ, QStringLiteral("VADEM"));
        arquivo = folha::totalDaLista(*cdsDados, QStringLiteral("VALOR"));
    });
    lblTotalLiq->setText(textoTotal(liquidacoes));
    lblTotalArq->setText(textoTotal(arquivo));
    mostraResultado(folha::comparaTotais(liquidacoes, arquivo));
    return somados;
}

void TfrmComparaFolha::mostraResultado(folha::Comparacao resultado)
{
    // Remembers the outcome last shown, so that it can be known without reading the panel's text
    // or colour.
    m_resultado = resultado;
    QPalette cores = pnlResultado->palette();
    switch (resultado) {
    case folha::Comparacao::SemResultado:
        // Goes back to the window's own colours; otherwise the blue or red of an earlier verdict
        // would stay behind an empty text.
        cores = palette();
        pnlResultado->clear();
        break;
    case folha::Comparacao::Conferem:
        cores.setColor(QPalette::Window, kAzul);
        cores.setColor(QPalette::WindowText, Qt::white);
        pnlResultado->setText(folha::kConferem);
        break;
    case folha::Comparacao::NaoConferem:
        cores.setColor(QPalette::Window, kVermelho);
        cores.setColor(QPalette::WindowText, Qt::white);
        pnlResultado->setText(folha::kNaoConferem);
        break;
    }
    pnlResultado->setPalette(cores);
}
