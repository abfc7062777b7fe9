// The folder chooser over real folders in a temporary directory.

#include "opendiretorio.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using widgets::MessageButton;
using widgets::RecordingMessageService;

namespace {

// A folder as the person sees it on this system: native separators, one
// separator at the end ("C:\\SIM\\" on Windows, "/home/ana/SIM/" elsewhere).
QString textoDoCaminho(const QString &pasta)
{
    // The separator is added whatever pasta ends with, so pasta must come without one: "/tmp/x"
    // gives "/tmp/x/", but a root folder "/" would give "//".
    return QDir::toNativeSeparators(pasta) + QDir::separator();
}

// Answers the "Nova Pasta" box once it is open: types `nome` and presses OK,
// or cancels it. `visto` receives the box's caption, prompt and preset text.
void respondeNovaPasta(const QString &nome, bool aceita, QStringList *visto)
{
    // Call this before the click that opens the box. The click comes back after the box is
    // answered, so the answer has to come from a timer that ticks while the box is open.
    auto *espera = new QTimer(qApp);
    espera->setInterval(10);
    // The lambda keeps its own copies of nome, aceita and the pointer, since it runs after this
    // function has returned; the list behind visto must outlive the box.
    QObject::connect(espera, &QTimer::timeout, espera, [=] {
        auto *caixa = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        // Stopping first keeps a later tick from answering a second time. The timer is deleted
        // later because this code runs inside its own signal.
        espera->stop();
        espera->deleteLater();
        *visto = {caixa->windowTitle(), caixa->labelText(), caixa->textValue()};
        if (aceita) {
            caixa->setTextValue(nome);
            caixa->accept();
        } else {
            caixa->reject();
        }
    });
    espera->start();
}

QStringList entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// QtTest calls init before each test function and each data row, so a case starts with an empty
// folder "saida" and cannot see what an earlier one created. Dialogs are opened with show(), not
// exec(), so control stays with the test, which clicks the buttons and then reads the dialog's
// public state.
class TstOpenDiretorio : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_base;   // native path of the folder the tests work in

private slots:
    void init()
    {
        // The assignment destroys the previous QTemporaryDir, which removes its folder from the
        // disk with what the last case left there.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_base = QDir(m_dir->path()).filePath("saida");
        QVERIFY(QDir().mkpath(m_base));
    }

    void textoDaSelecao()
    {
        TfrmOpenDiretorio janela;
        QVERIFY(janela.DiretorioSelecionado.isEmpty());
        QVERIFY(janela.setSelectedFolder(m_base));
        const QString esperado = textoDoCaminho(m_base);
        QCOMPARE(janela.textoSelecao(), esperado);
        QCOMPARE(janela.RzStatusBar1->findChild<QLabel *>()->text(), esperado);
        // A path text presets the same folder.
        QVERIFY(janela.setSelectedFolder(QDir(m_dir->path()).path()));
        // The line above moved the selection to the parent folder, so this call has to change it
        // back. The text ends in a separator, yet selectedFolder() returns the path without one.
        QVERIFY(janela.setSelectedFolder(esperado));
        QCOMPARE(janela.selectedFolder(), m_base);
        QVERIFY(!janela.setSelectedFolder(esperado + "inexistente"));
        QCOMPARE(janela.textoSelecao(), esperado);
    }

    void raizSemSeparadorDobrado()
    {
        TfrmOpenDiretorio janela;
        // The root path ends in a separator already, so adding one blindly, as textoDoCaminho
        // does, would give "//" instead of "/".
        QVERIFY(janela.setSelectedFolder(QDir::rootPath()));
        const QString texto = janela.textoSelecao();
        QVERIFY2(texto.endsWith(QDir::separator()) && !texto.endsWith(QString(2, QDir::separator())), qPrintable(texto));
        QCOMPARE(texto, QDir::toNativeSeparators(texto));
        QCOMPARE(QDir::cleanPath(caminhoNativo(texto)), QDir::cleanPath(QDir::rootPath()));
    }

