/*
 * Builds the payroll import window and drives one run from it. Showing the window loads the year
 * and the last folder; the import button checks and saves the folder, checks the month, then hands
 * the types one by one to folha::ImportadorFolha and turns each result into a mark and a row
 * count. V, X and LabX share their index with folha::tiposFolha(), which ties a result to its row.
 * Controls are locked during the run because events are processed between types.
 */
#include "importafolha.h"

#include "basedados.h"
#include "comparacaofolha.h"
#include "importadorfolha.h"
#include "inifile.h"
#include "mensagem.h"
#include "messageservice.h"
#include "fundo.h"
#include "opendiretorio.h"
#include "pastas.h"
#include "trataerros.h"
#include "visualfolha.h"
#include "windowkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmImportaFolha::kPastaInvalida =
    QString::fromUtf8("Diretório informado não existe ou não está acessível, confira antes de continuar.");
const QString TfrmImportaFolha::kSemMes = QString::fromUtf8("Selecione o Mês de Referência Antes de Continuar!");
const QString TfrmImportaFolha::kFim = QString::fromUtf8("Fim da Importação do(s) Arquivo(s)!");

namespace {

// FormShow reads this key and BitImportarClick writes it; both must use the same one for the
// folder to come back.
const QString kChave = QStringLiteral("CAMINHOFOLHA");

// The warning box: the message dialog of the warning kind with one OK button.
void aviso(const QString &texto)
{
    Mensagem(texto, TipoMensagem::Atencao, widgets::Buttons::Ok, widgets::MessageButton::Ok);
}

} // namespace

QString TfrmImportaFolha::textoRegistros(int registros)
{
    return QString::number(registros) + QStringLiteral(" Registros");
}

QString TfrmImportaFolha::arquivoParametros()
{
    return caminhoNativo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCMCEPARAM.ini"));
}

