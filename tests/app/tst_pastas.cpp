/*
 * Tests how the keys of a velk.ini become folder texts, from the reading of the file up to
 * RetornaCaminho, which maps a short code to a path and for some codes creates the folder.
 * VelkIni::ler and RetornaCaminho take no file name: they look in the program folder, a
 * process-wide setting that init points at a temporary folder and cleanup resets. A test therefore
 * writes its velk.ini first and calls them afterwards. Rows with fixed paths such as C:\VELK_8
 * compare text alone, while the rows about creating folders use paths inside the temporary tree.
 */
#include "funcoes.h"
#include "pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A native path written as VELK writes paths, with backslashes.
QString windowsText(const QString &nativePath)
{
    QString text = nativePath;
    text.replace(u'/', u'\\');
    return text;
}

const QStringList kLocal = {
    "ano=2013",
    "Caminho_Base_Dados=C:\\VELK_8\\CIDADES\\X\\",
};

// The same data folder is named twice: Caminho_Base_Dados is the path on the server,
// Diretorio_Servidor the one the workstation uses. Which of them a code gives is what the server
// rows check.
const QStringList kLinuxServer = {
    "ano=2013",
    "Servidor=srv",
    "SO_Servidor=LINUX",
    "Caminho_Base_Dados=/dados/VELK_8/X/",
    "Diretorio_Servidor=Z:\\X\\",
};

} // namespace

class TstPastas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programFolderDefault();
    void nativePath();
    void root();
    void velkIni_data();
    void velkIni();
    void velkIniNameInOtherCase();
    void retornaCaminho_data();
    void retornaCaminho();
    void conversionError_data();
    void conversionError();
    void createdFolder_data();
    void createdFolder();
    void folderCannotBeCreated_data();
    void folderCannotBeCreated();

private:
    void writeVelk(const QStringList &lines, const QString &name = QStringLiteral("velk.ini"))
    {
        QFile file(QDir(m_program).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is Latin-1 with CRLF line ends. It is flushed and closed when the QFile goes
        // out of scope, so it is complete once this helper returns.
        file.write("[VELK]\r\n" + lines.join("\r\n").toLatin1() + "\r\n");
    }
    // Text with {C} and {D} replaced by the temporary base and share folders.
    QString expand(QString text) const
    {
        return text.replace("{C}", m_base).replace("{D}", m_share);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_base;  // local base folder as a path text
    QString m_share; // server folder as the workstation sees it, as a path text
};

void TstPastas::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir tmp(m_dir->path());
    QVERIFY(tmp.mkpath("prog"));
    QVERIFY(tmp.mkpath("VELK_8/CIDADES/X/ARQ2013"));
    // The year folder ARQ2013 exists in both trees but none of its subfolders, so the tests can
    // tell a folder that RetornaCaminho creates from one that was there.
    QVERIFY(tmp.mkpath("share/ARQ2013"));
    m_program = tmp.filePath("prog");
    m_base = windowsText(tmp.filePath("VELK_8/CIDADES/X")) + u'\\';
    m_share = windowsText(tmp.filePath("share")) + u'\\';
    definePastaPrograma(m_program);
}

void TstPastas::cleanup()
{
    definePastaPrograma(QString());
}

void TstPastas::programFolderDefault()
{
    QCOMPARE(pastaPrograma(), m_program);
    // An empty text takes the override away, and the program folder is then that of the
    // executable. cleanup relies on the same effect.
    definePastaPrograma(QString());
    QCOMPARE(pastaPrograma(), QCoreApplication::applicationDirPath());
}

void TstPastas::nativePath()
{
    const QString text = windowsText(m_dir->filePath("a/b.txt"));
    if (QDir::separator() == u'/') {
        QCOMPARE(caminhoNativo("C:\\X\\Y\\"), QStringLiteral("C:/X/Y/"));
        QCOMPARE(caminhoNativo(text), m_dir->filePath("a/b.txt"));
    } else {
        QCOMPARE(caminhoNativo("C:\\X\\Y\\"), QStringLiteral("C:\\X\\Y\\"));
    }
}

