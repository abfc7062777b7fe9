/*
 * Builds the module's main window and ties its menu, side bar and buttons to the windows they
 * open. Two static tables, menus() and grupos(), supply the entries; the class name in an entry
 * goes to abreJanela(), which shows a modal dialog or, for the generation window, a maximised MDI
 * child, while the Dedrix entry starts an external program. The constructor lays out the window
 * without touching the database, and the first show reads the settings and the client record
 * through dm. The generation window may refuse to close during a run, so opening a new one or
 * quitting can be deferred until it is destroyed.
 */
#include "principalvarur.h"

#include "ajuda.h"
#include "barragrupos.h"
#include "basedados.h"
#include "fundo.h"
#include "glifos.h"
#include "inifile.h"
#include "janelas.h"
#include "messageservice.h"
#include "pastas.h"
#include "programlaunch.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
// The "::/" form names a page inside a compiled HTML Help file; BitHelpClick hands it to
// AbreAjuda().
const QString kTopicoAjuda = QStringLiteral("::/TCM_CE_SIM_PG1.htm");
// Serves both as the key that montaMenu() compares with an item's class and as the base name of
// the program file DedrixClick() looks for. Changing it without the entry in menus() would send
// that item to abreJanela() as if it were a dialog.
const QString kDedrix = QStringLiteral("Dedrix");

// The menu, in menu order; an item without a class is a separator line.
struct ItemMenu
{
    const char *legenda;
    // The key of the window to open, also used for the action's object name and for acaoMenu().
    // Null marks a separator, and then the sigla is not read either.
    const char *classe;
    const char *sigla;   // the letters of its glyph
};