// The three label lists are filled in the order of folha::tiposFolha(), and BitImportarClick
// indexes them by the type's position; a row added out of that order would show its result against
// another type.
TfrmImportaFolha::TfrmImportaFolha(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QString::fromUtf8("Importação dos Arquivos de Folha"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QVBoxLayout *corpo = widgets::bannerLayout(this, QString::fromUtf8("Importação de Dados da Folha de Pagamento"));

    // The folder of the files and the month.
    const QString rotuloPasta =
        QString::fromUtf8("Selecione o Diretório Raiz onde estão os Arquivos \".CPF\":");
    auto *lblCaminho = new QLabel(rotuloPasta, this);
    corpo->addWidget(lblCaminho);
    auto *linhaPasta = new QHBoxLayout;
    edCaminho = new QLineEdit(this);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setToolTip(rotuloPasta + QStringLiteral("\nEx.: C:\\SIM\\FOLHA\\01\\"));
    lblCaminho->setBuddy(edCaminho);
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbrir->setToolTip(QString::fromUtf8("Selecionar o diretório"));
    linhaPasta->addWidget(edCaminho, 1);
    linhaPasta->addWidget(btnAbrir);
    corpo->addLayout(linhaPasta);

    auto *linhaMes = new QHBoxLayout;
    auto *lblMes = new QLabel(QString::fromUtf8("Informe o Mês a Lançar :"), this);
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->addItems(folha::itensMeses());
    // Adding items to an empty combo box selects the first one; -1 undoes that, so a month has to
    // be chosen and BitImportarClick can tell when none was.
    combomes->setCurrentIndex(-1);
    combomes->setMinimumWidth(160);
    lblMes->setBuddy(combomes);
    linhaMes->addWidget(lblMes);
    linhaMes->addWidget(combomes);
    linhaMes->addStretch(1);
    corpo->addLayout(linhaMes);

    // One row per payroll type: caption, mark (success or failure in the same place), count.
    auto *grupo = new QGroupBox(this);
    auto *grade = new QGridLayout(grupo);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(4);
    int linha = 0;
    for (const folha::TipoFolha &tipo : folha::tiposFolha()) {
        const QString n = QString::number(linha + 1);
        grade->addWidget(new folha::LegendaPontilhada(tipo.legenda, grupo), linha, 0);
        // The fixed 20 x 20 box keeps the column's width while both marks are hidden, and StackAll
        // lets show() alone reveal either mark, without making it the stack's current widget.
        auto *lugar = new QWidget(grupo);
        lugar->setFixedSize(20, 20);
        auto *pilha = new QStackedLayout(lugar);
        pilha->setStackingMode(QStackedLayout::StackAll);
        auto *sucesso = new QLabel(lugar);
        sucesso->setObjectName(QStringLiteral("V") + n);
        sucesso->setPixmap(folha::marcaSucesso());
        auto *falha = new QLabel(lugar);
        falha->setObjectName(QStringLiteral("X") + n);
        falha->setPixmap(folha::marcaFalha());
        pilha->addWidget(sucesso);
        pilha->addWidget(falha);
        sucesso->hide();
        falha->hide();
        grade->addWidget(lugar, linha, 1);
        auto *contagem = new QLabel(textoRegistros(0), grupo);
        contagem->setObjectName(QStringLiteral("LabX") + n);
        contagem->setMinimumWidth(contagem->fontMetrics().horizontalAdvance(QStringLiteral("000000 Registros")));
        contagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(contagem, linha, 2);
        V << sucesso;
        X << falha;
        LabX << contagem;
        ++linha;
    }
    grade->setColumnStretch(0, 1);
    corpo->addWidget(grupo);

    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, int(folha::tiposFolha().size()));
    Progresso->setValue(0);
    Progresso->setTextVisible(false);
    Progresso->setFixedHeight(14);
    corpo->addWidget(Progresso);

    CheckApaga = new QCheckBox(QStringLiteral("Excluir dados ja Importados do Periodo Selecionado?"), this);
    CheckApaga->setObjectName(QStringLiteral("CheckApaga"));
    CheckApaga->setChecked(true);
    corpo->addWidget(CheckApaga);

    auto *botoes = new widgets::ButtonBar(this);
    BitImportar = widgets::makeButton(QStringLiteral("Importar Arquivos"), QStringLiteral("BitImportar"),
                                      style()->standardIcon(QStyle::SP_ArrowDown), botoes);
    BitSair = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BitSair"),
                                  style()->standardIcon(QStyle::SP_DialogCloseButton), botoes);
    botoes->row()->addStretch(1);
    botoes->row()->addWidget(BitImportar);
    botoes->row()->addWidget(BitSair);
    corpo->addWidget(botoes);

    connect(btnAbrir, &QToolButton::clicked, this, &TfrmImportaFolha::btnAbrirClick);
    connect(BitImportar, &QPushButton::clicked, this, &TfrmImportaFolha::BitImportarClick);
    connect(BitSair, &QPushButton::clicked, this, &TfrmImportaFolha::BitSairClick);
    resize(620, 540);
}

TfrmImportaFolha::~TfrmImportaFolha() = default;

void TfrmImportaFolha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // reloading then would replace a folder typed but not yet saved.
    if (!event->spontaneous())
        FormShow();
}

// Year and folder are read under separate guards, so a failure in one still lets the other load.
// When the year cannot be read, Mexer is emptied instead of keeping a former one, and
// defineReferencia then refuses the import.
void TfrmImportaFolha::FormShow()
{
    if (!executaProtegido(this, [this] { Mexer = VelkIni::ler().ano; }))
        Mexer.clear();
    executaProtegido(this, [this] {
        edCaminho->setText(profile::IniFile(arquivoParametros()).readString(kSecaoVarur, kChave));
    });
}

// The dialog opens at the folder already typed, if there is one. The field changes only for a
// chosen folder that exists; an empty choice leaves the text as it was.
void TfrmImportaFolha::btnAbrirClick()
{
    TfrmOpenDiretorio escolha(this);
    if (!edCaminho->text().isEmpty())
        escolha.setSelectedFolder(edCaminho->text());
    MostraFormFundo(&escolha);
    const QString pasta = escolha.DiretorioSelecionado;
    if (!pasta.isEmpty() && QDir(caminhoNativo(pasta)).exists())
        edCaminho->setText(pasta);
}

void TfrmImportaFolha::BitSairClick()
{
    close();
}

