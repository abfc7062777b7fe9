// The payroll import window: the folder and month checks, the saved folder,
// the marks, counts and progress of a whole import, a folder without
// files, and a type that fails in the middle of the import.

#include "inifile.h"
#include "instalacao_teste.h"
#include "layoutfolha.h"
#include "limitearquivo.h"
#include "importafolha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

// Every slot runs between init and cleanup, so it starts with empty payroll tables, no settings
// file, a new temporary folder and a newly opened window. The module and its database in m_amb
// live as long as the class, which is why the rows have to be cleared by hand. The tests click the
// real import button and then read the message boxes collected by m_amb, the marks and labels of
// the window, and the tables.
class TstImportaFolha : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mostraAPastaGuardada();
    void pastaInexistente();
    void semMesGuardaAPasta();
    void discoCheioMantemAsConfiguracoes();
    void importaTodosOsArquivos();
    void importaAFolhaDeMarco();
    void pastaSemArquivos();
    void anoInvalido();
    void falhaNoMeioParaAImportacao();

private:
    QString textoPasta() const;
    void copiaTodos();
    QStringList marcas() const;

    // Members are destroyed in reverse order, so the environment has to stay declared before the
    // window that uses it.
    ModuloTeste m_amb{Banco::vazio()};
    // Giving this pointer a new folder in init destroys the previous QTemporaryDir, which removes
    // that folder and its files from the disk.
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<TfrmImportaFolha> m_janela;
};

void TstImportaFolha::init()
{
    // The table names come from folha::tiposFolha(), so a type added there is cleaned here too.
    // Rows left by an earlier import would upset the exact counts that later tests expect.
    QStringList apaga;
    for (const folha::TipoFolha &t : folha::tiposFolha())
        apaga << QStringLiteral("DELETE FROM ") + t.tabela;
    m_amb.executa(apaga);
    // The file has to go before the window opens, because the window reads the saved folder at
    // that moment. pastaInexistente also relies on its absence.
    QFile::remove(m_amb.arquivoParametros());
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    m_janela = m_amb.abre<TfrmImportaFolha>();
    QVERIFY(m_janela);
}

void TstImportaFolha::cleanup()
{
    // This runs after a failed test as well, so the window is gone before init deletes rows and
    // replaces the folder.
    m_janela.reset();
}

QString TstImportaFolha::textoPasta() const
{
    // The final separator matters: folha::nomeArquivoFolha joins folder and file name without
    // adding one.
    return m_pasta->path() + u'/';
}

void TstImportaFolha::copiaTodos()
{
    for (const folha::TipoFolha &t : folha::tiposFolha()) {
        // The fixed 201301 matches the year 2013 that the window starts with and the first entry
        // of the month list. For the type AP the name is AP201301.CPF.
        const QString nome = t.tipo + QStringLiteral("201301.CPF");
        QVERIFY(QFile::copy(arquivoDados(QStringLiteral("payroll/") + nome), m_pasta->filePath(nome)));
    }
}

// "V" for a shown success mark, "X" for a shown failure mark, "-" for none, per type.
QStringList TstImportaFolha::marcas() const
{
    QStringList m;
    // isHidden reads the widget's own state, while isVisible would also be false whenever a parent
    // is not shown. A shown V wins over a shown X.
    for (qsizetype i = 0; i < m_janela->V.size(); ++i)
        m << (!m_janela->V.at(i)->isHidden() ? QStringLiteral("V")
                                             : !m_janela->X.at(i)->isHidden() ? QStringLiteral("X") : QStringLiteral("-"));
    return m;
}

void TstImportaFolha::mostraAPastaGuardada()
{
    // The window opened by init read its settings before this file existed, so it is closed and a
    // second one is opened after the write.
    m_janela.reset();
    // The folder keeps the case in which it was saved.
    m_amb.escreveParametros({QStringLiteral("CAMINHOFOLHA=\\home\\Ana\\Folha\\")});
    m_janela = m_amb.abre<TfrmImportaFolha>();
    QVERIFY(m_janela);
    QCOMPARE(m_janela->edCaminho->text(), QStringLiteral("\\home\\Ana\\Folha\\"));
    QCOMPARE(m_janela->Mexer, QStringLiteral("2013"));
    // No month is chosen at the start. semMesGuardaAPasta and the full disk test depend on this
    // and never set one.
    QCOMPARE(m_janela->combomes->currentIndex(), -1);
    QVERIFY(m_janela->CheckApaga->isChecked());
    QCOMPARE(m_janela->LabX.at(0)->text(), QStringLiteral("0 Registros"));
}