struct Menu
{
    const char *titulo;
    QList<ItemMenu> itens;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. A class appears at most once here, because montaMenu() stores one action per class in
// m_acoes and a second entry would replace the first.
const QList<Menu> &menus()
{
    static const QList<Menu> m = {
        {"   Cadastros",
         {
             {"Orgãos (OR.BAS - 103)", "TfrmOrgaoSIM", "OR"},
             {"-", nullptr, nullptr},
             {"Gestores/Ordenadores (GE.BAS  - 101)", "TfrmGestores", "GE"},
             {"Responsáveis pela Geração e Envio (RC.CTR - 999)", "TfrmResponsaveis", "RC"},
             {"-", nullptr, nullptr},
             {"Obras Municipais/Serviços de Engenharia (OS.OSE - 901)", "TFrmCadObras", "OS"},
             {"-", nullptr, nullptr},
             {"Diárias (DA.OUT - 805)", "TFrmCadDiarias", "DA"},
         }},
        {"Relacionamento",
         {
             {"Contas Extra-Orçamentárias", "TFrmRelacionaExtra", "EX"},
             {"-", nullptr, nullptr},
             {"Fontes de Recurso", "TFrmRelacionaFonteRecurso", "FR"},
             {"-", nullptr, nullptr},
             {"Contas Bancárias com Unidades Orçamentárias", "TFRMCCorrente", "CC"},
             {"Definir Unidade Orçamentária padrão para as  Receitas", "TFrmUnidadeReceita", "UR"},
             {"-", nullptr, nullptr},
             {"Configuração dos Tipos de Folha de Pagamento / Diárias", "TFrmFolha", "FP"},
             {"-", nullptr, nullptr},
             {"Códigos para Unidades Orçamentárias (UO.BAS - 104)", "TFSIMUOrcamentaria", "UO"},
             {"Códigos para Orgãos (OR.BAS - 103)", "TFSIMPoder", "OR"},
             {"Códigos para Unidades Gestoras (UG.BAS - 108) ", "TFSIMUnidade", "UG"},
         }},
        {"   Utilitários",
         {
             {"Importação dos Arquivos da Folha de Pagto (.CPF)", "TfrmImportaFolha", "CPF"},
             {"Comparar Arquivo Externo da Folha de Pagamento", "TfrmComparaFolha", "CF"},
             {"-", nullptr, nullptr},
             {"Caminho do Editor de Texto (Bloco de Notas)", "TfrmCaminhoNotas", "ED"},
             {"-", nullptr, nullptr},
             {"Dedrix  (Fornecedores)", "Dedrix", "DX"},
         }},
    };
    return m;
}

// The group bar: groups top to bottom, buttons in order.
struct BotaoGrupo
{
    // An empty legend makes montaBarraLateral() use the generation glyph and a tooltip instead of
    // the lettered glyph; the button then ignores its sigla.
    const char *legenda;
    const char *classe;
    const char *sigla;   // the letters of its glyph
};

struct Grupo
{
    const char *titulo;
    QList<BotaoGrupo> botoes;
};

// Class names repeat those of menus(), so a button and a menu item with the same class open the
// same window. The legends differ because they are shortened for the narrow bar, and some are
// padded with spaces.
const QList<Grupo> &grupos()
{
    static const QList<Grupo> g = {
        {"Gerar Arquivo SIM", {{"", "TfrmGeraArquivoTXT", "SIM"}}},
        {"Cadastros",
         {
             {"Dados Orgãos     ", "TfrmOrgaoSIM", "OR"},
             {"Gestores/Orden.", "TfrmGestores", "GE"},
             {"Resp. pelo Envio ", "TfrmResponsaveis", "RC"},
             {" Cad. Obras        ", "TFrmCadObras", "OS"},
             {" Cad. Diárias       ", "TFrmCadDiarias", "DA"},
         }},
        {"Tabelas",
         {
             {"Cód. Extra Orç.", "TFrmRelacionaExtra", "EX"},
             {"Fontes Recurso", "TFrmRelacionaFonteRecurso", "FR"},
             {"UO para Contas", "TFRMCCorrente", "CC"},
             {"UO das Receitas", "TFrmUnidadeReceita", "UR"},
             {"Folha Pagam.  ", "TFrmFolha", "FP"},
             {"Cód. Orgãos        ", "TFSIMPoder", "OR"},
             {"Cód. Un. Gestora", "TFSIMUnidade", "UG"},
             {"Cód. Un. Orçam. ", "TFSIMUOrcamentaria", "UO"},
         }},
    };
    return g;
}

// A file of the program folder whose name is one of `nomes`, found without
// regard to case (a Windows installation copied to a case-sensitive file
// system keeps working). Empty when there is none.
QString arquivoDoPrograma(const QStringList &nomes)
{
    const QDir pasta(pastaPrograma());
    const QFileInfoList arquivos = pasta.entryInfoList(QDir::Files | QDir::Hidden);
    // The names form the outer loop, so their order is a priority: with {"Dedrix.exe", "Dedrix"} a
    // file DEDRIX.EXE wins over a file Dedrix, whatever the folder order. Only files are listed,
    // so a folder called Dedrix does not match; hidden files do count.
    for (const QString &nome : nomes) {
        for (const QFileInfo &info : arquivos) {
            if (info.fileName().compare(nome, Qt::CaseInsensitive) == 0)
                return info.absoluteFilePath();
        }
    }
    return {};
}

// The black title banner with the module's name.
class Banner : public QWidget
{
public:
    explicit Banner(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setMinimumWidth(200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::black);

        QFont grande = font();
        // Sizes are in pixels, not points, because the panel around the banner has a fixed pixel
        // height and the text must keep fitting at other font resolutions.
        grande.setBold(true);
        grande.setPixelSize(30);
        QFont pequena = font();
        pequena.setBold(true);
        pequena.setPixelSize(17);

        const QString nome = QStringLiteral("VAR-UR");
        const QString sistema = QStringLiteral("  SIM - Sistema de Informações Municipais");
        const int x = 18;
        // The baseline sits a little under the middle so that the capitals look centred. At the
        // panel's height of 71 this gives 35 + 11 = 46, and the line below is drawn at 55.
        const int base = height() / 2 + 11;
        p.setFont(grande);
        p.setPen(QColor(0x40, 0xb0, 0xb0));
        p.drawText(x, base, nome);
        // The second text starts where the first ends, so the width has to be measured with the
        // large font; the two leading spaces of the second text make the gap.
        const int largura = QFontMetrics(grande).horizontalAdvance(nome);
        p.setFont(pequena);
        p.setPen(Qt::white);
        p.drawText(x + largura, base, sistema);

        // A thin teal line under the title.
        p.setPen(QPen(QColor(0x40, 0x80, 0x80), 2));
        p.drawLine(x, base + 9, x + largura + QFontMetrics(pequena).horizontalAdvance(sistema), base + 9);
    }
};

// The work area behind the MDI children, with the module's name faintly in the middle.
class AreaTrabalho : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints the background first; the text would be covered if it were drawn
        // before. The painter then works on the viewport, since QMdiArea is a scroll area and its
        // visible surface is the viewport, not the widget itself.
        QMdiArea::paintEvent(event);
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        QFont grande = font();
        grande.setBold(true);
        grande.setPixelSize(72);
        QFont pequena = font();
        pequena.setPixelSize(18);
        const QRect area = viewport()->rect();
        p.setPen(QColor(0x40, 0x80, 0x80, 60));
        p.setFont(grande);
        // Trimming 40 from the bottom lifts the centre by 20 pixels, and trimming 70 from the top
        // of the second rectangle lowers its centre by 35. The two lines are thus centred 55
        // pixels apart at any window size.
        p.drawText(area.adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("VAR-UR"));
        p.setFont(pequena);
        p.setPen(QColor(0x40, 0x80, 0x80, 110));
        p.drawText(area.adjusted(0, 70, 0, 0), Qt::AlignCenter,
                   QStringLiteral("Geração dos Arquivos do SIM para o Tribunal de Contas dos Municípios"));
    }
};

} // namespace

