/*
 * Shows the error log in a read-only grid, with two fields painted by hand. setLog binds the
 * dataset, declares the columns from kColunas in field order and then rearranges only the header,
 * so a column's model number and its place on screen differ; code that needs a field looks it up
 * by name. The drawColumnCell signal leads to desenhaCelula, which takes its background from
 * fundo, and dblClick opens the full text of a line. The grid can be left without a dataset, so
 * ajustaAoLog and fundo check for one first.
 */
#include "gradelog.h"

#include "dataset.h"
#include "imgstatus.h"
#include "gridcolumns.h"

#include <QDialog>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kCampoStatus = QStringLiteral("STATUS");
const QString kCampoLinha = QStringLiteral("LINHA");

// The log's fields in the dataset's order, and where the view shows them.
struct ColunaLog
{
    const char *campo;
    const char *titulo;
    int largura;       // 0: the grid's own
    int posicaoVista;  // column of the view
};

// The array order gives the model column and posicaoVista the place on screen: SEQ is model column
// 0 but is shown third, at 2. The positions must stay a permutation of 0 to 7, since setLog looks
// for one entry for each place.
const ColunaLog kColunas[] = {
    {"SEQ", "CAMPO", 50, 2},
    {"STATUS", "STATUS", 0, 0},
    {"TIPO", "TIPO", 150, 1},
    {"ID", "ID", 0, 3},
    {"ERRO", "ERRO", 800, 4},
    {"SOLUCAO", "SOLUÇÃO A SER APLICADA", 800, 6},
    {"CORRIGIR", "VALOR DO CAMPO ATUAL", 250, 5},
    {"LINHA", "LINHA (Duplo Clique para Abrir detalhes da Linha)", 302, 7},
};

} // namespace