// raizVelk cuts the text at the first VELK_8, whatever its case, and puts VELK_8 in capitals there
// without a closing separator.
void TstPastas::root()
{
    QCOMPARE(raizVelk("C:\\VELK_8\\CIDADES\\X\\"), QStringLiteral("C:\\VELK_8"));
    QCOMPARE(raizVelk("c:\\velk_8\\x\\"), QStringLiteral("c:\\VELK_8"));
    // The first match is the beginning of "Velk_8Copia": the text before it is "\\srv\", and with
    // VELK_8 added the result is "\\srv\VELK_8", so the rest of the longer name is dropped.
    QCOMPARE(raizVelk("\\\\srv\\Velk_8Copia\\VELK_8\\"), QStringLiteral("\\\\srv\\VELK_8"));
    QCOMPARE(raizVelk("D:\\DADOS\\"), QStringLiteral("D:\\DADOS\\"));
}

void TstPastas::velkIni_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("expected"); // the nine keys in file order

    // Of the nine keys two have a default that depends on no other key: SO_Servidor becomes
    // WINDOWS and DLL becomes fbclient.dll.
    QTest::newRow("no keys")
        << QStringList()
        << QStringList{"", "", "", "WINDOWS", "", "", "", "", "fbclient.dll"};
    QTest::newRow("local, key names in other case")
        << QStringList{"ANO=2013", "caminho_base_dados=C:\\VELK_8\\CIDADES\\X\\",
                       "dll=C:\\fb\\fbclient.dll"}
        << QStringList{"2013", "", "", "WINDOWS", "C:\\VELK_8\\CIDADES\\X\\", "", "C:\\VELK_8", "",
                       "C:\\fb\\fbclient.dll"};
    QTest::newRow("server, every key set")
        << QStringList{"ano = 2014", "Servidor=srv", "ServidorTABDEF=tab", "SO_Servidor=LINUX",
                       "Caminho_Base_Dados=/d/VELK_8/X/", "Diretorio_Servidor=Z:\\X\\",
                       "Caminho_Base_Dados_TABDEF=/t/", "Diretorio_Servidor_TABDEF=Y:\\T\\", "DLL="}
        << QStringList{"2014", "srv", "tab", "LINUX", "/d/VELK_8/X/", "Z:\\X\\", "/t/", "Y:\\T\\",
                       "fbclient.dll"};
    // ServidorTABDEF takes Servidor, the blank Diretorio_Servidor_TABDEF takes Diretorio_Servidor,
    // and the table-definition base takes the root of /d/velk_8/X/, which comes out in capitals as
    // /d/VELK_8.
    QTest::newRow("server, defaults from other keys")
        << QStringList{"Servidor=srv", "Caminho_Base_Dados=/d/velk_8/X/",
                       "Diretorio_Servidor=Z:\\X\\", "Diretorio_Servidor_TABDEF=   "}
        << QStringList{"", "srv", "srv", "WINDOWS", "/d/velk_8/X/", "Z:\\X\\", "/d/VELK_8",
                       "Z:\\X\\", "fbclient.dll"};
    // An empty table-definition base takes the base root; one of blanks only is kept.
    QTest::newRow("server, empty and blank TABDEF bases")
        << QStringList{"Servidor=srv", "Caminho_Base_Dados=/d/VELK_8/X/", "Caminho_Base_Dados_TABDEF=   ",
                       "Diretorio_Servidor_TABDEF=   "}
        << QStringList{"", "srv", "srv", "WINDOWS", "/d/VELK_8/X/", "", "   ", "", "fbclient.dll"};
}

void TstPastas::velkIni()
{
    QFETCH(QStringList, ini);
    QFETCH(QStringList, expected);

    writeVelk(ini);
    const VelkIni v = VelkIni::ler();
    // The fields stand in the order of the expected list, so a new key has to be added at the same
    // place in both.
    QCOMPARE((QStringList{v.ano, v.Servidor, v.ServidorTABDEF, v.SO_Servidor, v.Caminho_Base_Dados,
                          v.Diretorio_Servidor, v.Caminho_Base_Dados_TABDEF,
                          v.Diretorio_Servidor_TABDEF, v.DLL}),
             expected);
}

void TstPastas::velkIniNameInOtherCase()
{
    // On a file system that tells case apart, VELK.INI and velk.ini are two names, so the lookup
    // has to ignore case itself.
    writeVelk(kLocal, "VELK.INI");
    QCOMPARE(RetornaCaminho("D"), QStringLiteral("C:\\VELK_8\\CIDADES\\X\\ARQ2013\\"));
}

