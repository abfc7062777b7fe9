/*
 * Provides the common behaviour of dialogs that edit codes in a grid of database rows, plus a few
 * helpers for other dialogs. A derived class passes a Definicao and, from FormShow, loads its rows
 * through abreDados(), which also locks the fields not listed as editable. Typed and picked codes
 * collect in cdsDados until SalvarClick writes them to the database and, if the definition asks
 * for it, runs the same query again. Painting is routed through corDaCelula(), so the derived
 * class chooses the background while the text is drawn here.
 */
#include "relacionamento.h"

#include "basedados.h"
#include "ajuda.h"
#include "gravacao.h"
#include "mensagem.h"
#include "messageservice.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cadastros {

using widgets::corWindows;

const QColor TFrmRelacionamento::kCorPar = QColor(corWindows(0xF7F9F9));
const QColor TFrmRelacionamento::kCorImpar = QColor(corWindows(0xC5DADA));
const QColor TFrmRelacionamento::kCorSemCodigo = QColor(corWindows(0x8080FF));

// Builds the bar at the end of the given layout. The stretch keeps the help button on the left and
// pushes the other two to the right. Only "&Voltar" is connected here; the caller connects ok and
// ajuda, and can insert more controls through linha.
Rodape rodapeOkVoltar(QDialog *janela, QVBoxLayout *principal, const QString &legendaOk)
{
    Rodape r;
    auto *barra = new widgets::ButtonBar(janela);
    principal->addWidget(barra);
    r.linha = barra->row();
    r.ajuda = botaoAjuda(janela);
    r.linha->addWidget(r.ajuda);
    r.linha->addStretch(1);
    const QStyle *estilo = janela->style();
    r.ok = widgets::makeButton(legendaOk, QStringLiteral("BtnOk"), estilo->standardIcon(QStyle::SP_DialogApplyButton),
                               janela);
    r.voltar = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BtnVoltar"),
                                   estilo->standardIcon(QStyle::SP_DialogCloseButton), janela);
    r.linha->addWidget(r.ok);
    r.linha->addWidget(r.voltar);
    QObject::connect(r.voltar, &QPushButton::clicked, janela, &QDialog::reject);
    return r;
}

int larguraColuna(int caracteres)
{
    // The digit 0 stands for an average character, and 14 pixels are added as a margin. If a 0 is
    // 7 pixels wide, 12 characters give 7 * 12 + 14 = 98. The font is the application's, so the
    // application object must exist before this is called.
    const QFontMetrics fm(QGuiApplication::font());
    return fm.horizontalAdvance(QLatin1Char('0')) * caracteres + 14;
}

// The definition is copied into m_def, so the caller's object may be a temporary. No rows are
// loaded here: FormShow is virtual, and a call from this constructor would not reach the derived
// class.
TFrmRelacionamento::TFrmRelacionamento(const Definicao &definicao, QWidget *parent)
    : QDialog(parent)
    , m_def(definicao)
{
    setWindowTitle(m_def.legenda);
    setSizeGripEnabled(true);

    cdsDados = new ds::Dataset(this);
    cdsDados->setObjectName(QStringLiteral("cdsDados"));
    cdsDados->setInsertsAllowed(false);   // an attempt to add a row is ignored

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);
    LbTitulo = new widgets::TitleBand(m_def.titulo, this);
    principal->addWidget(LbTitulo);

    Grade = new widgets::TVELKDBGrid(this);
    Grade->setObjectName(m_def.nomeGrade);
    Grade->setDataset(cdsDados);
    Grade->setColumns(m_def.colunas);
    Grade->setReadOnly(false);
    // F2 picks a code; typing or a double click edits the cell.
    Grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // Two filters are needed because the events arrive at different objects: F2 at the grid, and
    // the creation of a cell editor at its viewport, which is the editor's parent.
    Grade->installEventFilter(this);
    Grade->viewport()->installEventFilter(this);
    connect(Grade, &widgets::TVELKDBGrid::drawColumnCell, this, &TFrmRelacionamento::pintaCelula);
    principal->addWidget(Grade, 1);

    m_inferior = new QVBoxLayout;
    m_inferior->setSpacing(4);
    principal->addLayout(m_inferior);

    LbDica = widgets::makeLabel(widgets::displayText(m_def.dica), this);
    LbDica->setObjectName(QStringLiteral("LbDica"));
    LbDica->setStyleSheet(QStringLiteral("color: #7a1f1f; font-weight: bold;"));
    m_inferior->addWidget(LbDica);

    const Rodape rodape = rodapeOkVoltar(this, principal, m_def.legendaSalvar);
    m_rodape = rodape.linha;
    BtnAjuda = rodape.ajuda;
    BtnSalvar = rodape.ok;
    // The shared bar names this button "BtnOk"; here it takes the name of its role in this window.
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnSalvar->setToolTip(m_def.dicaSalvar);
    BtnVoltar = rodape.voltar;
    BtnVoltar->setToolTip(m_def.dicaVoltar);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFrmRelacionamento::AjudaClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmRelacionamento::SalvarClick);
}

