#pragma once

// What a person does in a register window, as the tests do it: clicks,
// typing over a field's text, choosing in a drop-down list by typing, a
// double click on a row of the list.

#include "dataset.h"
#include "velkdbgrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace acoes {

// The texts of a field over every row of a dataset, in its order.
inline QStringList coluna(ds::Dataset *dados, const QString &campo)
{
    QStringList valores;
    for (int r = 0; r < dados->recordCount(); ++r)
        valores << dados->displayText(r, dados->fieldIndex(campo));
    return valores;
}

inline void clica(QAbstractButton *botao)
{
    QVERIFY2(botao->isEnabled(), qPrintable(botao->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(botao, Qt::LeftButton);
}

// Selects the whole text and types over it (an empty text clears it).
inline void digita(QLineEdit *campo, const QString &texto)
{
    QVERIFY2(campo->isEnabled(), qPrintable(campo->objectName() + QStringLiteral(" is disabled")));
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    if (texto.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        QTest::keyClicks(campo, texto);
}

// Goes down the list with the arrow keys, from the first choice, to the
// first one that starts with the text.
inline void escolhe(QComboBox *combo, const QString &inicio)
{
    QVERIFY2(combo->isEnabled(), qPrintable(combo->objectName() + QStringLiteral(" is disabled")));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && !combo->currentText().startsWith(inicio); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY2(combo->currentText().startsWith(inicio), qPrintable(combo->currentText()));
}

inline void clicaDuasVezesNaLinha(widgets::TVELKDBGrid *grade, int linha)
{
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, 0)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

} // namespace acoes