QString versaoPrograma()
{
    // VARUR_VERSAO must be defined as a string literal by the build, because QStringLiteral needs
    // its text at compile time.
    return QStringLiteral(VARUR_VERSAO);
}

TFrmPrincipalVARUR::TFrmPrincipalVARUR(const QStringList &argumentos, QWidget *parent)
    : QMainWindow(parent)
{
    widgets::nameAfterClass(this);
    // The module's icon: the title bar, the task bar and the MDI child's system menu.
    setWindowIcon(glifoGeracao());

    auto *central = new QWidget(this);
    auto *coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    montaBanner(coluna);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    montaBarraLateral(linha);
    m_mdi = new AreaTrabalho(central);
    m_mdi->setObjectName(QStringLiteral("areaMdi"));
    m_mdi->setBackground(QColor(0xc9, 0xd8, 0xd8));
    linha->addWidget(m_mdi, 1);
    coluna->addLayout(linha, 1);
    setCentralWidget(central);

    montaMenu();
    montaStatus();

    // Key preview: F1 opens the module's help page from anywhere in the window.
    auto *ajuda = new QShortcut(QKeySequence::HelpContents, this);
    connect(ajuda, &QShortcut::activated, this, &TFrmPrincipalVARUR::BitHelpClick);

    resize(1180, 760);
    // Has to come after montaStatus(), since it writes into the status panels created there. The
    // work that needs the database waits for the first show instead.
    FormCreate(argumentos);
}

TFrmPrincipalVARUR::~TFrmPrincipalVARUR() = default;

void TFrmPrincipalVARUR::montaBanner(QVBoxLayout *layout)
{
    auto *painel2 = new QWidget(this);
    painel2->setObjectName(QStringLiteral("painel2"));
    painel2->setFixedHeight(71);
    painel2->setAutoFillBackground(true);
    QPalette pal = painel2->palette();
    pal.setColor(QPalette::Window, Qt::black);
    painel2->setPalette(pal);

    auto *h = new QHBoxLayout(painel2);
    h->setContentsMargins(0, 0, 6, 0);
    h->addWidget(new Banner(painel2), 1);

    SpeedButton1 = new QToolButton(painel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Sair"));
    SpeedButton1->setIcon(glifoSair());
    SpeedButton1->setIconSize(QSize(28, 28));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(64, 62);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-family: Tahoma; font-weight: bold; border: 1px solid transparent;"
        " border-radius: 4px; background: transparent; }"
        "QToolButton:hover { border-color: #408080; background: #1a2e2e; }"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalVARUR::SpeedButton1Click);
    h->addWidget(SpeedButton1);

    layout->addWidget(painel2);
}

