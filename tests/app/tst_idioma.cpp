// The module's locale on a machine whose own locale is another: the program
// runs here with the system's locale set to C, as on a server installed
// without locales, and every date, number and size the toolkit writes in
// its widgets and dialogs must still be Brazilian.

#include "acoes.h"
#include "idioma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class TstIdioma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The machine speaks C: without the module's locale the toolkit
        // would write "17 Dec 2013" and "1234.5".
        QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
        QVERIFY(configuraIdioma());
        QVERIFY(pasta.isValid());
    }

    void localePadrao()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QCOMPARE(QLocale().toString(QDate(2013, 12, 17), QLocale::ShortFormat), QStringLiteral("17/12/2013"));
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    }

    // The widgets made after the start: editors and the calendar.
    void widgets()
    {
        QDateEdit data(QDate(2013, 12, 17));
        data.setDisplayFormat(data.locale().dateFormat(QLocale::ShortFormat));
        QCOMPARE(data.findChild<QLineEdit *>()->text(), QStringLiteral("17/12/2013"));

        QDoubleSpinBox valor;
        valor.setDecimals(2);
        valor.setMaximum(1e6);
        valor.setValue(1234.5);
        QCOMPARE(valor.text(), QStringLiteral("1234,50"));

        QCalendarWidget calendario;
        calendario.setSelectedDate(QDate(2013, 12, 17));
        QCOMPARE(calendario.locale().monthName(12), QStringLiteral("dezembro"));
        QCOMPARE(calendario.firstDayOfWeek(), Qt::Sunday);
    }

    // The file chooser the toolkit draws: the size and the date of a file
    // in Brazilian form, not in the system's.
    void seletorDeArquivos()
    {
        const QString nome = pasta.filePath(QStringLiteral("RelOficio.pdf"));
        QFile arquivo(nome);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QByteArray(1536, 'x'));
        QVERIFY(arquivo.flush());
        QVERIFY(arquivo.setFileTime(QDateTime(QDate(2013, 12, 17), QTime(10, 30)), QFileDevice::FileModificationTime));
        arquivo.close();

        QFileDialog dialogo(nullptr, QStringLiteral("Salvar como PDF"), pasta.path());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setViewMode(QFileDialog::Detail);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        auto *vista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(vista);
        QModelIndex linha;
        QTRY_VERIFY((linha = linhaDe(vista, QStringLiteral("RelOficio.pdf"))).isValid());
        QTRY_COMPARE(linha.siblingAtColumn(3).data().toString(), QStringLiteral("17/12/2013 10:30"));
        QCOMPARE(linha.siblingAtColumn(1).data().toString(), QStringLiteral("1,50 KiB"));
        acoes::captura(&dialogo, QStringLiteral("seletor_de_arquivos"));
    }

private:
    static QModelIndex linhaDe(const QTreeView *vista, const QString &nome)
    {
        const QAbstractItemModel *modelo = vista->model();
        const QModelIndex raiz = vista->rootIndex();
        for (int r = 0; r < modelo->rowCount(raiz); ++r) {
            const QModelIndex i = modelo->index(r, 0, raiz);
            if (i.data().toString() == nome)
                return i;
        }
        return {};
    }

    QTemporaryDir pasta;
};

int main(int argc, char *argv[])
{
    // The system's locale, read by the toolkit when the application starts.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    QApplication app(argc, argv);
    TstIdioma teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_idioma.moc"