TFrmRelacionamento::~TFrmRelacionamento() = default;

void TFrmRelacionamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events are ignored, so hiding and showing the window again does not repeat the
    // derived class's loading.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

bool TFrmRelacionamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        // Closes an open editor first, so its text is in the dataset before EscolheCodigo() works
        // on the row and cannot overwrite the picked code afterwards.
        confirmaEdicao(Grade);
        EscolheCodigo();
        return true;
    }
    // ChildPolished comes when the editor is fully constructed, so the cast to QLineEdit in
    // limitaEditor() works; at ChildAdded it could still fail. The event is not consumed and goes
    // on to the base class.
    if (objeto == Grade->viewport() && evento->type() == QEvent::ChildPolished)
        limitaEditor(static_cast<QChildEvent *>(evento)->child());
    return QDialog::eventFilter(objeto, evento);
}

void TFrmRelacionamento::limitaEditor(QObject *editor)
{
    auto *linha = qobject_cast<QLineEdit *>(editor);
    // The editor is assumed to belong to the current cell, whose column gives the field. Editors
    // that are not line edits, and columns without a field, are left alone.
    const int f = Grade->dataSource()->fieldIndex(Grade->currentIndex().column());
    if (!linha || f < 0)
        return;
    const ds::FieldDef &def = cdsDados->fieldDef(f);
    if (def.isText() && def.size > 0) {
        // Setting the limit drops the selection of the cell's text, and the
        // key that opened the editor would be added to the old code: the
        // text is selected again, so that what is typed replaces it.
        linha->setMaxLength(def.size);
        linha->selectAll();
    }
}

bool TFrmRelacionamento::abreDados(const QString &sql)
{
    // Kept so that SalvarClick can reload the same rows.
    m_sql = sql;
    cdsDados->close();
    cdsDados->setCommandText(sql);
    if (!executaProtegido(this, [this] { dm->Abre(cdsDados); }))
        return false;
    // Done after each opening, when the result's fields are known. A field is read-only unless it
    // is listed in editaveis, and names are compared without regard to case.
    for (int f = 0; f < cdsDados->fieldCount(); ++f) {
        const QString nome = cdsDados->fieldDef(f).name;
        cdsDados->setFieldReadOnly(nome, !m_def.editaveis.contains(nome, Qt::CaseInsensitive));
    }
    cdsDados->first();
    return true;
}

QString TFrmRelacionamento::texto(int linha, const QString &campo) const
{
    // An unknown field or a row out of range yields an empty string, so a caller cannot tell these
    // cases from a blank value.
    const int f = cdsDados->fieldIndex(campo);
    if (f < 0 || linha < 0 || linha >= cdsDados->recordCount())
        return {};
    return cdsDados->value(linha, f).toString();
}

void confirmaEdicao(QAbstractItemView *grade)
{
    // The delegate's own signals, as when the editor loses the focus.
    QAbstractItemDelegate *delegado = grade->itemDelegate();
    // Cell editors are direct children of the viewport. With none open, the loop does nothing, so
    // this can be called at any time.
    const QList<QWidget *> editores =
        grade->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editores) {
        // An editor already closed is hidden and may still await deletion, hence the visibility
        // test. The commit must precede the close, or the typed text would be lost.
        if (editor->isVisible()) {
            QMetaObject::invokeMethod(delegado, "commitData", Q_ARG(QWidget *, editor));
            QMetaObject::invokeMethod(delegado, "closeEditor", Q_ARG(QWidget *, editor));
        }
    }
}

