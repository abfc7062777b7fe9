#pragma once

// What a person does with the module's windows, as the tests do it:
// showing a window as the main window does, clicks, typing over a field's
// text, choosing in a drop-down list by typing, a double click on a row of
// a list, acting on a modal dialog; and a picture of a window to look at.

#include "dataset.h"
#include "velkdbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace acoes {

// Shows a window as the main window would (without a modal loop) and
// waits until it is on screen with its opening done.
inline bool mostra(QWidget &janela)
{
    janela.show();
    return QTest::qWaitForWindowExposed(&janela);
}

// Acts on the next modal dialog once it is shown (a dialog that the
// window opens with exec()).
inline void quandoModal(std::function<void(QWidget *)> acao)
{
    QTimer::singleShot(0, [acao] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        acao(modal);
    });
}

// With VARUR_CAPTURA_JANELA=<folder> in the environment, saves a picture
// of the window there as <nome>.png (to look at the window under a real
// display: xvfb-run with QT_QPA_PLATFORM=xcb).
inline void captura(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("VARUR_CAPTURA_JANELA");
    if (pasta.isEmpty())
        return;
    QCoreApplication::processEvents();
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")), "PNG");
}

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