void TstPastas::retornaCaminho_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    const QString year = "C:\\VELK_8\\CIDADES\\X\\ARQ2013\\";
    const QString tabdef = "C:\\VELK_8\\TABDEF\\";
    QTest::newRow("local D") << kLocal << "D" << year;
    QTest::newRow("local B") << kLocal << "B" << year;
    QTest::newRow("local BK") << kLocal << "BK" << year;
    QTest::newRow("local lower-case d") << kLocal << "d" << year;
    // An A after D or B means earlier years: DA is one year back, 2013 - 1 = 2012, and a digit
    // gives the number of years, so DA3 is 2010. The digit may also stand before the A, as in B4A,
    // 2013 - 4 = 2009.
    QTest::newRow("local DA") << kLocal << "DA" << "C:\\VELK_8\\CIDADES\\X\\ARQ2012\\";
    QTest::newRow("local DA3") << kLocal << "DA3" << "C:\\VELK_8\\CIDADES\\X\\ARQ2010\\";
    QTest::newRow("local ba2") << kLocal << "ba2" << "C:\\VELK_8\\CIDADES\\X\\ARQ2011\\";
    QTest::newRow("local B4A") << kLocal << "B4A" << "C:\\VELK_8\\CIDADES\\X\\ARQ2009\\";
    QTest::newRow("local AP") << kLocal << "AP" << "C:\\VELK_8\\CIDADES\\X\\";
    QTest::newRow("local TD") << kLocal << "TD" << tabdef;
    QTest::newRow("local lower-case td") << kLocal << "td" << tabdef;
    QTest::newRow("local TB") << kLocal << "TB" << tabdef;
    // Locally BKA is treated like an unknown code and gives the TABDEF folder; on a server it is
    // the base path of the year before.
    QTest::newRow("local BKA") << kLocal << "BKA" << tabdef;
    QTest::newRow("local unknown code") << kLocal << "XYZ" << tabdef;
    QTest::newRow("local EXE") << kLocal << "EXE" << "C:\\VELK_8\\";
    QTest::newRow("local root in lower case")
        << QStringList{"ano=2013", "Caminho_Base_Dados=c:\\velk_8\\x\\"} << "TD"
        << "c:\\VELK_8\\TABDEF\\";
    // There is no VELK_8 to cut at, so the whole base text serves as the root, and its closing
    // backslash must not be doubled.
    QTest::newRow("local without VELK_8: TD")
        << QStringList{"ano=2013", "Caminho_Base_Dados=D:\\DADOS\\"} << "TD" << "D:\\DADOS\\TABDEF\\";
    QTest::newRow("local without VELK_8: EXE")
        << QStringList{"ano=2013", "Caminho_Base_Dados=D:\\DADOS"} << "EXE" << "D:\\DADOS\\";
    // With neither base nor year the result is "ARQ" plus an empty year plus a backslash: a
    // relative path and not an error.
    QTest::newRow("no velk.ini") << QStringList() << "D" << "ARQ\\";

    // B gives a database location, made of server name, colon and the server's own path, while D
    // below gives the folder as the workstation sees it.
    QTest::newRow("server B, Linux")
        << kLinuxServer << "B" << "srv:/dados/VELK_8/X/ARQ2013/";
    QTest::newRow("server D") << kLinuxServer << "D" << "Z:\\X\\ARQ2013\\";
    QTest::newRow("server DA2") << kLinuxServer << "DA2" << "Z:\\X\\ARQ2011\\";
    QTest::newRow("server BA") << kLinuxServer << "BA" << "srv:/dados/VELK_8/X/ARQ2012/";
    QTest::newRow("server B3A") << kLinuxServer << "B3A" << "srv:/dados/VELK_8/X/ARQ2010/";
    QTest::newRow("server TD from Diretorio_Servidor")
        << kLinuxServer << "TD" << "Z:\\X\\TABDEF\\";
    QTest::newRow("server TB from the base root")
        << kLinuxServer << "TB" << "srv:/dados/VELK_8/TABDEF/";
    QTest::newRow("server TB from the base root, empty TABDEF base")
        << kLinuxServer + QStringList{"Caminho_Base_Dados_TABDEF="} << "TB" << "srv:/dados/VELK_8/TABDEF/";
    // Two blanks count as a value, so they land in the path unchanged between "srv:" and
    // "/TABDEF/". Diretorio_Servidor_TABDEF is treated differently: blanks there fall back to
    // Diretorio_Servidor.
    QTest::newRow("server TB, TABDEF base of blanks only is not empty")
        << kLinuxServer + QStringList{"Caminho_Base_Dados_TABDEF=  "} << "TB" << "srv:  /TABDEF/";
    QTest::newRow("server BK") << kLinuxServer << "bk" << "/dados/VELK_8/X/ARQ2013/";
    QTest::newRow("server BKA") << kLinuxServer << "BKA" << "/dados/VELK_8/X/ARQ2012/";
    QTest::newRow("server BKT") << kLinuxServer << "BKT" << "/dados/VELK_8/X/ARQ2013/TEMP/";
    QTest::newRow("server AP") << kLinuxServer << "AP" << "Z:\\X\\";
    QTest::newRow("server EXE") << kLinuxServer << "EXE" << "Z:\\X\\";
    // On a server an unknown code gives an empty text, unlike the local fallback to TABDEF, so
    // callers must be ready for it.
    QTest::newRow("server unknown code") << kLinuxServer << "XYZ" << "";
    // The value is compared with its case. The base text is not converted, so just the separator
    // added at the end changes to a backslash.
    QTest::newRow("server, lower-case linux counts as Windows")
        << QStringList(kLinuxServer).replaceInStrings("LINUX", "linux") << "B"
        << "srv:/dados/VELK_8/X/ARQ2013\\";
    QTest::newRow("server, blank TABDEF folder takes Diretorio_Servidor")
        << kLinuxServer + QStringList{"Diretorio_Servidor_TABDEF=  "} << "TD" << "Z:\\X\\TABDEF\\";
    QTest::newRow("server, TABDEF folder with VELK_8")
        << kLinuxServer + QStringList{"Diretorio_Servidor_TABDEF=Y:\\VELK_8\\T\\"} << "TD"
        << "Y:\\VELK_8\\TABDEF\\";
    QTest::newRow("Windows server TB")
        << QStringList{"ano=2013", "Servidor=srv", "ServidorTABDEF=tab",
                       "Caminho_Base_Dados=D:\\VELK_8\\X\\", "Caminho_Base_Dados_TABDEF=E:\\BASES\\"}
        << "TB" << "tab:E:\\BASES\\TABDEF\\";
    QTest::newRow("Windows server B")
        << QStringList{"ano=2013", "Servidor=srv", "Caminho_Base_Dados=D:\\VELK_8\\X\\"} << "B"
        << "srv:D:\\VELK_8\\X\\ARQ2013\\";
}