GradeLog::GradeLog(QWidget *parent)
    : widgets::TVELKDBGrid(parent)
{
    setReadOnly(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Stops the user from dragging columns; moveSection in setLog still works.
    horizontalHeader()->setSectionsMovable(false);
    connect(this, &widgets::TVELKDBGrid::drawColumnCell, this, &GradeLog::desenhaCelula);
    connect(this, &widgets::TVELKDBGrid::dblClick, this, &GradeLog::DBGrid1DblClick);
    // DBGrid1TitleClick: the log sorted by the clicked column, then its first record.
    setOnTitleClick([this](int coluna) { widgets::sortByColumn(dataset(), dataSource(), coluna); });
}

void GradeLog::setLog(ds::Dataset *cdsLog)
{
    setDataset(cdsLog);
    QList<widgets::GridColumn> colunas;
    for (const ColunaLog &c : kColunas) {
        widgets::GridColumn g;
        g.field = QLatin1String(c.campo);
        // The titles hold accented letters, so they are decoded as UTF-8; the field names are
        // plain ASCII.
        g.title = QString::fromUtf8(c.titulo);
        g.width = c.largura;
        g.titleAlignment = Qt::AlignCenter;
        g.readOnly = true;
        colunas.append(g);
    }
    setColumns(colunas);

    // The view order of the columns.
    QHeaderView *titulos = horizontalHeader();
    // Places are filled from the left. moveSection takes visual positions, and each move shifts
    // other sections, so the current one is asked for every time: STATUS goes from 1 to 0 and
    // pushes SEQ to 1, then TIPO goes from 2 to 1 and SEQ ends at 2.
    for (int visual = 0; visual < int(std::size(kColunas)); ++visual) {
        for (int logica = 0; logica < int(std::size(kColunas)); ++logica) {
            if (kColunas[logica].posicaoVista == visual) {
                titulos->moveSection(titulos->visualIndex(logica), visual);
                break;
            }
        }
    }
}

void GradeLog::ajustaAoLog()
{
    ds::Dataset *log = dataset();
    if (!log || !log->isActive())
        return;
    log->first();
    widgets::fitColumnsToContent(this, log);
}

int GradeLog::colunaDoCampo(const QString &campo) const
{
    return dataSource()->columnOf(campo);
}

QString GradeLog::textoLinha(int linha) const
{
    const int coluna = colunaDoCampo(kCampoLinha);
    if (coluna < 0)
        return {};
    return dataSource()->index(linha, coluna).data(Qt::DisplayRole).toString().left(kLimiteLinha);
}

QColor GradeLog::fundo(int linha, bool focada) const
{
    const ds::Dataset *d = dataset();
    // Rows count from 0, so row 0 takes CorImpar. The later tests override the earlier ones: the
    // current record wins over the stripes, and the focused cell over both.
    QColor cor = (linha + 1) % 2 == 1 ? CorImpar() : CorPar();
    if (d && d->isActive() && d->position() == linha)
        cor = CorLinha();
    if (focada)
        cor = CorFoco();
    return cor;
}

// DBGrid1DrawColumnCell: the STATUS cell shows the status image instead of
// its word; the LINHA cell shows the line's first 600 characters.
void GradeLog::desenhaCelula(QPainter *painter, const QRect &rect, int linha, int coluna, bool focada)
{
    const QString campo = dataSource()->fieldName(coluna);
    if (campo.compare(kCampoStatus, Qt::CaseInsensitive) == 0) {
        painter->save();
        painter->fillRect(rect, fundo(linha, focada));
        const QString status = dataSource()->index(linha, coluna).data(Qt::DisplayRole).toString().trimmed();
        // The match is exact and case-sensitive after trimming; any other word, even an empty one,
        // gets the warning image.
        const int imagem = status == u"ERRO" ? imgStatus::Erros : imgStatus::Advertencia;
        painter->setClipRect(rect);
        // The image shrinks with the row, so a row 12 pixels high gets a 12-pixel image, and the
        // clip keeps it from spilling into the next cell when the column is narrow.
        painter->drawPixmap(rect.left() + 22, rect.top(), imgStatus::imagem(imagem, qMin(16, rect.height())));
        painter->restore();
    } else if (campo.compare(kCampoLinha, Qt::CaseInsensitive) == 0) {
        const QString texto = textoLinha(linha);
        painter->save();
        painter->fillRect(rect, fundo(linha, focada));
        painter->setFont(font());
        painter->setPen(Qt::black);
        const QRect area = rect.adjusted(2, 0, -2, 0);
        painter->drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                          painter->fontMetrics().elidedText(texto, Qt::ElideRight, area.width()));
        painter->restore();
    }
}

void GradeLog::DBGrid1DblClick()
{
    const QModelIndex atual = currentIndex();
    // Both sides are model columns, so the header's order does not matter; without a LINHA field
    // the lookup gives -1, which no valid index matches.
    if (!atual.isValid() || atual.column() != colunaDoCampo(kCampoLinha))
        return;

    QDialog janela(this);
    janela.setObjectName(QStringLiteral("JanelaLinha"));
    janela.setWindowTitle(QString());
    janela.resize(700, 300);
    auto *v = new QVBoxLayout(&janela);
    v->setContentsMargins(0, 0, 0, 0);
    auto *memo = new QPlainTextEdit(&janela);
    memo->setObjectName(QStringLiteral("MemoLinha"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read from the model rather than through textoLinha, which would cut it at kLimiteLinha.
    memo->setPlainText(atual.data(Qt::DisplayRole).toString());
    v->addWidget(memo);
    // Centred on the main window.
    const QWidget *principal = window();
    // The offset is half of the 700 by 300 size set above, and must change with it.
    janela.move(principal->geometry().center() - QPoint(350, 150));

    // The dialog lives on the stack and exec() blocks until it closes, so the pointer must be
    // cleared before returning or janelaLinha() would give out a dangling one.
    m_janelaLinha = &janela;
    janela.exec();
    m_janelaLinha = nullptr;
}
