#pragma once

// What a person does with the module's windows, as the tests do it:
// showing a window as the main window does, clicks, typing over a field's
// text (accented letters as a keyboard sends them), choosing in a drop-down
// list by typing, a double click on a row of a list, typing into a cell of
// a grid, acting on a modal dialog or on a window of a class once it is
// shown; and a picture of a window to look at.

#include "dataset.h"
#include "velkdbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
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

// Types the text key by key; letters outside ASCII (accented ones) come as
// key presses that carry their text, as a keyboard layout sends them.
inline void teclas(QWidget *alvo, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(alvo, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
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
        teclas(campo, texto);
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

// Types a value into a cell as a person does: click the cell, open its
// editor (F2, or as a double click where F2 does something else), the text,
// Enter. The cell's text is replaced.
inline void digitaNaCelula(widgets::TVELKDBGrid *grade, int linha, int coluna, const QString &texto)
{
    const QModelIndex indice = grade->model()->index(linha, coluna);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
    QCOMPARE(grade->currentIndex(), indice);
    if (grade->editTriggers() & QAbstractItemView::EditKeyPressed)
        QTest::keyClick(grade->viewport(), Qt::Key_F2);
    else
        grade->edit(indice);   // where F2 does something else, as a double click
    // The editor of an earlier cell may still wait for its deletion.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : grade->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY2(editor, "the cell opened no editor");
    editor->selectAll();
    teclas(editor, texto);
    // Enter hands the text to the dataset once control is back in the event loop.
    const QPointer<QLineEdit> aberto(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!aberto || !aberto->isVisible());
}

// Types into a cell as a person does without opening it first: click the
// cell, the keys (the first opens the editor), Enter.
inline void digitaSobreACelula(widgets::TVELKDBGrid *grade, int linha, int coluna, const QString &texto)
{
    const QModelIndex indice = grade->model()->index(linha, coluna);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
    QCOMPARE(grade->currentIndex(), indice);
    teclas(grade, texto.left(1));
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : grade->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY2(editor, "the key opened no editor");
    teclas(editor, texto.mid(1));
    const QPointer<QLineEdit> aberto(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!aberto || !aberto->isVisible());
}

// Acts on a window of the class once it is the active modal window (shown
// by exec() or over a background), within ten seconds.
template <typename Janela>
void quandoAparecer(std::function<void(Janela *)> acao)
{
    auto *espera = new QTimer;
    auto *relogio = new QElapsedTimer;
    relogio->start();
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [espera, relogio, acao] {
        auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget());
        const bool desiste = relogio->elapsed() > 10000;
        if (!janela && !desiste)
            return;
        espera->stop();
        espera->deleteLater();
        delete relogio;
        QVERIFY2(janela, "the window was not shown");
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        acao(janela);
    });
    espera->start();
}

} // namespace acoes