void TstPastas::retornaCaminho()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, code);
    QFETCH(QString, expected);

    if (!ini.isEmpty())
        writeVelk(ini);
    QCOMPARE(RetornaCaminho(code), expected);
}

void TstPastas::conversionError_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("code");

    // The year is parsed when a code has to subtract from it, as DA does; a plain D merely joins
    // it as text, so there a missing year gives "ARQ\" and no error.
    QTest::newRow("local, year not a number")
        << QStringList{"ano=20X3", "Caminho_Base_Dados=C:\\VELK_8\\X\\"} << "DA";
    QTest::newRow("local, no year") << QStringList{"Caminho_Base_Dados=C:\\VELK_8\\X\\"} << "B2A";
    // What follows DA or BA is read as a number, so a letter, a blank before the digit or a
    // trailing character raises ErroConversao instead of being skipped.
    QTest::newRow("local, letter after DA") << kLocal << "DAX";
    QTest::newRow("local, space after BA") << kLocal << "BA 2";
    QTest::newRow("server, letter after BA") << kLinuxServer << "BA2X";
    QTest::newRow("server BKA, year not a number")
        << QStringList(kLinuxServer).replaceInStrings("2013", "treze") << "BKA";
}

void TstPastas::conversionError()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, code);

    writeVelk(ini);
    QVERIFY_THROWS_EXCEPTION(ErroConversao, RetornaCaminho(code));
}