void TFrmPrincipalVARUR::montaBarraLateral(QHBoxLayout *layout)
{
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setFixedWidth(157);
    barra->setAttribute(Qt::WA_StyledBackground);
    // The selector is limited to the object name so that the teal does not spread to the child
    // widgets; renaming the object would lose the colour.
    barra->setStyleSheet(QStringLiteral("QWidget#Barra { background: #408080; }"));
    auto *v = new QVBoxLayout(barra);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    RzGroupBar1 = new BarraGrupos(barra);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    for (const Grupo &g : grupos()) {
        // The index returned for the group is what places the following buttons in it, so the
        // group must be added before its buttons.
        const int indice = RzGroupBar1->adicionaGrupo(QString::fromUtf8(g.titulo));
        for (const BotaoGrupo &b : g.botoes) {
            const QString legenda = QString::fromUtf8(b.legenda);
            const QString classe = QString::fromLatin1(b.classe);
            const QIcon icone = legenda.isEmpty() ? glifoGeracao()
                                                  : glifoSigla(QString::fromLatin1(b.sigla), Qt::white,
                                                               QColor(0x1f, 0x5f, 0x5f));
            QToolButton *botao = RzGroupBar1->adicionaBotao(
                indice, legenda, icone, legenda.isEmpty() ? QStringLiteral("Impressão dos Anexos") : QString());
            botao->setObjectName(QStringLiteral("btn") + classe);
            // The class name is captured by value, because the loop variable is gone by the time
            // the button is clicked.
            connect(botao, &QToolButton::clicked, this, [this, classe] { abreJanela(classe); });
        }
    }
    // The bar scrolls when an open group is taller than the screen leaves it:
    // opening or closing a group never changes the main window's minimum size.
    auto *rolagem = new QScrollArea(barra);
    rolagem->setObjectName(QStringLiteral("rolagemGrupos"));
    rolagem->setWidget(RzGroupBar1);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A thin bar, so the buttons keep their width when it shows.
    rolagem->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: #356d6d; margin: 0; }"
        "QScrollBar::handle:vertical { background: #a0d0d0; min-height: 20px; border-radius: 3px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    // The viewport shows wherever the group bar leaves space, for instance with the groups closed,
    // so it gets the same teal as the bar around it.
    QPalette fundo = rolagem->viewport()->palette();
    fundo.setColor(QPalette::Window, QColor(0x40, 0x80, 0x80));
    rolagem->viewport()->setPalette(fundo);
    v->addWidget(rolagem, 1);

    auto *rodape = new QWidget(barra);
    rodape->setObjectName(QStringLiteral("painelHelp"));
    rodape->setAttribute(Qt::WA_StyledBackground);
    rodape->setStyleSheet(QStringLiteral("QWidget#painelHelp { background: black; }"));
    auto *r = new QVBoxLayout(rodape);
    r->setContentsMargins(4, 4, 4, 4);
    BitHelp = new QToolButton(rodape);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setText(QStringLiteral("Arquivo de Help"));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitHelp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BitHelp->setAutoRaise(true);
    BitHelp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BitHelp->setCursor(Qt::PointingHandCursor);
    BitHelp->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; padding: 4px; }"
        "QToolButton:hover { border-color: #408080; }"));
    connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalVARUR::BitHelpClick);
    r->addWidget(BitHelp);
    v->addWidget(rodape);

    layout->addWidget(barra);
}

