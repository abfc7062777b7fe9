/*
 * Lets the user choose the program that displays the generated text files and keeps its path under
 * one key of the settings file. Each time the dialog is shown, FormShow loads the stored path into
 * the edit field. Browsing changes only that field; nothing is stored until the save button writes
 * it. Loading and saving both run inside executaProtegido, whose result decides what happens next.
 */
#include "caminhonotas.h"

#include "ajuda.h"
#include "inifile.h"
#include "mensagem.h"
#include "messageservice.h"
#include "pastas.h"
#include "programlaunch.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmCaminhoNotas::kSalvo = QString::fromUtf8("Parâmetro Salvo Com Sucesso!");
const QString TfrmCaminhoNotas::kTopicoAjuda = QStringLiteral("::/IDH_Topic2170.htm");

namespace {

// Loading and saving share this key; under another name, paths already stored would no longer be
// found.
const QString kChave = QStringLiteral("BLOCO_NOTAS");

} // namespace

QString TfrmCaminhoNotas::arquivoParametros()
{
    // Worked out at each call and not kept, so reading and writing use whatever folder
    // RetornaCaminho gives at that moment.
    return caminhoNativo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCMCEPARAM.ini"));
}

QString TfrmCaminhoNotas::caminhoEditor()
{
    // A read error is not caught here; FormShow wraps the call in executaProtegido, and other
    // callers need to be ready for the exception too.
    return profile::IniFile(arquivoParametros()).readString(kSecaoVarur, kChave);
}

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QString::fromUtf8("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button named here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 240);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 10);
    coluna->setSpacing(10);

    auto *grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto *linha = new QHBoxLayout(grupo);
    edCaminho = new QLineEdit(grupo);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    BtnProcurar = new QToolButton(grupo);
    BtnProcurar->setObjectName(QStringLiteral("BtnProcurar"));
    BtnProcurar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BtnProcurar->setToolTip(QStringLiteral("Procurar o aplicativo"));
    linha->addWidget(edCaminho, 1);
    linha->addWidget(BtnProcurar);
    coluna->addWidget(grupo);

    // The explanation keeps its line breaks (written CR, as the window has them).
    auto *explicacao = new QLabel(
        widgets::displayText(QString::fromUtf8(
            "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\r"
            "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\r\r"
            "Ex: ") + widgets::exampleEditorPath()),
        this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    explicacao->setWordWrap(true);
    coluna->addWidget(explicacao, 1);

    auto *base = new QHBoxLayout;
    BitHelp = new QToolButton(this);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    BitHelp->setIconSize(QSize(22, 22));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitHelp->setAutoRaise(true);
    base->addWidget(BitHelp);
    base->addStretch(1);
    BtnSalvar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnSalvar->setMinimumWidth(100);
    // Push buttons in a QDialog are auto-default, so without this Enter in the path field could
    // trigger a save.
    BtnSalvar->setAutoDefault(false);
    base->addWidget(BtnSalvar);
    coluna->addLayout(base);

    connect(BtnProcurar, &QToolButton::clicked, this, &TfrmCaminhoNotas::BtnProcurarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::BtnSalvarClick);
    connect(BitHelp, &QToolButton::clicked, this, &TfrmCaminhoNotas::BitHelpClick);
}

void TfrmCaminhoNotas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading again then would throw away a path typed but not yet saved.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    // After a failed read the field is emptied, so a path from an earlier showing is not taken for
    // the stored one.
    if (!executaProtegido(this, [this] { edCaminho->setText(caminhoEditor()); }))
        edCaminho->clear();
}

void TfrmCaminhoNotas::BtnProcurarClick()
{
    const QString atual = edCaminho->text();
    // The file dialog starts in the folder of the current path: /usr/bin/editor gives /usr/bin. An
    // empty field passes an empty folder and leaves the starting place to Qt.
    const QString pasta = atual.isEmpty() ? QString() : QFileInfo(caminhoNativo(atual)).absolutePath();
    // This system's programs: "*.exe" on Windows, any file where programs have no extension.
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Abrir"), pasta,
        widgets::programFilter(QStringLiteral("Aplicativos"), QStringLiteral("Todos os Arquivos")));
    // Cancelling returns an empty name and keeps the current text. Qt returns forward slashes,
    // which are turned into the system's separators before they are shown.
    if (!arquivo.isEmpty())
        edCaminho->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmCaminhoNotas::BtnSalvarClick()
{
    // The text is stored as typed, and an empty field stores an empty value. The confirmation
    // appears only if the write succeeded, and the dialog stays open afterwards.
    if (executaProtegido(this, [this] {
            profile::IniFile(arquivoParametros()).writeString(kSecaoVarur, kChave, edCaminho->text());
        }))
        MensagemSimples(this, kSalvo);
}

void TfrmCaminhoNotas::BitHelpClick()
{
    AbreAjuda(kTopicoAjuda);
}