// avancaProgresso lets clicks through in the middle of a run, so without this lock a second click
// on BitImportar would start an import inside the first.
void TfrmImportaFolha::habilitaControles(bool habilitar)
{
    BitImportar->setEnabled(habilitar);
    btnAbrir->setEnabled(habilitar);
    edCaminho->setEnabled(habilitar);
    combomes->setEnabled(habilitar);
}

// Called once a type has ended without failing, imported or skipped: a failure at the fourth type
// leaves the bar at 3. processEvents lets the window repaint, so marks and counts appear during
// the run.
void TfrmImportaFolha::avancaProgresso()
{
    Progresso->setValue(Progresso->value() + 1);
    QCoreApplication::processEvents();
}

void TfrmImportaFolha::mostraFalha(const folha::ResultadoTipo &resultado)
{
    // A database refusal goes through the module's error translation first.
    if (!resultado.erroBanco.isEmpty())
        TrataErro(resultado.erroBanco);
    MensagemSimples(this, resultado.mensagem());
}

// Checks the folder, then the month, then imports; each of these two refusals focuses the field to
// correct. A failure to save the folder does not stop the run, as the result of that
// executaProtegido call is not used.
void TfrmImportaFolha::BitImportarClick()
{
    const QString pasta = edCaminho->text();
    if (pasta.isEmpty() || !QFileInfo(caminhoNativo(pasta)).isDir()) {
        aviso(kPastaInvalida);
        edCaminho->setFocus();
        return;
    }
    Caminho = pasta;
    Progresso->setRange(0, int(folha::tiposFolha().size()));
    Progresso->setValue(0);
    for (QLabel *contagem : LabX)
        contagem->setText(textoRegistros(0));

    // The folder is kept even when no month is chosen yet.
    executaProtegido(this, [this] { profile::IniFile(arquivoParametros()).writeString(kSecaoVarur, kChave, Caminho); });

    if (combomes->currentIndex() < 0) {
        aviso(kSemMes);
        combomes->setFocus();
        return;
    }

    // The destructor unlocks the controls on each way out from here, early return or exception
    // included. It runs when the function ends, so they are still locked while the closing message
    // is up.
    struct Reabilita
    {
        TfrmImportaFolha *janela;
        ~Reabilita() { janela->habilitaControles(true); }
    } reabilita{this};
    habilitaControles(false);
    // Showing one mark does not hide the other, so those of a former run have to be cleared first.
    for (QLabel *marca : X)
        marca->hide();
    for (QLabel *marca : V)
        marca->hide();

    // Only an import that went through every type ends with the closing message.
    bool concluida = false;
    // The returns inside leave only the lambda, so concluida carries the outcome: it stays false
    // after a refused month, a failed type or an exception.
    executaProtegido(
        this,
        [&] {
            folha::ImportadorFolha importador(dm->Conexao());
            importador.apagaImportados = CheckApaga->isChecked();
            try {
                // The month is the first two characters of the item: with Mexer 2013 and an item
                // starting with 01, the reference is 201301.
                importador.defineReferencia(Mexer, combomes->currentText().left(2));
            } catch (const folha::ReferenciaInvalida &e) {
                aviso(e.message());   // a year or month to correct, before any type
                return;
            }
            const QList<folha::TipoFolha> &tipos = folha::tiposFolha();
            for (qsizetype i = 0; i < tipos.size(); ++i) {
                const folha::ResultadoTipo r = importador.importa(tipos.at(i), Caminho);
                if (r.situacao == folha::ResultadoTipo::Falhou) {
                    X.at(i)->show();
                    mostraFalha(r);
                    return;
                }
                // Ignorado takes the other branch: the failure mark, the count left at 0, no
                // message, and the loop goes on to the next type.
                if (r.situacao == folha::ResultadoTipo::Importado) {
                    V.at(i)->show();
                    LabX.at(i)->setText(textoRegistros(r.registros));
                } else {
                    X.at(i)->show();
                }
                avancaProgresso();
            }
            // Skipped types count as gone through, so the closing message follows them too.
            concluida = true;
        },
        ErrosDoBanco::Traduzidos);
    if (!concluida)
        return;
    MensagemSimples(this, kFim);
}
