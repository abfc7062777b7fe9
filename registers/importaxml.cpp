/*
 * Runs the dialog that imports a fixed-position text file into the file named by PathXML. The
 * constructor builds the window and connects the buttons; the first show copies PathTXT into the
 * path edit, so PathTXT has to be set before then. Pressing OK checks both paths and hands them to
 * importaArquivoTexto, which reports its progress through a callback that moves the bar. The
 * outcome reaches the user as a message, and the dialog then closes with the accepted result.
 */
#include "importaxml.h"

#include "ajuda.h"
#include "campos.h"
#include "edicao.h"
#include "trataerros.h"
#include "windowkit.h"
#include "funcoes.h"
#include "messageservice.h"
#include "relacionamento.h"
#include "tabelastce.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cadastros {

namespace {

// The sample lines obey the layout they describe: "218810101" plus 11 blanks and "P" plus 19
// blanks both fill positions 1 to 20, so each description starts at position 21. Changing the
// blanks makes the examples wrong.
const QString kInstrucoes = QStringLiteral(
    "Esta rotina importa os arquivos TXT das Fontes de Recurso e das Contas Extra-Orçamentárias do SIM.\n"
    "O conteúdo de cada linha deve estar nas posições corretas:\n"
    "   - posições 1 a 20: o Código (20 caracteres);\n"
    "   - posições 21 a 270: a Descrição (250 caracteres).\n"
    "Linhas em branco são ignoradas; os códigos importados substituem todos os códigos da tabela.\n"
    "\n"
    "Exemplo - Contas Extra-Orçamentárias (VARUR_EXTRA_ORC.TXT):\n"
    "218810101           INSS - Contribuição ao Regime Geral de Previdência\n"
    "218810102           ISS - Imposto Sobre Serviços Retido na Fonte\n"
    "218810103           IRRF - Imposto de Renda Retido na Fonte\n"
    "\n"
    "Exemplo - Fontes de Recurso (VARUR_FONTE_RECURSO.TXT):\n"
    "P                   Recursos Próprios\n"
    "F                   FUNDEB\n"
    "S                   Sistema Único de Saúde - SUS");

void mostra(QWidget *dono, widgets::MessageIcon icone, const QString &legenda, const QString &texto)
{
    widgets::MessageRequest r;
    r.caption = legenda;
    r.icon = icone;
    r.text = texto;
    r.parent = dono;
    widgets::showMessage(r);
}

} // namespace

TFrmImportaXML::TFrmImportaXML(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QStringLiteral("Importador de Dados"));

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(8);
    principal->setSizeConstraint(QLayout::SetFixedSize);   // grows with the instructions
    principal->addWidget(new widgets::TitleBand(QStringLiteral("   Importar Dados para o XML"), this));

    auto *rotuloCaminho = widgets::makeLabel(QStringLiteral("CAMINHO DO ARQUIVO TXT QUE CONTEM OS DADOS A IMPORTAR"), this);
    principal->addWidget(rotuloCaminho);
    auto *linha = new QHBoxLayout;
    EdCaminho = new QLineEdit(this);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    EdCaminho->setMinimumWidth(widgets::textWidth(EdCaminho, 60));
    rotuloCaminho->setBuddy(EdCaminho);
    linha->addWidget(EdCaminho, 1);
    BtnProcura = new QToolButton(this);
    BtnProcura->setObjectName(QStringLiteral("BtnProcura"));
    BtnProcura->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BtnProcura->setToolTip(QStringLiteral("Procurar o arquivo TXT"));
    linha->addWidget(BtnProcura);
    principal->addLayout(linha);

    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    // A range of 0 to 0 would turn the bar into a moving busy indicator; 0 to 1 with value 0 shows
    // it empty until an import starts.
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    Progresso->setTextVisible(false);
    Progresso->setMaximumHeight(10);
    principal->addWidget(Progresso);

    MemoInstrucoes = new QPlainTextEdit(kInstrucoes, this);
    MemoInstrucoes->setObjectName(QStringLiteral("MemoInstrucoes"));
    MemoInstrucoes->setReadOnly(true);
    // The examples line up by character position, so they need a fixed-pitch font; the style hint
    // lets Qt pick another one where "Monospace" is not installed.
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    MemoInstrucoes->setFont(fixa);
    const QFontMetrics medida(fixa);
    // The widest line, measured in that same font, sets the minimum width, so a longer instruction
    // widens the memo by itself. The height is a fixed 17 lines for the present 15 and has to be
    // raised by hand if the text grows.
    int largura = 0;
    for (const QString &linha : kInstrucoes.split(QLatin1Char('\n')))
        largura = std::max(largura, medida.horizontalAdvance(linha));
    MemoInstrucoes->setMinimumSize(largura + 40, medida.lineSpacing() * 17);
    MemoInstrucoes->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoInstrucoes->hide();
    principal->addWidget(MemoInstrucoes);

    const Rodape rodape = rodapeOkVoltar(this, principal, QStringLiteral("&OK"));
    BtnAjuda = rodape.ajuda;
    BtnAjuda->setToolTip(QStringLiteral("Instruções da Importação"));
    BtnOk = rodape.ok;
    BtnVoltar = rodape.voltar;

    connect(BtnProcura, &QToolButton::clicked, this, &TFrmImportaXML::ProcuraClick);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFrmImportaXML::AjudaClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmImportaXML::OkClick);
}