void TFrmPrincipalVARUR::montaMenu()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    barra->setStyleSheet(QStringLiteral(
        "QMenuBar { background: white; border-bottom: 1px solid #9fb8b8; }"
        "QMenuBar::item { padding: 4px 10px; background: transparent; }"
        "QMenuBar::item:selected { background: #009f9f; color: white; border: 1px solid black; }"
        "QMenu { background: white; border: 1px solid #408080; }"
        "QMenu::item { padding: 5px 24px 5px 30px; }"
        "QMenu::item:selected { background: #009f9f; color: white; border: 1px solid black; }"
        "QMenu::separator { height: 1px; background: #9fb8b8; margin: 3px 8px; }"
        "QMenu::icon { padding-left: 6px; }"));

    for (const Menu &menu : menus()) {
        QMenu *m = barra->addMenu(QString::fromUtf8(menu.titulo));
        for (const ItemMenu &item : menu.itens) {
            // Separators have no class, legend to show or glyph letters, so they must be handled
            // before the conversions below.
            if (!item.classe) {
                m->addSeparator();
                continue;
            }
            const QString classe = QString::fromLatin1(item.classe);
            QAction *acao = m->addAction(glifoSigla(QString::fromLatin1(item.sigla), QColor(0x40, 0x80, 0x80),
                                                    Qt::white, 18),
                                         QString::fromUtf8(item.legenda));
            acao->setObjectName(QStringLiteral("mnu") + classe);
            m_acoes.insert(classe, acao);
            // Dedrix is a program of its own and not a dialog of this module, so it must not reach
            // abreJanela().
            if (classe == kDedrix)
                connect(acao, &QAction::triggered, this, &TFrmPrincipalVARUR::DedrixClick);
            else
                connect(acao, &QAction::triggered, this, [this, classe] { abreJanela(classe); });
        }
    }
}

void TFrmPrincipalVARUR::montaStatus()
{
    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setStyleSheet(QStringLiteral(
        "QStatusBar { background: #e8eeee; border-top: 1px solid #9fb8b8; }"
        "QStatusBar::item { border: none; }"
        "QLabel { border: 1px solid #a8bcbc; border-radius: 2px; padding: 1px 4px; background: white; }"));
    // The first three panels keep exactly these widths; for the fourth, 40 is only a minimum.
    // FormShow() fills panel 0 with the year and panel 1 with the client's name, FormCreate()
    // fills panel 2 with the version and panel 3 with the user.
    const int larguras[4] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        m_paineis[i] = new QLabel(status);
        m_paineis[i]->setObjectName(QStringLiteral("painel%1").arg(i));
        m_paineis[i]->setAlignment(Qt::AlignCenter);
        m_paineis[i]->setMinimumWidth(larguras[i]);
        // The last panel takes the rest of the bar.
        if (i < 3)
            m_paineis[i]->setFixedWidth(larguras[i]);
        status->addWidget(m_paineis[i], i == 3 ? 1 : 0);
    }
}

QString TFrmPrincipalVARUR::painel(int indice) const
{
    // The index must be from 0 to 3; it is not checked.
    return m_paineis[indice]->text();
}

QAction *TFrmPrincipalVARUR::acaoMenu(const QString &classe) const
{
    // Gives null for a class without a menu item, such as the generation window, which is only on
    // the side bar.
    return m_acoes.value(classe);
}

void TFrmPrincipalVARUR::FormCreate(const QStringList &argumentos)
{
    // An installed product carries its own program beside this one.
    const QString velk = arquivoDoPrograma({QStringLiteral("MAVRO8.exe"), QStringLiteral("MAVRO8")});
    // The date in the title is the modification date of the file found, not of this module, and
    // follows the system's short format, which the default locale set below does not change.
    // Without the file the title is the generic one.
    if (!velk.isEmpty()) {
        const QDate data = QFileInfo(velk).lastModified().date();
        setWindowTitle(QStringLiteral("VELK 8.0 - MODULO VAR-UR - Atualizado dia ")
                       + QLocale::system().toString(data, QLocale::ShortFormat) + QStringLiteral("   ")
                       + QStringLiteral("Versão : ") + versaoPrograma());
    } else {
        setWindowTitle(QStringLiteral("Tribunal de Contas dos Municípios do Estado do Ceará"));
    }
    m_paineis[2]->setText(QStringLiteral("Versão : ") + versaoPrograma());
    // The user name is the third element of the list. value() gives an empty string when the list
    // is shorter, so the panel then shows only its label.
    m_paineis[3]->setText(QStringLiteral("Usuário: ") + argumentos.value(2));

    // Dates are shown and read as dd/mm/yyyy from here on.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TFrmPrincipalVARUR::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_mostrado)
        return;
    // Show events can come more than once, for example when the window is hidden and shown again.
    // The flag is set before FormShow() runs, so another show event arriving during it does not
    // start the opening steps a second time.
    m_mostrado = true;
    FormShow();
}

