// The main window opens the payroll windows by the class names of its menu.

#include "janelas.h"
#include "janelas_folha.h"
#include "folha.h"
#include "importafolha.h"

#include <QDialog>
#include <QtTest>

#include <memory>

class TstJanelasFolha : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { janelas::limpar(); }

    void registradas_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::newRow("payroll types") << "TFrmFolha";
        QTest::newRow("payroll import") << "TfrmImportaFolha";
        QTest::newRow("payroll comparison") << "TfrmComparaFolha";
    }
    void registradas()
    {
        QFETCH(QString, classe);
        // The registry is emptied first, so a class found afterwards can only come from
        // registrarJanelasFolha.
        janelas::limpar();
        registrarJanelasFolha();
        const janelas::CriaDialogo cria = janelas::dialogo(classe);
        QWidget pai;
        // The pointer is declared after pai and so is destroyed first. The dialog then leaves its
        // parent's child list; in the other order both would delete it.
        std::unique_ptr<QDialog> janela(cria(&pai));
        QCOMPARE(janela->objectName(), classe);
        // The menu's name must match the real class too.
        QCOMPARE(janela->metaObject()->className(), classe.toLatin1());
        QCOMPARE(janela->parentWidget(), &pai);
    }
};

QTEST_MAIN(TstJanelasFolha)
#include "tst_janelas_folha.moc"
