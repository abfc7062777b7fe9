/*
 * A dialog for choosing a folder, which can also create one or delete an empty one. Each change of
 * the tree's current item goes through selecaoMudou(), which keeps the model's path in m_pasta,
 * and mostraSelecao(), which derives from it the text with a final separator shown in the status
 * bar. The buttons work on those two values and look at the disk again before acting. The result
 * is left in DiretorioSelecionado, filled by Selecionar and emptied by Sair.
 */
#include "opendiretorio.h"

#include "mensagem.h"
#include "messageservice.h"
#include "pastas.h"
#include "windowkit.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

const QString TfrmOpenDiretorio::kJaExiste = QString::fromUtf8("Diretório Já Existe!");
const QString TfrmOpenDiretorio::kInvalido = QString::fromUtf8("Diretório Selecionado Não Existe ou Caminho Inválido!");
const QString TfrmOpenDiretorio::kNomeInvalido = QString::fromUtf8("Nome de Pasta Inválido!");

namespace {

// Folder and drive pictures from the style, so the tree shows them also
// where the desktop has no icon theme.
class IconesPastas : public QAbstractFileIconProvider
{
public:
    // Both icons are fetched once, here; icon() then only hands out copies and needs the style no
    // more.
    explicit IconesPastas(QStyle *estilo)
        : m_pasta(estilo->standardIcon(QStyle::SP_DirIcon))
        , m_disco(estilo->standardIcon(QStyle::SP_DriveHDIcon))
    {
    }
    QIcon icon(IconType tipo) const override { return tipo == Drive || tipo == Computer ? m_disco : m_pasta; }
    // A root, such as "/" or "C:/", gets the drive picture; everything else gets the folder.
    QIcon icon(const QFileInfo &info) const override { return info.isRoot() ? m_disco : m_pasta; }

private:
    QIcon m_pasta;
    QIcon m_disco;
};

} // namespace

