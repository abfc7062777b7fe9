/*
 * Sorts a dataset by a grid column and sets a grid's column widths from the length of its texts.
 * OrdenaPorColuna turns the column number into a field name, alternaOrdem chooses the direction,
 * and CriaIndices builds the pair of indexes behind both directions. The order in use is read back
 * from the dataset's index name, so no state is kept here between calls. AjustaColunas is separate
 * from the sorting and shares only the dataset with it.
 */
#include "ordenacolunas.h"

#include "datasetmodel.h"

#include "dataset.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <array>

namespace widgets {

namespace {

QString ascName(const QString &campo) { return QStringLiteral("idx") + campo + QStringLiteral("Asc"); }
QString decName(const QString &campo) { return QStringLiteral("idx") + campo + QStringLiteral("Dec"); }

constexpr int kMedidas = 201;        // field positions 0 to 200
constexpr int kPixelsConteudo = 8;   // per character of a value
constexpr int kPixelsTitulo = 10;    // per character of a title

} // namespace

// Leaves the ascending index selected. For the field "Nome" the pair is "idxNomeAsc" and
// "idxNomeDec".
void CriaIndices(ds::Dataset &dataset, const QString &campo)
{
    dataset.clearIndexes();
    dataset.setIndexName(QString());
    dataset.addIndex({ascName(campo), {campo}, {}, {}});
    dataset.addIndex({decName(campo), {campo}, ds::IndexDef::Descending, {}});
    dataset.setIndexName(ascName(campo));
}

void alternaOrdem(ds::Dataset &dataset, const QString &campo)
{
    const QList<ds::IndexDef> defs = dataset.indexDefs();
    if (defs.isEmpty()) {
        // Already in ascending order of the field by its field list: the
        // click asks for the other direction.
        const QString fieldList = dataset.indexFieldNames();
        CriaIndices(dataset, campo);
        // fieldList was read before CriaIndices, so this compares the order in use before the
        // click: "Nome" clicked while sorted by "Nome" turns descending, another field starts
        // ascending.
        if (!fieldList.isEmpty() && fieldList == campo)
            dataset.setIndexName(decName(campo));
        return;
    }
    const QString current = dataset.indexName();
    const auto it = std::find_if(defs.cbegin(), defs.cend(), [&](const ds::IndexDef &def) {
        return !current.isEmpty() && def.name.compare(current, Qt::CaseInsensitive) == 0;
    });
    // Any nonzero option counts as descending. With idxNomeAsc in use, "Nome" selects idxNomeDec
    // and the next call idxNomeAsc; "Data" gets a new pair.
    if (it != defs.cend() && it->fields.join(QLatin1Char(';')) == campo)
        dataset.setIndexName(it->options.toInt() != 0 ? ascName(campo) : decName(campo));
    else
        CriaIndices(dataset, campo);
}

void OrdenaPorColuna(ds::Dataset * /*clientDataset*/, DatasetModel *dataSource, int coluna)
{
    if (!dataSource)
        return;
    ds::Dataset *dataset = dataSource->dataset();
    if (!dataset || !dataset->isActive() || coluna < 0 || coluna >= dataSource->columnCount())
        return;
    alternaOrdem(*dataset, dataSource->fieldName(coluna));
    dataset->first();
}

void AjustaColunas(QTableView *grid, ds::Dataset *dataset)
{
    if (!grid || !grid->model() || !dataset)
        return;
    // Longest value per field position; zeros remain without records, so the titles then decide
    // the widths.
    std::array<int, kMedidas> maior{};
    if (dataset->isActive()) {
        const int fields = std::min(dataset->fieldCount(), kMedidas);
        while (!dataset->eof()) {
            for (int i = 0; i < fields; ++i)
                maior[size_t(i)] = std::max(maior[size_t(i)], int(dataset->field(i).asString().size()));
            dataset->next();
        }
        dataset->first();
    }
    // The widths are set exactly, also those below a view's usual minimum.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    const QAbstractItemModel *model = grid->model();
    const int columns = std::min(model->columnCount(), kMedidas);
    for (int j = 0; j < columns; ++j) {
        const int titulo = int(model->headerData(j, Qt::Horizontal, Qt::DisplayRole).toString().size());
        const int conteudo = maior[size_t(j)];
        // Column j is paired with field j. A title of 4 characters over values of up to 10 gives
        // 80 pixels; a title of 12 gives 120. A tie uses the content's factor.
        grid->setColumnWidth(j, titulo <= conteudo ? conteudo * kPixelsConteudo : titulo * kPixelsTitulo);
    }
}

} // namespace widgets
