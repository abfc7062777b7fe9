// The editor path window over a real TCMCEPARAM.ini in a test installation.

#include "caminhonotas.h"
#include "inifile.h"
#include "instalacao_teste.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using widgets::RecordingMessageService;

// The tests load and save the editor path through the window, then compare the field, the recorded
// messages and the file on disk.
class TstCaminhoNotas : public QObject
{
    Q_OBJECT

private:
    // QtTest calls init() and cleanup() around each test function and each data row, so every
    // salvaELe row starts from a newly built installation.
    std::unique_ptr<InstalacaoTeste> m_inst;

    QString pastaDados() const { return m_inst->pastaAno(); }
    QString parametros() const { return m_inst->arquivoParametros(); }

    QByteArray conteudo() const
    {
        QFile f(parametros());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The text given becomes the whole file, and it is flushed when the QFile goes out of scope,
    // before a window reads it. A failed QVERIFY returns only from this helper; the calling test
    // goes on, already marked as failed.
    void escreveParametros(const QByteArray &texto)
    {
        QFile f(parametros());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

private slots:
    void init()
    {
        m_inst = std::make_unique<InstalacaoTeste>(Banco::nenhum());
    }

    void cleanup()
    {
        m_inst.reset();
    }

    void arquivoDoAno()
    {
        // cleanPath removes redundant separators and dots, so the comparison does not depend on
        // how the path was put together.
        QCOMPARE(QDir::cleanPath(TfrmCaminhoNotas::arquivoParametros()), parametros());
    }

    void semParametroCampoVazio()
    {
        RecordingMessageService caixas;
        TfrmCaminhoNotas janela;
        // The leftover text shows that show() reloads the field: with no parameter stored it must
        // become empty, not stay as it was.
        janela.edCaminho->setText("resto de antes");
        janela.show();
        QCOMPARE(janela.edCaminho->text(), QString());
        QCOMPARE(caixas.count(), 0);
        QVERIFY(!QFile::exists(parametros()));   // showing writes nothing
    }

    void salvaELe_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("a Windows path with spaces") << "C:\\Arquivos de Programas\\Notepad++\\notepad++.exe";
        QTest::newRow("a native path") << "/usr/bin/mousepad";
        QTest::newRow("accents") << QString::fromUtf8("D:\\Utilitários\\Editor.exe");
        QTest::newRow("empty") << "";
    }

    void salvaELe()
    {
        QFETCH(QString, caminho);
        // The comment line, the neighbouring MES key and the second section are there to prove
        // that saving replaces one value and keeps the rest.
        escreveParametros("; parâmetros do módulo\r\n[VARUR]\r\nMES=01\r\nBLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
                          "[OUTRA]\r\nX=1\r\n");
        RecordingMessageService caixas;
        {
            // The inner scope destroys the first window before the file is read back, so the
            // checks below rest on what was saved.
            TfrmCaminhoNotas janela;
            janela.show();
            QCOMPARE(janela.edCaminho->text(), QStringLiteral("C:\\windows\\notepad.exe"));
            janela.edCaminho->setText(caminho);
            QTest::mouseClick(janela.BtnSalvar, Qt::LeftButton);
            QCOMPARE(caixas.texts(), QStringList{TfrmCaminhoNotas::kSalvo});
            QCOMPARE(caixas.last().icon, widgets::MessageIcon::None);
            QVERIFY(janela.isVisible());   // the window stays open
        }
        const profile::IniFile ini(parametros());
        // The default "ausente" tells a missing key from an empty one: in the "empty" row the key
        // must exist with no value.
        QCOMPARE(ini.readString("VARUR", "BLOCO_NOTAS", "ausente"), caminho);
        QCOMPARE(ini.readString("VARUR", "MES"), QStringLiteral("01"));
        QCOMPARE(ini.readString("OUTRA", "X"), QStringLiteral("1"));
        QVERIFY(conteudo().startsWith("; par"));
        QCOMPARE(TfrmCaminhoNotas::caminhoEditor(), caminho);

        TfrmCaminhoNotas outra;
        outra.show();
        QCOMPARE(outra.edCaminho->text(), caminho);
    }

    void pastaDeDadosAusente()
    {
        // With the folder gone, loading stays silent but saving cannot create the file, so exactly
        // one error must appear.
        QVERIFY(QDir(pastaDados()).removeRecursively());
        RecordingMessageService caixas;
        TfrmCaminhoNotas janela;
        janela.show();
        QCOMPARE(caixas.count(), 0);   // a missing file reads as empty
        janela.edCaminho->setText("C:\\windows\\notepad.exe");
        QTest::mouseClick(janela.BtnSalvar, Qt::LeftButton);
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::Error);
        QVERIFY(caixas.last().text != TfrmCaminhoNotas::kSalvo);
        QVERIFY(!QFile::exists(parametros()));
    }

    void ajudaSemArquivo()
    {
        RecordingMessageService caixas;
        TfrmCaminhoNotas janela;
        QCOMPARE(janela.BitHelp->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
        QTest::mouseClick(janela.BitHelp, Qt::LeftButton);
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().caption, QStringLiteral("Arquivo de Ajuda"));
    }
};

QTEST_MAIN(TstCaminhoNotas)
#include "tst_caminhonotas.moc"