// Turns a heading such as "CÓD. SIM [F2]" into "CÓD. SIM" for use in messages. A column without a
// title falls back to the field's name.
QString TFrmRelacionamento::tituloDaColuna(const QString &campo) const
{
    for (const widgets::GridColumn &c : m_def.colunas) {
        if (c.field.compare(campo, Qt::CaseInsensitive) == 0 && c.title) {
            QString titulo = *c.title;
            titulo.remove(QStringLiteral("[F2]"));
            return titulo.trimmed();
        }
    }
    return campo;
}

bool TFrmRelacionamento::gravaCodigoEscolhido(const QString &campo, const QString &codigo)
{
    if (!cdsDados->isActive() || cdsDados->isEmpty())
        return false;
    const ds::FieldDef &def = cdsDados->fieldDef(cdsDados->fieldIndex(campo));
    // The length is checked before the row is touched. For a field of size 4, "12345" is refused
    // and the row keeps its old code; a size of 0 means no limit.
    if (def.size > 0 && codigo.size() > def.size) {
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("O Código Selecionado \"%1\" tem %2 caracteres, mas a coluna \"%3\" "
                                            "aceita no máximo %4.\rO código não foi utilizado. Verifique!")
                                 .arg(codigo)
                                 .arg(codigo.size())
                                 .arg(tituloDaColuna(campo))
                                 .arg(def.size));
        return false;
    }
    const bool posto = executaProtegido(this, [&] {
        // A row already in edit is not put into edit again, so values changed earlier in it are
        // posted together with the code.
        if (cdsDados->state() != ds::Dataset::Edit)
            cdsDados->edit();
        cdsDados->field(campo).setAsString(codigo);
    });
    return posto && postaRegistro(*cdsDados);
}

bool TFrmRelacionamento::SalvarClick()
{
    if (!cdsDados->isActive())
        return false;
    // The order is editor, row, database: text still in the editor or in an unposted row would
    // otherwise be missing from the write.
    confirmaEdicao(Grade);
    if (!postaRegistro(*cdsDados))
        return false;
    if (!gravaAlteracoes(*cdsDados, m_def.tabela, m_def.chave, m_def.modo))
        return false;   // nothing committed; the changes stay in the grid
    if (m_def.mensagemSemIcone)
        MensagemSimples(nullptr, m_def.mensagemSalvo);
    else
        widgets::showMessage(m_def.legendaMensagemSalvo, widgets::MessageIcon::Information, m_def.mensagemSalvo);
    if (m_def.recarregaAposSalvar) {
        // abreDados() goes to the first row, so the position is noted before and restored after.
        // It is a row number, not a key: from row 7, a reload with 8 rows returns to 7, while one
        // with 6 rows stays on the first.
        const int linha = cdsDados->position();
        if (abreDados(m_sql) && linha > 0 && linha < cdsDados->recordCount())
            cdsDados->setPosition(linha);
    }
    // Runs after the reload, and even if the reload failed. The result is true in that case too,
    // because the changes are already committed.
    aposSalvar();
    return true;
}

void TFrmRelacionamento::pintaCelula(QPainter *painter, const QRect &retangulo, int linha, int coluna, bool focada)
{
    const QModelIndex indice = Grade->model()->index(linha, coluna);
    // The painter is also used for other cells, so its pen and font are restored at the end. The
    // background is filled first, and the text is drawn over it with 2 pixels free on either side,
    // on a single line.
    painter->save();
    painter->fillRect(retangulo, corDaCelula(linha, coluna, focada));
    painter->setPen(Qt::black);
    painter->setFont(Grade->font());
    const auto alinhamento = Qt::Alignment(indice.data(Qt::TextAlignmentRole).toInt());
    painter->drawText(retangulo.adjusted(2, 0, -2, 0), int(alinhamento | Qt::TextSingleLine),
                      indice.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace cadastros
