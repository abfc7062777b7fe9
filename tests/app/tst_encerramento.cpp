// The module asked to end by the system (kill PID): with the main window
// and a modal window open and a transaction holding a row not yet
// committed, the modal window and every event loop end, the windows close,
// the row is rolled back and the connection closed; the engine itself is
// not shut down under the module. One scenario per program: once the
// module has been told to end, no event loop of this process runs again.

#include "basedados.h"
#include "encerramento.h"
#include "instalacao_teste.h"
#include "principalvarur.h"
#include "recordingmessageservice.h"

#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

class TstEncerramento : public QObject
{
    Q_OBJECT

private slots:
    void killEncerraEmOrdem()
    {
#ifdef Q_OS_UNIX
        InstalacaoTeste inst;
        inst.executa("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('07.000.000/0001-00', 'PREFEITURA 21000', 2013)");
        inst.escreveVelk({"ano=2013", inst.linhaBase()});
        widgets::RecordingMessageService caixas;

        // As main() does: the watcher first, then the data module and the window.
        VigiaEncerramento vigia;
        QVERIFY(vigia.isWatchingSignals());
        Tdm modulo;
        TFrmPrincipalVARUR janela({"MAVRO2013", "VELK", "teste"});
        janela.show();
        QVERIFY(modulo.Conectado());

        // Work in the middle: a row inserted, not committed.
        fb::Transaction aberta(modulo.Conexao());
        fb::Statement(aberta, "INSERT INTO VARUR_GEST (CODIGO, NOME, CODLO) VALUES (0, 'ENCERRAMENTO 21001', '21001')")
            .execute();

        // Another attachment of this process, which the module's end must
        // leave alone: the engine is not shut down.
        fb::Connection outra;
        outra.open(inst.parametros("2013"));

        // kill PID while a modal window is open.
        QDialog dialogo(&janela);
        QTimer::singleShot(50, &dialogo, [] { ::kill(::getpid(), SIGTERM); });
        QTimer vigiaDoTeste;   // a module that ignores the signal never ends the modal window
        vigiaDoTeste.setSingleShot(true);
        bool ignorou = false;
        connect(&vigiaDoTeste, &QTimer::timeout, &dialogo, [&] {
            ignorou = true;
            dialogo.reject();
        });
        vigiaDoTeste.start(20000);
        dialogo.exec();
        QVERIFY2(!ignorou, "the module went on after kill PID");

        QVERIFY(!janela.isVisible());
        QVERIFY(modulo.moduloEncerrado());
        QVERIFY(!modulo.Conectado());
        QVERIFY(!aberta.isActive());
        QVERIFY_THROWS_EXCEPTION(ConexaoCancelada, modulo.Conexao());
        QCOMPARE(caixas.count(), 0);
        // A loop opened after the request ends at once.
        QDialog depois;
        depois.exec();

        // Nothing half done stayed, and the engine still serves its other attachment.
        fb::Transaction leitura(outra, fb::Transaction::ReadOnly);
        QCOMPARE(fb::queryValue(leitura, "SELECT COUNT(*) FROM VARUR_GEST WHERE NOME = 'ENCERRAMENTO 21001'").toInt(), 0);
#endif
    }
};

// The signals are held before the test's threads start, as main() does.
int main(int argc, char *argv[])
{
    widgets::TerminationWatcher::holdSignals();
    QApplication app(argc, argv);
    TstEncerramento test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encerramento.moc"
