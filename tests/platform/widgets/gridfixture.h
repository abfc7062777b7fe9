#pragma once

// A small dataset for the grid tests: a sequence, a name with accents, an
// amount with a display format and an "S"/"N" mark. The rows are stored
// (no pending changes) and the first row is current.

#include "dataset.h"

#include <QStringList>
#include <QVariantList>

namespace gridfixture {

inline void fill(ds::Dataset &d, const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        d.append();
        for (int i = 0; i < row.size(); ++i)
            d.field(i).setValue(row.at(i));
        d.post();
    }
    d.mergeChangeLog();
    d.first();
}

inline void open(ds::Dataset &d)
{
    d.setFieldDefs({ds::FieldDef::integer("SEQ"), ds::FieldDef::text("NOME", 40).setLabel("Nome do Órgão"),
                    ds::FieldDef::numeric("VALOR", 15, 2).setFormat("###,##0.00"),
                    ds::FieldDef::fixedText("MARCA", 1)});
    d.createDataSet();
    fill(d, {
                {3, "Câmara Municipal", "1234,50", "N"},
                {1, "Prefeitura de São João", "10,00", "S"},
                {4, "Fundo de Previdência", "0,25", "N"},
                {2, "Secretaria de Educação", "98765,43", "N"},
            });
}

// The values of one field, in the dataset's visible order.
inline QStringList column(const ds::Dataset &d, const QString &field)
{
    QStringList out;
    for (int r = 0; r < d.recordCount(); ++r)
        out << d.displayText(r, d.fieldIndex(field));
    return out;
}

} // namespace gridfixture