// Returns the reason for the refusal, or an empty text when the name will do. The checks run in
// order and the first that fails decides the message.
QString TfrmOpenDiretorio::motivoNomeInvalido(const QString &nome)
{
    // Stays true for an empty name, where the loop does not run, and for one made only of spaces.
    bool vazio = true;
    for (const QChar c : nome) {
        if (c != u' ')
            vazio = false;
    }
    if (vazio)
        return QString::fromUtf8("Digite o nome da nova pasta.");
    if (nome == QStringLiteral(".") || nome == QStringLiteral(".."))
        return QString::fromUtf8("Os nomes \".\" e \"..\" não são permitidos: "
                                 "a nova pasta deve ficar dentro do diretório selecionado.");
    // NovaPastaClick() joins the name to the selected path and calls mkpath(), which creates every
    // missing level: "a/b" would make two folders and "../a" one outside the selection.
    if (nome.contains(u'\\') || nome.contains(u'/'))
        return QString::fromUtf8("O nome não pode conter \\ nem /: "
                                 "a nova pasta deve ficar dentro do diretório selecionado.");
    // Characters that a Windows folder name cannot hold, so that a folder
    // made here can be copied to any of the module's installations.
    static const QString proibidos = QStringLiteral(":*?\"<>|");
    for (const QChar c : nome) {
        // Control characters, below 0x20, are refused too, under the same message.
        if (proibidos.contains(c) || c.unicode() < 0x20)
            return QString::fromUtf8("O nome não pode conter os caracteres : * ? \" < > |");
    }
    return {};
}

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *parent)
    : QDialog(parent)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QString::fromUtf8("Selecione o Diretório"));
    // Only the close box: no help or context button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(460, 520);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 8, 8, 0);
    coluna->setSpacing(6);

    auto *topo = new QHBoxLayout;
    BtnNovaPasta = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                                   QStringLiteral("Nova Pasta"), this);
    BtnNovaPasta->setObjectName(QStringLiteral("BtnNovaPasta"));
    BtnDeletarPasta = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Deletar Pasta"), this);
    BtnDeletarPasta->setObjectName(QStringLiteral("BtnDeletarPasta"));
    for (QPushButton *b : {BtnNovaPasta, BtnDeletarPasta}) {
        // Keeps Enter for BtnSelecionar, the one button made default below.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        topo->addWidget(b);
    }
    topo->addStretch(1);
    coluna->addLayout(topo);

    m_modelo = new QFileSystemModel(this);
    // Without QDir::Files the tree lists folders and drives only; without QDir::Hidden, hidden
    // folders stay out as well.
    m_modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // Nothing can be renamed or moved in the tree itself; changes go through the buttons and their
    // checks.
    m_modelo->setReadOnly(true);
    // The model does not take ownership of the provider, so m_icones has to outlive it; the
    // destructor sees to that.
    m_icones = std::make_unique<IconesPastas>(style());
    m_modelo->setIconProvider(m_icones.get());
    // An empty root path makes the model cover the whole file system, from the drives on Windows
    // or "/" elsewhere.
    m_modelo->setRootPath(QString());

    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    RzShellTree1->setModel(m_modelo);
    // Leaves only column 0, the name; size, type and date are hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        RzShellTree1->hideColumn(c);
    RzShellTree1->setHeaderHidden(true);
    RzShellTree1->setSelectionMode(QAbstractItemView::SingleSelection);
    RzShellTree1->setAnimated(false);
    // The column grows with the deepest visible name, so long paths can be scrolled sideways
    // instead of being cut short.
    RzShellTree1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    RzShellTree1->header()->setStretchLastSection(false);
    coluna->addWidget(RzShellTree1, 1);
    // Has to follow setModel(), which gives the view a new selection model; a connection made to
    // an earlier one would not hear of changes.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { selecaoMudou(atual); });

    auto *base = new QHBoxLayout;
    base->addStretch(1);
    BtnSelecionar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    BtnSair = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    for (QPushButton *b : {BtnSelecionar, BtnSair}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        base->addWidget(b);
    }
    BtnSelecionar->setDefault(true);
    coluna->addLayout(base);

    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);
    RzStatusBar1->setStyleSheet(QStringLiteral("QStatusBar { border-top: 1px solid palette(mid); }"));
    m_status = new QLabel(RzStatusBar1);
    m_status->setObjectName(QStringLiteral("textoSelecao"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    RzStatusBar1->addWidget(m_status, 1);
    coluna->addWidget(RzStatusBar1);

    connect(BtnNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::NovaPastaClick);
    connect(BtnDeletarPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::DeletarPastaClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TfrmOpenDiretorio::SelecionarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TfrmOpenDiretorio::SairClick);

    // Gives the status bar its text even if the home folder cannot be selected below, since a
    // failed setSelectedFolder() leaves it untouched.
    mostraSelecao();
    // The tree opens at the user's folder until the caller presets another.
    setSelectedFolder(QDir::homePath());
}

TfrmOpenDiretorio::~TfrmOpenDiretorio()
{
    // The model's file-information thread uses the icon provider: the model
    // (and its thread) goes first.
    RzShellTree1->setModel(nullptr);
    // Left to the QObject parent, the model would be destroyed only after the members, m_icones
    // among them. Deleting it here also removes it from the dialog's children, so it is not
    // deleted twice.
    delete m_modelo;
}

// Returns false, with the selection unchanged, for an empty path, one that is not an existing
// folder, or one the model cannot index. On success the tree's currentChanged signal brings
// m_pasta and the status bar up to date.
bool TfrmOpenDiretorio::setSelectedFolder(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    const QString nativo = QDir::cleanPath(caminhoNativo(caminho));
    if (!QFileInfo(nativo).isDir())
        return false;
    const QModelIndex indice = m_modelo->index(nativo);
    if (!indice.isValid())
        return false;
    RzShellTree1->setCurrentIndex(indice);
    RzShellTree1->expand(indice);
    RzShellTree1->scrollTo(indice);
    return true;
}

void TfrmOpenDiretorio::selecaoMudou(const QModelIndex &atual)
{
    // An invalid index means no selection, kept as an empty m_pasta, which the button handlers
    // test first.
    m_pasta = atual.isValid() ? m_modelo->filePath(atual) : QString();
    mostraSelecao();
}

void TfrmOpenDiretorio::mostraSelecao()
{
    // This system's form, as the person reads and types paths here.
    m_textoSelecao = QDir::toNativeSeparators(m_pasta);
    // A name can then be appended directly: "/dados/03" becomes "/dados/03/", while "/" stays as
    // it is. With no selection the text is a lone separator, so emptiness must be tested on
    // m_pasta and not on this text.
    if (!m_textoSelecao.endsWith(QDir::separator()))
        m_textoSelecao += QDir::separator();
    m_status->setText(m_textoSelecao);
}

void TfrmOpenDiretorio::NovaPastaClick()
{
    // The folder may have been removed by another program since it was selected.
    if (m_pasta.isEmpty() || !QFileInfo(m_pasta).isDir()) {
        MensagemSimples(this, kInvalido);
        return;
    }
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputNovaPasta"));
    caixa.setWindowTitle(QStringLiteral("Nova Pasta"));
    caixa.setLabelText(QStringLiteral("Digite o Nome:"));
    caixa.setTextValue(QStringLiteral("Nova Pasta"));
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancelar"));
    if (caixa.exec() != QDialog::Accepted)
        return;   // cancelled: nothing is created
    const QString nome = caixa.textValue();
    const QString motivo = motivoNomeInvalido(nome);
    if (!motivo.isEmpty()) {
        MensagemSimples(this, kNomeInvalido + u'\n' + motivo);
        return;
    }
    const QString nova = caminhoNativo(m_textoSelecao + nome);
    // True for a file of that name as well as for a folder.
    if (QFileInfo::exists(nova)) {
        MensagemSimples(this, kJaExiste);
        return;
    }
    // mkpath() also succeeds on a folder that already exists; the second test confirms that a
    // folder is really there afterwards.
    if (!QDir().mkpath(nova) || !QFileInfo(nova).isDir()) {
        MensagemSimples(this, QString::fromUtf8("Não foi possível criar a pasta:\n") + m_textoSelecao + nome);
        return;
    }
    // Moves the selection to the new folder, so Selecionar can take it at once.
    setSelectedFolder(nova);
}

void TfrmOpenDiretorio::DeletarPastaClick()
{
    if (m_pasta.isEmpty() || !QFileInfo(m_pasta).isDir()) {
        MensagemSimples(this, kInvalido);
        return;
    }
    // No has the focus, so a hasty Enter deletes nothing; any answer other than Yes ends the
    // method.
    const int resposta = Mensagem(QString::fromUtf8("Deseja realmente excluir a pasta\n") + m_textoSelecao + u'?',
                                  TipoMensagem::Confirmacao, widgets::Buttons::YesNo, widgets::MessageButton::No);
    if (resposta != int(widgets::MessageButton::Yes))
        return;
    const QString pasta = QDir::cleanPath(m_pasta);
    // The parent is worked out before the removal, while the path still exists, to have somewhere
    // to move the selection afterwards.
    QDir pai(pasta);
    const bool temPai = pai.cdUp();
    // rmdir() removes only an empty folder, so no file is lost through this button.
    if (!QDir().rmdir(pasta)) {
        MensagemSimples(this, QString::fromUtf8("A pasta não pôde ser excluída (só uma pasta vazia pode ser excluída):\n")
                        + m_textoSelecao);
        return;
    }
    // Without a parent to select, the selection is cleared. The direct call to selecaoMudou() is
    // needed because setCurrentIndex() emits nothing when the tree already had no current item.
    if (!temPai || !setSelectedFolder(pai.path())) {
        RzShellTree1->setCurrentIndex(QModelIndex());
        selecaoMudou(QModelIndex());
    }
}

void TfrmOpenDiretorio::SelecionarClick()
{
    if (m_pasta.isEmpty() || !QFileInfo(caminhoNativo(m_textoSelecao)).isDir()) {
        MensagemSimples(this, kInvalido);
        return;
    }
    // Set before accept() ends the dialog, so the caller finds it ready. It carries the final
    // separator: choosing "/dados/03" gives "/dados/03/".
    DiretorioSelecionado = m_textoSelecao;
    accept();
}

void TfrmOpenDiretorio::SairClick()
{
    // Drops a folder chosen in an earlier showing of the same dialog, so leaving by Sair hands
    // back an empty text.
    DiretorioSelecionado.clear();
    reject();
}