TFrmImportaXML::~TFrmImportaXML() = default;

void TFrmImportaXML::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown, so the flag keeps a later one from
    // overwriting a path the user has typed or chosen.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmImportaXML::FormShow()
{
    EdCaminho->setText(PathTXT);
}

void TFrmImportaXML::ProcuraClick()
{
    // When escolheArquivo is set, it supplies the path in place of the file dialog, which
    // otherwise opens at the path now in the edit.
    const QString escolhido =
        escolheArquivo ? escolheArquivo()
                       : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), EdCaminho->text(),
                                                      QStringLiteral("Arquivo TXT (*.txt *.TXT)"));
    // Cancelling the file dialog gives an empty string; the path already in the edit then stays.
    if (!EstaEmBranco(escolhido))
        EdCaminho->setText(escolhido);
}

void TFrmImportaXML::AjudaClick()
{
    // isHidden tells whether the memo itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen.
    MemoInstrucoes->setVisible(MemoInstrucoes->isHidden());
}

void TFrmImportaXML::OkClick()
{
    importa();
    // The result of importa is not consulted: the dialog is accepted after a failure too, once its
    // message has been shown.
    accept();
}

// Returns true only when importaArquivoTexto ends without an exception; each way out shows one
// message. Both files must exist before the import starts, the text file being tested first.
bool TFrmImportaXML::importa()
{
    const QString arquivoTexto = EdCaminho->text();
    if (arquivoTexto.isEmpty() || !QFile::exists(arquivoTexto)) {
        mostra(this, widgets::MessageIcon::Warning, QStringLiteral("Atenção"),
               QStringLiteral("Arquivo TXT não foi encontrado na pasta Escolhida. Verifique!"));
        return false;
    }
    if (!QFile::exists(PathXML)) {
        mostra(this, widgets::MessageIcon::Warning, QStringLiteral("Atenção"),
               QStringLiteral("Arquivo ") + PathXML
                   + QStringLiteral(" não foi encontrado na pasta Padrão do Banco de Dados. Verifique!"));
        return false;
    }
    try {
        importaArquivoTexto(arquivoTexto, PathXML, [this](int lidas, int total) {
            // The maximum is kept at 1 or more, so a total of 0 does not start the busy indicator.
            // QProgressBar ignores a value outside its range, hence the cap: 12 read of a total of
            // 10 shows as 10.
            Progresso->setMaximum(std::max(total, 1));
            Progresso->setValue(std::min(lidas, Progresso->maximum()));
            QCoreApplication::processEvents();
        });
    } catch (const std::exception &e) {
        // The exception stops here because Qt does not support one leaving an event handler;
        // textoDoErro takes the message from the database error types when it is one of them,
        // otherwise from what().
        mostra(this, widgets::MessageIcon::Error, QStringLiteral("Erro"),
               QStringLiteral("Erro ao fazer a Importação. \rErro: ") + textoDoErro(e));
        return false;
    }
    mostra(this, widgets::MessageIcon::Information, QStringLiteral("Informação"),
           QStringLiteral("Importação Concluida!"));
    return true;
}

} // namespace cadastros