void TstImportaFolha::pastaInexistente()
{
    // filePath only builds the name and creates nothing. The month is chosen so that the folder is
    // the one reason left for refusing.
    m_janela->edCaminho->setText(m_pasta->filePath(QStringLiteral("nao-existe/")));
    m_janela->combomes->setCurrentIndex(0);
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 1);
    QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Warning);
    QCOMPARE(m_amb.caixas().last().text, TfrmImportaFolha::kPastaInvalida);
    // init removed the settings file, so finding it here would mean that the refused folder had
    // been saved.
    QVERIFY(!QFile::exists(m_amb.arquivoParametros()));
}

void TstImportaFolha::semMesGuardaAPasta()
{
    m_janela->edCaminho->setText(textoPasta());
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TfrmImportaFolha::kSemMes});
    // The folder is saved before the month is checked: the click ends with the missing month, yet
    // the new value is already in the file.
    QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readString("VARUR", "CAMINHOFOLHA"), textoPasta());
    QVERIFY(m_janela->BitImportar->isEnabled());
}

// The folder is written to TCMCEPARAM.ini at every import: on a full disk
// the write is an error the user sees, and the settings file stays whole.
void TstImportaFolha::discoCheioMantemAsConfiguracoes()
{
#ifdef Q_OS_UNIX
    QStringList linhas{QStringLiteral("CAMINHO=C:\\SIM\\"), QStringLiteral("CAMINHOFOLHA=C:\\FOLHA\\")};
    // The filler makes the file larger than the limit set below. Each line, such as Check007=1,
    // has 10 characters plus its line end, so 200 of them take at least 2200 bytes, above the 2048
    // checked later.
    for (int i = 0; i < 200; ++i)
        linhas << QStringLiteral("Check%1=1").arg(i, 3, 10, QLatin1Char('0'));
    m_amb.escreveParametros(linhas);
    QFile arquivo(m_amb.arquivoParametros());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();
    QVERIFY(antes.size() > 2048);

    m_janela->edCaminho->setText(textoPasta());
    {
        // The inner block keeps the limit object alive for the click alone. At 1024 bytes a
        // settings file of more than 2048 cannot be written again in full.
        FileSizeLimit disco(1024);
        QVERIFY(disco.ok());
        QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    }
    // The failed save does not end the click. Its error box comes first, then the month check runs
    // and adds the second box.
    QCOMPARE(m_amb.caixas().count(), 2);
    QCOMPARE(m_amb.caixas().at(0).icon, widgets::MessageIcon::Error);
    QVERIFY2(m_amb.caixas().at(0).text.contains(QStringLiteral("TCMCEPARAM.ini")), qPrintable(m_amb.caixas().at(0).text));
    QCOMPARE(m_amb.caixas().at(1).text, TfrmImportaFolha::kSemMes);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll(), antes);
#endif
}

void TstImportaFolha::importaTodosOsArquivos()
{
    copiaTodos();
    m_janela->edCaminho->setText(textoPasta());
    m_janela->combomes->setCurrentIndex(0);
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TfrmImportaFolha::kFim});
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::None);
    QCOMPARE(marcas(), QStringList(9, QStringLiteral("V")));
    QStringList contagens;
    for (QLabel *l : m_janela->LabX)
        contagens << l->text();
    // The labels follow the order of folha::tiposFolha(), so the first is AP and the last AF. The
    // numbers are the records in the sample files and change with them.
    QCOMPARE(contagens, (QStringList{"2 Registros", "1 Registros", "1 Registros", "2 Registros", "1 Registros",
                                     "1 Registros", "1 Registros", "2 Registros", "2 Registros"}));
    QCOMPARE(m_janela->Progresso->value(), 9);
    QCOMPARE(m_janela->Progresso->maximum(), 9);
    // The table is counted as well, so a label that counted records which were never stored would
    // not pass.
    QCOMPARE(m_amb.consulta("SELECT COUNT(*) FROM SIM959 WHERE DTREFEDOCU = '201301'").at(0).at(0).toInt(), 2);
    for (QWidget *w : QList<QWidget *>{m_janela->BitImportar, m_janela->btnAbrir, m_janela->edCaminho,
                                       m_janela->combomes})
        QVERIFY(w->isEnabled());
}