void TFrmPrincipalVARUR::FormShow()
{
    // A failure skips the remaining steps; the window stays usable.
    executaProtegido(this, [this] {
        VelkIni ini;
        try {
            // A settings file that cannot be read is not fatal: ini keeps its default values,
            // panel 0 shows the default year and the database steps still run. Other exceptions go
            // on to executaProtegido().
            ini = VelkIni::ler();
        } catch (const profile::ProfileError &) {
        }
        m_paineis[0]->setText(ini.ano);

        // The first database access: the connection opens here.
        dm->Abre(dm->qrCliente);
        Exercicio = dm->qrCliente->field(QStringLiteral("MEXER")).asString();
        m_paineis[1]->setText(dm->qrCliente->field(QStringLiteral("CLNT1")).asString());
        dm->qrCliente->close();

        copiaCodigosTce(QStringLiteral("DESDIS"));
        copiaCodigosTce(QStringLiteral("RECDIS"));
        RzGroupBar1->fechaTodos();
    });
}

// Court codes that the product kept in BALCO_TCE move to COD_TCE, once: only
// while no row of the table has a court code yet. The copy and the clearing
// of the old column commit together.
void TFrmPrincipalVARUR::copiaCodigosTce(const QString &tabela)
{
    // The dataset is shared, so it is closed before its command changes and again once the count
    // is read. The table name is joined to the text because SQL cannot bind an identifier; the
    // callers pass fixed names.
    dm->qrAtualiza->close();
    dm->qrAtualiza->setCommandText(QStringLiteral("SELECT COUNT(*) AS TOT FROM ") + tabela
                                   + QStringLiteral(" WHERE COALESCE(COD_TCE, '') <> ''"));
    dm->Abre(dm->qrAtualiza);
    const qint64 comCodigo = dm->qrAtualiza->field(QStringLiteral("TOT")).asLargeInt();
    dm->qrAtualiza->close();
    // One filled COD_TCE is enough to leave the whole table alone. With 40 rows and no code, TOT
    // is 0 and all 40 are copied; if a copied code was not empty, the next start counts at least 1
    // and returns here, so codes entered later are not overwritten.
    if (comCodigo != 0)
        return;

    fb::Transaction transacao(dm->Conexao());
    // The copy must come before the clearing, or the old codes would be lost.
    fb::Statement(transacao, QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET COD_TCE = BALCO_TCE")).execute();
    fb::Statement(transacao, QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET BALCO_TCE = NULL")).execute();
    transacao.commit();
}

void TFrmPrincipalVARUR::abreJanela(const QString &classe)
{
    // The generation window is an MDI child that stays open beside the menu, so it takes its own
    // path; the other classes are dialogs.
    if (classe == kJanelaGeracao) {
        BtnGeraArquivoClick();
        return;
    }
    // janelas::dialogo() gives a creating function that is called at once, so the class names in
    // the tables must be ones it knows. The dialog has this window as parent, but the unique_ptr
    // destroys it on return, so closed dialogs do not pile up until the program ends.
    std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(this));
    MostraFormFundo(janela.get());
}

QMdiSubWindow *TFrmPrincipalVARUR::janelaGeracao() const
{
    QMdiSubWindow *atual = m_mdi->currentSubWindow();
    // Visibility matters because a closed child is hidden at once but may stay in the list until
    // its deferred deletion; counting it would make the callers think a window is still open.
    if (atual && atual->isVisible())
        return atual;
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Closes and destroys the open generation window. False when there was none
// or when it refused to close; when it refused because its run is stopping
// at its user's word and it closes itself then, `depois` runs after that.
bool TFrmPrincipalVARUR::fechaJanelaGeracao(void (TFrmPrincipalVARUR::*depois)())
{
    QMdiSubWindow *janela = janelaGeracao();
    if (!janela)
        return false;
    if (!janela->close()) {
        // The window is still there, so the wish is only noted. With no `depois` nothing is
        // connected and the refusal simply stands.
        aposFecharGeracao(janela, depois);
        return false;
    }
    // Deleting here, instead of waiting for the event loop, means the old window is gone before
    // BtnGeraArquivoClick() creates the next one.
    delete janela;
    return true;
}

void TFrmPrincipalVARUR::aposFecharGeracao(QMdiSubWindow *janela, void (TFrmPrincipalVARUR::*depois)())
{
    // The test is made on the widget inside the MDI frame, which is the one that knows about the
    // run. A widget that does not implement FechaAoParar, or does not mean to close when it stops,
    // gets no connection.
    const auto *fecha = dynamic_cast<const janelas::FechaAoParar *>(janela->widget());
    // The connection is queued because destroyed is emitted from within the destructor, and
    // `depois` may create or close windows; it runs from the event loop instead. It is unique so
    // that repeated clicks while the run is stopping cause one follow-up action, not several.
    if (depois && fecha && fecha->fechaAoParar())
        connect(janela, &QObject::destroyed, this, depois,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void TFrmPrincipalVARUR::fechaAposGeracao()
{
    // Wraps close(), which returns bool and so does not fit the void member pointer that
    // aposFecharGeracao() takes. It passes through closeEvent() again, now without the window that
    // refused.
    close();
}

void TFrmPrincipalVARUR::BtnGeraArquivoClick()
{
    // The open window refused to close; a new one opens when it closes
    // after its run, if its user chose that.
    if (janelaGeracao() && !fechaJanelaGeracao(&TFrmPrincipalVARUR::BtnGeraArquivoClick))
        return;
    const janelas::CriaJanelaMdi cria = janelas::janelaMdi(kJanelaGeracao);
    QWidget *janela = cria(m_mdi);
    // Drawn once, already maximised.
    setUpdatesEnabled(false);
    QMdiSubWindow *filho = m_mdi->addSubWindow(janela);
    filho->setObjectName(QStringLiteral("mdi") + kJanelaGeracao);
    // Its system menu, in the menu bar while it is maximised, shows the module's icon.
    filho->setWindowIcon(windowIcon());
    filho->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalVARUR::SpeedButton1Click()
{
    // With a generation window open, the first click closes only that window and a second click
    // leaves the program. No follow-up is passed, so a refused close does not lead to quitting
    // later.
    if (janelaGeracao()) {
        fechaJanelaGeracao();
        return;
    }
    close();
}

void TFrmPrincipalVARUR::BitHelpClick()
{
    AbreAjuda(kTopicoAjuda);
}

void TFrmPrincipalVARUR::DedrixClick()
{
    const QString problema = QStringLiteral(
        "Houve Algum Problema Com o \"Dedrixa\" !\r\r               Favor Verificar !!!               ");
    // A failed start and an exception end in the same message, while a missing file has its own
    // text, with the download address added only if one is configured.
    try {
        const QString programa = arquivoDoPrograma({kDedrix + QStringLiteral(".exe"), kDedrix});
        if (programa.isEmpty()) {
            // Where to download it only when the installation names an address.
            const QString endereco = parametroVarur(QStringLiteral("URL_DEDRIX"));
            QString texto = QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                                           "Arquivo: \"Dedrix.exe\"");
            if (!endereco.trimmed().isEmpty())
                texto += QStringLiteral("\rFaça um Donwload do Arquivo em: \"") + endereco + QStringLiteral("\"!");
            widgets::showMessage(kAtencao, widgets::MessageIcon::Information, texto);
            return;
        }
        if (!widgets::launchProgram(programa))
            widgets::showMessage(kAtencao, widgets::MessageIcon::Information, problema);
    } catch (const std::exception &) {
        widgets::showMessage(kAtencao, widgets::MessageIcon::Information, problema);
    }
}

void TFrmPrincipalVARUR::closeEvent(QCloseEvent *event)
{
    // The generation window saves its choices when it closes.
    m_mdi->closeAllSubWindows();
    // A child that accepted the close is hidden by now, so a visible one is one that refused.
    // Ignoring the event keeps the main window open, and with it the run.
    if (QMdiSubWindow *geracao = janelaGeracao()) {
        // It refused: its run goes on. When its user chose there to stop
        // the run, it closes once the run has stopped, and the program then.
        aposFecharGeracao(geracao, &TFrmPrincipalVARUR::fechaAposGeracao);
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