void TstPastas::createdFolder_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("folder"); // created, below the temporary folder

    QTest::newRow("local BKAD") << false << "BKAD" << "{C}ARQ2013\\BCK\\" << "VELK_8/CIDADES/X/ARQ2013/BCK";
    QTest::newRow("local bkab") << false << "bkab" << "{C}ARQ2013\\BCK\\" << "VELK_8/CIDADES/X/ARQ2013/BCK";
    QTest::newRow("local TPB") << false << "TPB" << "{C}ARQ2013\\TEMP\\" << "VELK_8/CIDADES/X/ARQ2013/TEMP";
    QTest::newRow("local TPD") << false << "TPD" << "{C}ARQ2013\\TEMP\\" << "VELK_8/CIDADES/X/ARQ2013/TEMP";
    QTest::newRow("local DE") << false << "DE" << "{C}ARQ2013\\EXPORTA\\" << "VELK_8/CIDADES/X/ARQ2013/EXPORTA";
    QTest::newRow("local DI") << false << "DI" << "{C}ARQ2013\\IMPORTA\\" << "VELK_8/CIDADES/X/ARQ2013/IMPORTA";
    QTest::newRow("local RTM") << false << "RTM" << "{C}RTM\\" << "VELK_8/CIDADES/X/RTM";

    QTest::newRow("server BKAD") << true << "BKAD" << "{D}ARQ2013\\BCK\\" << "share/ARQ2013/BCK";
    // The text returned and the folder created differ: the server will use
    // /srv/dados/X/ARQ2013/BCK/, but the workstation reaches its data through Diretorio_Servidor,
    // so the folder is created there.
    QTest::newRow("server BKAB: server path, workstation folder")
        << true << "BKAB" << "/srv/dados/X/ARQ2013/BCK/" << "share/ARQ2013/BCK";
    QTest::newRow("server TPD") << true << "TPD" << "{D}ARQ2013\\TEMP\\" << "share/ARQ2013/TEMP";
    QTest::newRow("server TPB: server path, workstation folder")
        << true << "TPB" << "/srv/dados/X/ARQ2013/TEMP/" << "share/ARQ2013/TEMP";
    QTest::newRow("server DE") << true << "DE" << "{D}ARQ2013\\EXPORTA\\" << "share/ARQ2013/EXPORTA";
    QTest::newRow("server DI") << true << "di" << "{D}ARQ2013\\IMPORTA\\" << "share/ARQ2013/IMPORTA";
    QTest::newRow("server RTM") << true << "RTM" << "{D}RTM\\" << "share/RTM";
}

void TstPastas::createdFolder()
{
    QFETCH(bool, server);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QFETCH(QString, folder);

    if (server) {
        writeVelk({"ano=2013", "Servidor=srv", "SO_Servidor=LINUX",
                   "Caminho_Base_Dados=/srv/dados/X/", "Diretorio_Servidor=" + m_share});
    } else {
        writeVelk({"ano=2013", "Caminho_Base_Dados=" + m_base});
    }
    const QString created = m_dir->filePath(folder);
    QVERIFY(!QFileInfo::exists(created));
    QCOMPARE(RetornaCaminho(code), expand(expected));
    QVERIFY(QFileInfo(created).isDir());

    // A second call finds the folder and leaves what it holds alone.
    QFile marker(QDir(created).filePath("marca.txt"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QCOMPARE(RetornaCaminho(code), expand(expected));
    QVERIFY(marker.exists());
}

void TstPastas::folderCannotBeCreated_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("folder"); // as the message names it

    // Just the last folder is created, not the path to it: init made ARQ2013, so with the year
    // 2014 the parent is missing and BCK cannot be made.
    QTest::newRow("local, year folder missing")
        << QStringList{"ano=2014", "Caminho_Base_Dados={C}"} << "BKAD" << "{C}ARQ2014\\BCK\\";
    QTest::newRow("local, base folder missing")
        << QStringList{"ano=2013", "Caminho_Base_Dados={C}NADA\\"} << "RTM" << "{C}NADA\\RTM\\";
    // The message names the workstation's folder, the one that failed, although BKAB would have
    // returned the server's path.
    QTest::newRow("server, year folder missing")
        << QStringList{"ano=2012", "Servidor=srv", "Caminho_Base_Dados=/x/", "Diretorio_Servidor={D}"}
        << "BKAB" << "{D}ARQ2012\\BCK\\";
    QTest::newRow("a file in the way")
        << QStringList{"ano=2013", "Caminho_Base_Dados={C}"} << "DE" << "{C}ARQ2013\\EXPORTA\\";
}

void TstPastas::folderCannotBeCreated()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, code);
    QFETCH(QString, folder);

    for (QString &line : ini)
        line = expand(line);
    writeVelk(ini);
    // The file is created in each row, but it gets in the way of the DE row alone, as that is the
    // one that asks for EXPORTA.
    QFile inTheWay(QDir(m_dir->path()).filePath("VELK_8/CIDADES/X/ARQ2013/EXPORTA"));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();

    try {
        RetornaCaminho(code);
        QFAIL("no error");
    } catch (const ErroPasta &e) {
        QCOMPARE(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + expand(folder));
    }
}

QTEST_GUILESS_MAIN(TstPastas)
#include "tst_pastas.moc"
