#pragma once

// What a person does with the module's windows, as the tests do it:
// showing a window as the main window does, clicks, typing over a field's
// text (accented letters as a keyboard sends them), choosing in a drop-down
// list by typing, a double click on a row of a list, typing into a cell of
// a grid, acting on a modal dialog or on a window of a class once it is
// shown; a watch that fails a test in seconds, naming its texts, when a
// modal window nobody expected waits for an answer; and a picture of a
// window to look at.

#include "dataset.h"
#include "velkdbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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

// Closes a modal window that a failed check left on screen, so that the
// test ends with its failure instead of waiting for an answer.
inline void fechaSeFalhou(QWidget *modal)
{
    if (!QTest::currentTestFailed() || !modal || !modal->isVisible())
        return;
    if (auto *dialogo = qobject_cast<QDialog *>(modal))
        dialogo->reject();
    else
        modal->close();
}

// Acts on the next modal dialog once it is shown (a dialog that the
// window opens with exec()). A check that fails in the action closes it.
inline void quandoModal(std::function<void(QWidget *)> acao)
{
    QTimer::singleShot(0, [acao] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        acao(modal);
        fechaSeFalhou(modal);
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

// Pastes the text over the field's whole text, as Ctrl+V does.
inline void cola(QLineEdit *campo, const QString &texto)
{
    QVERIFY2(campo->isEnabled(), qPrintable(campo->objectName() + QStringLiteral(" is disabled")));
    campo->setFocus();
    campo->selectAll();
    campo->insert(texto);
}

// The rows of a test of a CPF pasted into a register window: "colado" the
// text pasted, "gravado" the digits saved (empty: refused with the field's
// name, nothing saved).
inline void linhasCpfColado()
{
    QTest::addColumn<QString>("colado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("punctuated") << QStringLiteral("321.654.987-00") << QStringLiteral("32165498700");
    QTest::newRow("one digit too many") << QStringLiteral("321.654.987-001") << QString();
}

// The box that refuses a CPF of 12 digits in the field `rotulo`.
inline QString recusaCpfDeDozeDigitos(const QString &rotulo)
{
    return QStringLiteral("O campo \"%1\" comporta no máximo 11 dígitos, e \"321654987001\" tem 12.").arg(rotulo);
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

// The texts of a window, to name it in a failure: its title, then its
// labels' texts, joined by " | ".
inline QString textosDaJanela(QWidget *janela)
{
    QStringList textos{janela->windowTitle()};
    if (auto *caixa = qobject_cast<QMessageBox *>(janela))
        textos << caixa->text();
    for (const QLabel *rotulo : janela->findChildren<QLabel *>())
        if (rotulo->isVisible() && !rotulo->text().isEmpty() && !textos.contains(rotulo->text()))
            textos << rotulo->text();
    textos.removeAll(QString());
    return QString::fromLatin1(janela->metaObject()->className()) + QStringLiteral(": ")
           + textos.join(QStringLiteral(" | "));
}

// Watches the modal windows while it lives. A modal window (a message box,
// a dialog shown with exec(), a window over the background) that stays on
// screen for `limiteMs` without the test acting on it (quandoModal and
// quandoAparecer act within moments) fails the test at once, naming its
// texts, and is closed, so that the test goes on to its end instead of
// waiting for the test run's time limit.
//
//     acoes::VigiaDeDialogos vigia;   // in init(), or for one test
class VigiaDeDialogos : public QObject
{
public:
    explicit VigiaDeDialogos(int limiteMs = 3000, bool falhaOTeste = true)
        : m_limiteMs(limiteMs)
        , m_falhaOTeste(falhaOTeste)
    {
        m_relogio.start();
        m_olhar.setInterval(50);
        QObject::connect(&m_olhar, &QTimer::timeout, this, [this] { olha(); });
        m_olhar.start();
    }

    // The texts of the windows closed so far, in their order.
    const QStringList &inesperadas() const { return m_inesperadas; }

private:
    void olha()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_vista) {
            m_vista = modal;
            m_relogio.restart();
            return;
        }
        if (!modal || m_relogio.elapsed() < m_limiteMs)
            return;
        const QString textos = textosDaJanela(modal);
        m_inesperadas << textos;
        m_vista = nullptr;
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        if (m_falhaOTeste)
            QTest::qFail(qPrintable(QStringLiteral("a modal window nobody expected waited %1 ms: %2")
                                        .arg(m_limiteMs)
                                        .arg(textos)),
                         __FILE__, __LINE__);
    }

    int m_limiteMs;
    bool m_falhaOTeste;
    QTimer m_olhar;
    QElapsedTimer m_relogio;
    QPointer<QWidget> m_vista;
    QStringList m_inesperadas;
};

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
        const QPointer<QWidget> mostrada = janela;
        acao(janela);
        fechaSeFalhou(mostrada);
    });
    espera->start();
}

} // namespace acoes
