/*
 * Shows a small dialog with a source path and a destination path and hands both to
 * folha::copiaArquivo when the copy button is pressed. The two line edits are the only state:
 * whoever opens the dialog fills them, the folder button rewrites the destination, and the copy
 * reads whatever text stands there at the click. The dialog stays open after a copy, whether it
 * worked or not, so the paths can be corrected and tried again.
 */
#include "copiaarquivo.h"

#include "comparacaofolha.h"
#include "fundo.h"
#include "mensagem.h"
#include "opendiretorio.h"
#include "pastas.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmCopiaArquivo::kCopiado = QStringLiteral("Arquivo Copiado Com Sucesso!");

namespace {

// A group with one path field (and an optional button beside it).
QLineEdit *campoDeCaminho(const QString &titulo, QWidget *botao, QWidget *pai, QVBoxLayout *coluna)
{
    auto *grupo = new QGroupBox(titulo, pai);
    auto *linha = new QHBoxLayout(grupo);
    auto *campo = new QLineEdit(grupo);
    campo->setMinimumWidth(widgets::textWidth(campo, 60));
    linha->addWidget(campo, 1);
    // The button may arrive without a parent; the group box adopts it here and deletes it with the
    // rest of the dialog.
    if (botao) {
        botao->setParent(grupo);
        linha->addWidget(botao);
    }
    coluna->addWidget(grupo);
    return campo;
}

} // namespace

TfrmCopiaArquivo::TfrmCopiaArquivo(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    const QString titulo = QString::fromUtf8("Copiar Arquivo para Diretório de Exportação");
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QVBoxLayout *corpo = widgets::bannerLayout(this, titulo);

    auto *rotulo = new QLabel(QStringLiteral("Copiar Arquivo de Orgem para Destino"), this);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    corpo->addWidget(rotulo);

    edOrigem = campoDeCaminho(QStringLiteral(" Origem do Arquivo "), nullptr, this, corpo);
    edOrigem->setObjectName(QStringLiteral("edOrigem"));
    // Created without a parent because its group box does not exist yet; campoDeCaminho makes the
    // box and gives it the button.
    btnDestino = new QToolButton;
    btnDestino->setObjectName(QStringLiteral("btnDestino"));
    btnDestino->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnDestino->setToolTip(QString::fromUtf8("Selecionar o diretório de destino"));
    edDestino = campoDeCaminho(QStringLiteral(" Destino do Arquivo "), btnDestino, this, corpo);
    edDestino->setObjectName(QStringLiteral("edDestino"));
    corpo->addStretch(1);

    auto *botoes = new widgets::ButtonBar(this);
    RzBitBtn3 = widgets::makeButton(QStringLiteral("Copiar Arquivo"), QStringLiteral("RzBitBtn3"),
                                    style()->standardIcon(QStyle::SP_DialogSaveButton), botoes);
    RzBitBtn2 = widgets::makeButton(QStringLiteral("Fechar"), QStringLiteral("RzBitBtn2"),
                                    style()->standardIcon(QStyle::SP_DialogCloseButton), botoes);
    botoes->row()->addStretch(1);
    botoes->row()->addWidget(RzBitBtn3);
    botoes->row()->addWidget(RzBitBtn2);
    corpo->addWidget(botoes);

    connect(RzBitBtn3, &QPushButton::clicked, this, &TfrmCopiaArquivo::RzBitBtn3Click);
    connect(btnDestino, &QToolButton::clicked, this, &TfrmCopiaArquivo::btnDestinoClick);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TfrmCopiaArquivo::RzBitBtn2Click);
    resize(640, 300);
}

TfrmCopiaArquivo::~TfrmCopiaArquivo() = default;

void TfrmCopiaArquivo::RzBitBtn3Click()
{
    QString motivo;
    // A CopiaFalhou is caught inside the protected call, so its text ends up in motivo and the
    // call still counts as done. Other failures are left to executaProtegido, which then returns
    // false, and the success text must not follow.
    const bool copiado = executaProtegido(this, [&] {
        try {
            folha::copiaArquivo(edOrigem->text(), edDestino->text());
        } catch (const folha::CopiaFalhou &e) {
            motivo = e.message();
        }
    });
    if (!copiado)
        return;
    // An empty motivo means that no CopiaFalhou was thrown, so one box serves for both outcomes.
    Mensagem(motivo.isEmpty() ? kCopiado : motivo, TipoMensagem::Aplicacao, widgets::Buttons::Ok,
             widgets::MessageButton::Ok);
}

void TfrmCopiaArquivo::btnDestinoClick()
{
    // The chosen folder keeps the destination's file name.
    const QString destino = edDestino->text();
    // Either separator counts, whichever comes last. For "C:\SIM\A.CPF" barra is 6 and nome is
    // "A.CPF"; with no separator barra is -1, so mid(0) takes the whole text as the name.
    const qsizetype barra = std::max(destino.lastIndexOf(u'\\'), destino.lastIndexOf(u'/'));
    const QString nome = destino.mid(barra + 1);
    TfrmOpenDiretorio escolha(this);
    // Without a folder part (-1), or with only a leading separator (0), nothing is preselected in
    // the folder dialog.
    if (barra > 0)
        escolha.setSelectedFolder(destino.left(barra + 1));
    MostraFormFundo(&escolha);
    const QString pasta = escolha.DiretorioSelecionado;
    // An empty or nonexistent folder leaves the destination as it was. Folder and name are joined
    // as they are, so pasta has to end with its separator.
    if (!pasta.isEmpty() && QDir(caminhoNativo(pasta)).exists())
        edDestino->setText(pasta + nome);
}

void TfrmCopiaArquivo::RzBitBtn2Click()
{
    close();
}