// The sample payroll file of March carries the exercise stamp as its
// budget version, as the court's documents write it.
void TstImportaFolha::importaAFolhaDeMarco()
{
    QVERIFY(QFile::copy(arquivoDados(QStringLiteral("payroll/FP201303.CPF")), m_pasta->filePath("FP201303.CPF")));
    m_janela->edCaminho->setText(textoPasta());
    // The list starts at January, so index 2 is March, and the file name must carry 03.
    m_janela->combomes->setCurrentIndex(2);
    QCOMPARE(m_janela->combomes->currentText(), QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TfrmImportaFolha::kFim});
    // A type without a file gets the failure mark and the import goes on to the next. Only FP, the
    // eighth, has a file here.
    QCOMPARE(marcas(), (QStringList{"X", "X", "X", "X", "X", "X", "X", "V", "X"}));
    QCOMPARE(m_janela->LabX.at(7)->text(), QStringLiteral("2 Registros"));
    // The two columns differ on purpose: the reference is 201303, while the budget version 201300
    // has a month part of 00, which a reference could not have.
    QCOMPARE(m_amb.consulta("SELECT DTVERORCA, CDORGAO, TTPROVORCA FROM SIM958 WHERE DTREFEDOCU = '201303' "
                            "ORDER BY CDORGAO"),
             (QList<QVariantList>{{"201300", "02", "1000.10"}, {"201300", "04", "2000.20"}}));
}

void TstImportaFolha::pastaSemArquivos()
{
    m_janela->edCaminho->setText(textoPasta());
    m_janela->combomes->setCurrentIndex(0);
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TfrmImportaFolha::kFim});
    QCOMPARE(marcas(), QStringList(9, QStringLiteral("X")));
    // A missing file still counts as a step, so the bar reaches 9 with nothing read.
    QCOMPARE(m_janela->Progresso->value(), 9);
}

// A year of velk.ini that is not four digits stops before any type.
void TstImportaFolha::anoInvalido()
{
    // All the files are present, so the year is the only thing that can stop this import.
    copiaTodos();
    m_janela->Mexer = QStringLiteral("13");
    m_janela->edCaminho->setText(textoPasta());
    m_janela->combomes->setCurrentIndex(0);
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 1);
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Warning);
    QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("\"13\"")), qPrintable(m_amb.caixas().last().text));
    QCOMPARE(marcas(), QStringList(9, QStringLiteral("-")));
    QCOMPARE(m_amb.consulta("SELECT COUNT(*) FROM SIM951").at(0).at(0).toInt(), 0);
    QVERIFY(m_janela->BitImportar->isEnabled());
}

void TstImportaFolha::falhaNoMeioParaAImportacao()
{
    copiaTodos();
    // The items of pay extinguished (the fifth type) carry a bad date on their only line.
    QFile er(m_pasta->filePath(QStringLiteral("ER201301.CPF")));
    // Truncate replaces the good sample that copiaTodos put there; the other eight files stay
    // valid.
    QVERIFY(er.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The line has the 14 items that the type expects, so it fails on content and not on length.
    // The eighth item, 20121310, has month 13, which is why the message must name column 8.
    er.write(R"("955","063",305,"2","Gratificacao","1","540",20121310,20121211,"44",20121215,20121217,"2",201301)"
             "\r\n");
    er.close();
    m_janela->edCaminho->setText(textoPasta());
    m_janela->combomes->setCurrentIndex(0);
    QTest::mouseClick(m_janela->BitImportar, Qt::LeftButton);

    // Unlike a missing file, a bad one ends the import: the four types before it keep their
    // success marks and the four after it are never reached.
    QCOMPARE(marcas(), (QStringList{"V", "V", "V", "V", "X", "-", "-", "-", "-"}));
    QCOMPARE(m_amb.caixas().count(), 1);
    const QString texto = m_amb.caixas().last().text;
    QVERIFY2(texto.startsWith(QStringLiteral("Erro ao importar arquivo. SIM955")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("ER201301.CPF")) && texto.contains(QStringLiteral("Linha: 1"))
                 && texto.contains(QStringLiteral("8 - DATAAMPARO")),
             qPrintable(texto));
    // The bar counts finished types only, so the failing fifth one leaves it at 4.
    QCOMPARE(m_janela->Progresso->value(), 4);
    QCOMPARE(m_janela->LabX.at(4)->text(), QStringLiteral("0 Registros"));
    // The types before it are committed; those after it were not imported.
    QCOMPARE(m_amb.consulta("SELECT COUNT(*) FROM SIM954").at(0).at(0).toInt(), 2);
    QCOMPARE(m_amb.consulta("SELECT COUNT(*) FROM SIM955").at(0).at(0).toInt(), 0);
    QCOMPARE(m_amb.consulta("SELECT COUNT(*) FROM SIM956").at(0).at(0).toInt(), 0);
    QVERIFY(m_janela->BitImportar->isEnabled());
    QVERIFY(m_janela->combomes->isEnabled());
}

// The window needs a QApplication, which QTEST_MAIN creates. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstImportaFolha)
#include "tst_importafolha.moc"