    void semPastaSelecionada()
    {
        // The recorder is not handed to the dialog; it catches the message boxes while it exists,
        // so it has to be created before the click that raises one.
        RecordingMessageService caixas;
        TfrmOpenDiretorio janela;
        janela.RzShellTree1->setCurrentIndex(QModelIndex());
        // With no folder the text is an empty path plus the separator, so it is not empty and
        // cannot serve as a test for "nothing selected".
        QCOMPARE(janela.textoSelecao(), QString(QDir::separator()));
        QTest::mouseClick(janela.BtnSelecionar, Qt::LeftButton);
        QTest::mouseClick(janela.BtnNovaPasta, Qt::LeftButton);
        QTest::mouseClick(janela.BtnDeletarPasta, Qt::LeftButton);
        // Three clicks give three boxes with the same text, one per button; without a folder the
        // delete button asks no question first.
        QCOMPARE(caixas.texts(), QStringList(3, TfrmOpenDiretorio::kInvalido));
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::None);
        QVERIFY(janela.DiretorioSelecionado.isEmpty());
    }

    void selecionar()
    {
        RecordingMessageService caixas;
        TfrmOpenDiretorio janela;
        janela.show();
        QVERIFY(janela.setSelectedFolder(m_base));
        QTest::mouseClick(janela.BtnSelecionar, Qt::LeftButton);
        QCOMPARE(caixas.count(), 0);
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        // The closing separator lets a caller append a name directly. On Linux "/tmp/x/saida/"
        // becomes "/tmp/x/saida/201301\" in the last check below, and caminhoNativo turns that
        // into "/tmp/x/saida/201301/".
        QCOMPARE(janela.DiretorioSelecionado, textoDoCaminho(m_base));
        // Not one separator of another system's form.
        const QChar outro = QDir::separator() == u'/' ? u'\\' : u'/';
        QVERIFY2(!janela.DiretorioSelecionado.contains(outro), qPrintable(janela.DiretorioSelecionado));
        // The generation window's way: folder + month + "\", then native.
        QCOMPARE(caminhoNativo(janela.DiretorioSelecionado + "201301\\"), m_base + QDir::separator() + "201301"
                                                                              + QDir::separator());
    }

    void selecionarPastaQueSumiu()
    {
        RecordingMessageService caixas;
        const QString pasta = QDir(m_base).filePath("efemera");
        QVERIFY(QDir().mkdir(pasta));
        TfrmOpenDiretorio janela;
        janela.show();
        QVERIFY(janela.setSelectedFolder(pasta));
        // The folder goes after the preset, because setSelectedFolder refuses a missing one. The
        // select button must therefore look at the disk again and not rely on the earlier check.
        QVERIFY(QDir().rmdir(pasta));
        QTest::mouseClick(janela.BtnSelecionar, Qt::LeftButton);
        QCOMPARE(caixas.texts(), QStringList{TfrmOpenDiretorio::kInvalido});
        QVERIFY(janela.isVisible());
        QVERIFY(janela.DiretorioSelecionado.isEmpty());
    }

    void sairEFechar()
    {
        TfrmOpenDiretorio janela;
        janela.show();
        // A marker value shows which way out touches the choice: it survives close() and the
        // second show(), so the empty text at the end comes from BtnSair.
        janela.DiretorioSelecionado = "C:\\ANTES\\";
        janela.close();   // the close box leaves the choice alone
        QCOMPARE(janela.DiretorioSelecionado, QStringLiteral("C:\\ANTES\\"));
        janela.show();
        QTest::mouseClick(janela.BtnSair, Qt::LeftButton);
        QVERIFY(janela.DiretorioSelecionado.isEmpty());
        QVERIFY(!janela.isVisible());
    }

    void novaPasta_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QStringList>("depois");      // entries of the base folder afterwards
        QTest::addColumn<QString>("mensagem");       // start of the box's text; empty: no box

        const QStringList antes{"Existente"};
        const QString invalido = TfrmOpenDiretorio::kNomeInvalido;
        QTest::newRow("the preset name") << "Nova Pasta" << true << QStringList{"Existente", "Nova Pasta"} << "";
        QTest::newRow("accents and spaces") << QString::fromUtf8("Relatórios 2013") << true
                                            << QStringList{"Existente", QString::fromUtf8("Relatórios 2013")} << "";
        QTest::newRow("cancel creates nothing") << "Nova Pasta" << false << antes << "";
        QTest::newRow("an existing folder") << "Existente" << true << antes << TfrmOpenDiretorio::kJaExiste;
        QTest::newRow("a slash") << "a/b" << true << antes << invalido;
        QTest::newRow("a backslash") << "a\\b" << true << antes << invalido;
        // This name and the next would land outside the base folder, and "." names the base folder
        // itself. The name check has to come before the one for an existing folder, since ".." and
        // "." do exist.
        QTest::newRow("the parent") << ".." << true << antes << invalido;
        QTest::newRow("up and across") << "../fora" << true << antes << invalido;
        QTest::newRow("the folder itself") << "." << true << antes << invalido;
        QTest::newRow("blank") << "   " << true << antes << invalido;
        QTest::newRow("a colon") << "c:x" << true << antes << invalido;
    }

    void novaPasta()
    {
        QFETCH(QString, nome);
        QFETCH(bool, aceita);
        QFETCH(QStringList, depois);
        QFETCH(QString, mensagem);

        QVERIFY(QDir(m_base).mkdir("Existente"));
        // The parent is listed as well, because a name such as "../fora" would show up there and
        // not in the base folder.
        const QStringList foraAntes = entradas(m_dir->path());
        RecordingMessageService caixas;
        TfrmOpenDiretorio janela;
        janela.show();
        QVERIFY(janela.setSelectedFolder(m_base));
        QStringList visto;
        respondeNovaPasta(nome, aceita, &visto);
        QTest::mouseClick(janela.BtnNovaPasta, Qt::LeftButton);

        QCOMPARE(visto, (QStringList{"Nova Pasta", "Digite o Nome:", "Nova Pasta"}));
        QCOMPARE(entradas(m_base), depois);
        QCOMPARE(entradas(m_dir->path()), foraAntes);
        if (mensagem.isEmpty()) {
            QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" | ")));
        } else {
            QCOMPARE(caixas.count(), 1);
            QVERIFY2(caixas.last().text.startsWith(mensagem), qPrintable(caixas.last().describe()));
            QCOMPARE(caixas.last().icon, widgets::MessageIcon::None);
        }
        // Two entries and an accepted box mean that a folder was created, which then becomes the
        // selection; with "Nova Pasta" the text ends in "saida/Nova Pasta/" on Linux.
        if (depois.size() > 1 && aceita)
            QCOMPARE(janela.textoSelecao(), textoDoCaminho(QDir(m_base).filePath(nome)));
    }

    void deletarPergunta_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("comArquivo");
        QTest::addColumn<bool>("removida");
        QTest::addColumn<int>("caixasDepois");   // boxes after the question

        QTest::newRow("no: nothing removed") << false << false << false << 0;
        QTest::newRow("yes: the empty folder goes") << true << false << true << 0;
        QTest::newRow("yes on a folder with a file: kept, and told") << true << true << false << 1;
    }

    void deletarPergunta()
    {
        QFETCH(bool, confirma);
        QFETCH(bool, comArquivo);
        QFETCH(bool, removida);
        QFETCH(int, caixasDepois);

        const QString pasta = QDir(m_base).filePath("Apagar");
        QVERIFY(QDir().mkdir(pasta));
        if (comArquivo) {
            QFile f(QDir(pasta).filePath("arquivo.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        RecordingMessageService caixas;
        // The answer is queued before the click, since the question is asked and answered inside
        // it.
        caixas.answerNext(confirma ? MessageButton::Yes : MessageButton::No);
        TfrmOpenDiretorio janela;
        janela.show();
        QVERIFY(janela.setSelectedFolder(pasta));
        QTest::mouseClick(janela.BtnDeletarPasta, Qt::LeftButton);

        QVERIFY(caixas.count() >= 1);
        const widgets::RecordedMessage &pergunta = caixas.at(0);
        QCOMPARE(pergunta.icon, widgets::MessageIcon::Question);
        QCOMPARE(pergunta.buttons, widgets::Buttons::YesNo);
        QCOMPARE(pergunta.defaultButton, MessageButton::No);
        QVERIFY(pergunta.text.contains(textoDoCaminho(pasta)));
        // The folder with a file gives 1 + 1 = 2 boxes, the question and then the notice that it
        // was kept; the other rows give the question alone.
        QCOMPARE(caixas.count(), 1 + caixasDepois);
        QCOMPARE(QFileInfo::exists(pasta), !removida);
        // The dialog must not stay on a folder that is gone, so the selection moves up to its
        // parent.
        if (removida)
            QCOMPARE(janela.selectedFolder(), m_base);
        else
            QCOMPARE(janela.selectedFolder(), pasta);
    }
};

QTEST_MAIN(TstOpenDiretorio)
#include "tst_opendiretorio.moc"
