/*
 * Checks TrataErro by giving it database error texts and comparing the message boxes it raises, in
 * order, with the expected icon, caption and text. The keyword tests need only the text, while the
 * blocking tests also depend on velk.ini choosing a year and on the CADCLI record of that year's
 * database. TrataErro does not receive the recorder as an argument, so each test creates it first,
 * calls TrataErro, and then reads the boxes through seen(). The schema and the fake 2015 database
 * are set up once, while the end counter and velk.ini are reset before each data row, so a row can
 * change them freely.
 */
#include "instalacao_teste.h"
#include "trataerros.h"

#include <QFile>
#include <QtTest>

using widgets::MessageIcon;
using widgets::RecordingMessageService;

namespace {

// The boxes' texts, spelled out here as the user reads them.
const QString T1 = QString::fromUtf8(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em "
    "contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do "
    "problema: \r");
// The boxes are compared whole, so every \r, space and colon in these prefixes counts.
const QString T2 = QString::fromUtf8(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
    "anulação! \rA Operação será cancelada.\r\r Checagem:");
// Ends at the colon with no line break; the expected boxes add "\n" before the constraint name.
const QString T3 = QString::fromUtf8(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
    "A Operação será cancelada.\r\r Erro de chave estrangeira:");
// The error text follows the final \r directly, in upper case.
const QString T4 = QString::fromUtf8(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Used alone: this box does not repeat the error text.
const QString T5 = QString::fromUtf8("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
const QString T6 = QString::fromUtf8(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
    "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
// The whole upper-cased error text follows the colon.
const QString T7 = QString::fromUtf8(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
    "cancelada.\r\rUsuário responsável pelo bloqueio: ");
// Prefix of the generic box, which is also the whole box when the error text is empty.
const QString T8 = QString::fromUtf8("Ocorreram Problemas...\r");

// Serves both as the phrase that triggers the blocking check and as the text expected back in the
// box. Its mixed case matters, because the accented letters must stay lower case to match.
const QString kBlocked = QString::fromUtf8("Operação não permitida, banco de dados bloqueado!");

// One expected box: "icon|caption|text".
QString box(const QString &icon, const QString &caption, const QString &text)
{
    return icon + u'|' + caption + u'|' + text;
}
QString errorBox(const QString &text)
{
    return box("error", "Erro", text);
}

// Keeps the order in which the boxes were raised, so a comparison also checks the order of the
// rules.
QStringList seen(const RecordingMessageService &boxes)
{
    // An icon missing from this map gives an empty name, which shows up as a mismatch in the
    // comparison.
    static const QMap<MessageIcon, QString> names{{MessageIcon::None, "none"},
                                                  {MessageIcon::Information, "information"},
                                                  {MessageIcon::Warning, "warning"},
                                                  {MessageIcon::Error, "error"},
                                                  {MessageIcon::Question, "question"}};
    QStringList out;
    for (const widgets::RecordedMessage &m : boxes.messages())
        out.append(box(names.value(m.icon), m.caption, m.text));
    return out;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs each test with the slot of the
// same name plus _data. The order matters here: initTestCase creates CADCLI and the last test
// drops it, so a new test that needs the table must go before that one.
class TstTrataErros : public QObject
{
    Q_OBJECT

private:
    // Starts without tables; initTestCase creates the only one these tests use.
    InstalacaoTeste m_inst{Banco::semTabelas()};
    // Counts calls to the end-of-application callback; init() sets it back to zero before each
    // row.
    int m_endRequests = 0;

    // Builds new options for each call. The callback counts the request instead of ending the
    // process, so the test can go on and check the count. It captures this, not a local, so it
    // stays valid after the options are returned by value.
    OpcoesTrataErro options()
    {
        OpcoesTrataErro o;
        o.login.usuario = "QRTVELK8";
        o.login.senha.clear();
        o.encerraAplicacao = [this] { ++m_endRequests; };
        return o;
    }

    // The year selects the database TrataErro looks in: 2013 is the usable one, 2014 has no file
    // and 2015 is a plain text file.
    void writeVelkIni(const QString &year)
    {
        m_inst.escreveVelk({"ano=" + year, m_inst.linhaBase(), "DLL=fbclient.dll"});
    }

    // The update has no where clause and relies on the single row inserted by initTestCase. Name
    // and message are QVariants so that a row can leave them without a value; the flag column is
    // not null, so the flag is a plain string.
    void setBlock(const QString &flag, const QVariant &name, const QVariant &message)
    {
        m_inst.executa("update CADCLI set BLOQBANCO = ?, BLOQNOME = ?, BLOQMSG = ?", {flag, name, message});
    }

private slots:
    void initTestCase()
    {
        // The year's database, made by the schema owner, with the client
        // record's blocking columns only.
        m_inst.executa("create table CADCLI (CLNT1 varchar(60), BLOQBANCO char(1) default 'N' not null,"
                       " BLOQNOME varchar(60), BLOQMSG varchar(250))");
        // The insert leaves BLOQBANCO at its default 'N'. The row must exist, since setBlock only
        // updates and would change nothing in an empty table.
        m_inst.executa("insert into CADCLI (CLNT1) values ('PREFEITURA MUNICIPAL DE EXEMPLO')");
        // A year whose "database" is not one.
        QVERIFY(QDir().mkpath(m_inst.pastaAno("2015")));
        // Opening a file does not create its folder, hence the mkpath above. The QFile closes when
        // this function returns, so the content is on disk before the first test.
        QFile notADatabase(m_inst.banco("2015"));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        notADatabase.write("this is not a database\n");
    }

    void init()
    {
        // Qt Test calls init() before every data row, not just once per test function. Without
        // this reset, the count from a deadlock row would carry over to the next row.
        m_endRequests = 0;
        writeVelkIni("2013");
    }

    void keywordRules_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("endRequests");

        const QString deadlock = "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 77";
        QTest::newRow("deadlock: warning, then the end")
            << deadlock << QStringList{box("warning", QString::fromUtf8("Atenção"), T1 + deadlock)} << 1;

        const QString fk = "violation of FOREIGN KEY constraint \"FK_VARUR_GEST_1\" on table \"VARUR_GEST\"";
        // The excerpt starts at FK_ and ends with the next quote, which is kept: from
        // "FK_VARUR_GEST_1" on table "VARUR_GEST" only FK_VARUR_GEST_1" remains.
        QTest::newRow("foreign key: name up to its closing quote")
            << fk << QStringList{errorBox(T3 + "\nFK_VARUR_GEST_1\"")} << 0;
        // The keyword is found whatever its case, but the excerpt keeps the case of the original
        // text, unlike the primary key box.
        QTest::newRow("foreign key in lower case: name as received")
            << "violation of constraint \"fk_lower\" x" << QStringList{errorBox(T3 + "\nfk_lower\"")} << 0;
        QTest::newRow("foreign key without a quote after it: to the end")
            << "constraint FK_SEM_ASPAS on table X" << QStringList{errorBox(T3 + "\nFK_SEM_ASPAS on table X")} << 0;

        const QString pk = "violation of PRIMARY or UNIQUE KEY constraint \"PK_VARUR_GEST\" on table \"VARUR_GEST\"\n"
                           "Problematic key value is (\"CODIGO\" = 1)";
        QTest::newRow("primary key: the text upper-cased")
            << pk
            << QStringList{errorBox(T4 + "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_VARUR_GEST\" ON TABLE "
                                         "\"VARUR_GEST\"\nPROBLEMATIC KEY VALUE IS (\"CODIGO\" = 1)")}
            << 0;
        // This text contains no PK_, so the duplicate key box must also be reached through other
        // wording.
        const QString unique = "attempt to store duplicate value (visible to active transactions) in unique index "
                               "\"RDB$PRIMARY3\"";
        QTest::newRow("unique index")
            << unique
            << QStringList{errorBox(T4 + "ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE "
                                         "INDEX \"RDB$PRIMARY3\"")}
            << 0;

        // The second box carries the whole text, including the foreign key name that the first box
        // already showed.
        const QString both = "violation of FOREIGN KEY constraint \"FK_A\" on table \"B\" (PK_B)";
        QTest::newRow("foreign and primary key: two boxes, in rule order")
            << both
            << QStringList{errorBox(T3 + "\nFK_A\""),
                           errorBox(T4 + "VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_A\" ON TABLE \"B\" (PK_B)")}
            << 0;

        QTest::newRow("required value: the box text alone")
            << "Field 'NOME' must have a value" << QStringList{errorBox(T5)} << 0;

        const QString column = "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nCODTCE\nAt line 1, column 8";
        QTest::newRow("unknown column")
            << column
            << QStringList{errorBox(T6 + "DYNAMIC SQL ERROR\nSQL ERROR CODE = -206\nCOLUMN UNKNOWN\nCODTCE\nAT LINE 1, "
                                         "COLUMN 8")}
            << 0;

        // The excerpt again ends at the first quote, even though that quote belongs to the
        // message: Valor "menor" is cut right after Valor ".
        const QString annulled = "exception 7\nVALOR_MENOR_ANULADO\nValor \"menor\" que o anulado";
        QTest::newRow("annulled value check")
            << annulled << QStringList{errorBox(T2 + "\nVALOR_MENOR_ANULADO\nValor \"")} << 0;

        // A trigger's exception: its own message, without number, name and position.
        QTest::newRow("trigger exception: its own message")
            << QString::fromUtf8("exception 1\n-E_DIARIA_SEM_LIQUIDACAO\n-A Diária precisa de uma Liquidação.\n"
                                 "-At trigger 'VARUR_DIARIA_BIU' line: 6, col: 9")
            << QStringList{errorBox(T8 + QString::fromUtf8("A Diária precisa de uma Liquidação."))} << 0;

        // The deadlock rule does not stop the later ones, and the end is still requested only
        // once.
        const QString deadlockAndFk = "deadlock on FK_X\"";
        QTest::newRow("deadlock and foreign key: both boxes, one end")
            << deadlockAndFk
            << QStringList{box("warning", QString::fromUtf8("Atenção"), T1 + deadlockAndFk), errorBox(T3 + "\nFK_X\"")}
            << 1;

        // Only a..z become upper case: the product's mixed-case phrase has
        // lower-case accented letters, which the keyword expects. Written
        // wholly in upper case it matches nothing.
        const QString upperBlocked = QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
        QTest::newRow("blocked phrase wholly upper case: generic")
            << upperBlocked << QStringList{errorBox(T8 + upperBlocked)} << 0;
        const QString upperCatastrophic = QString::fromUtf8("FALHA CATASTRÓFICA");
        QTest::newRow("catastrophic failure wholly upper case: generic")
            << upperCatastrophic << QStringList{errorBox(T8 + upperCatastrophic)} << 0;

        QTest::newRow("no keyword: generic")
            << "connection lost to database" << QStringList{errorBox(T8 + "connection lost to database")} << 0;
        // An empty text still raises a box, so a failure without a description does not pass in
        // silence.
        QTest::newRow("empty text: generic") << QString() << QStringList{errorBox(T8)} << 0;
    }

    void keywordRules()
    {
        QFETCH(QString, error);
        QFETCH(QStringList, boxes);
        QFETCH(int, endRequests);

        RecordingMessageService recorder;
        TrataErro(error, options());
        QCOMPARE(seen(recorder), boxes);
        QCOMPARE(m_endRequests, endRequests);
        // Every box must offer OK alone, so none of them asks the user to choose.
        for (const widgets::RecordedMessage &m : recorder.messages())
            QCOMPARE(m.buttons, widgets::Buttons::Ok);
    }

    void blockedDatabase_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("blocked: who and why")
            << "S" << QVariant("JOANA") << QVariant(QString::fromUtf8("Fechamento do mês")) << kBlocked
            << QStringList{errorBox(T7 + "JOANA\r" + QString::fromUtf8("Mensagem do usuário: Fechamento do mês")
                                    + "\r\rErro:" + kBlocked)};
        // The catastrophic failure phrase leads to the same blocking check. Missing name and
        // message become empty strings, and their labels stay in the box.
        QTest::newRow("blocked, catastrophic failure, no name or message")
            << "S" << QVariant() << QVariant() << QString::fromUtf8("Falha catastrófica")
            << QStringList{errorBox(T7 + "\r" + QString::fromUtf8("Mensagem do usuário: ") + "\r\rErro:"
                                    + QString::fromUtf8("Falha catastrófica"))};
        // With the flag at N the name and message are ignored even though they are filled in, and
        // the error text appears without any prefix.
        QTest::newRow("not blocked: the error text alone")
            << "N" << QVariant("JOANA") << QVariant("x") << kBlocked << QStringList{errorBox(kBlocked)};

        // The blocked phrase comes first in this text, yet the foreign key box is raised first:
        // the order of the rules decides, not the position in the text.
        const QString withFk = kBlocked + " FK_Z\"";
        QTest::newRow("foreign key and blocked: both boxes")
            << "S" << QVariant("ANA") << QVariant("backup") << withFk
            << QStringList{errorBox(T3 + "\nFK_Z\""),
                           errorBox(T7 + "ANA\r" + QString::fromUtf8("Mensagem do usuário: backup") + "\r\rErro:"
                                    + withFk)};
    }

    void blockedDatabase()
    {
        QFETCH(QString, flag);
        QFETCH(QVariant, name);
        QFETCH(QVariant, message);
        QFETCH(QString, error);
        QFETCH(QStringList, boxes);

        setBlock(flag, name, message);
        RecordingMessageService recorder;
        TrataErro(error, options());
        QCOMPARE(seen(recorder), boxes);
    }

    void blockedDatabaseUnreachable_data()
    {
        QTest::addColumn<QString>("velkIni");   // "2014": no file, "2015": not a database, "none": no velk.ini
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("no database file") << "2014" << kBlocked << QStringList{errorBox(T8 + kBlocked)};
        QTest::newRow("not a database") << "2015" << kBlocked << QStringList{errorBox(T8 + kBlocked)};
        QTest::newRow("no velk.ini") << "none" << kBlocked << QStringList{errorBox(T8 + kBlocked)};
        // The generic box comes even after an earlier rule's box.
        const QString withFk = kBlocked + " FK_Z\"";
        QTest::newRow("foreign key, then the generic box")
            << "2014" << withFk << QStringList{errorBox(T3 + "\nFK_Z\""), errorBox(T8 + withFk)};
    }

    void blockedDatabaseUnreachable()
    {
        QFETCH(QString, velkIni);
        QFETCH(QString, error);
        QFETCH(QStringList, boxes);

        // init() has just written velk.ini for 2013, so the file exists to be removed, and init()
        // writes it again before the next row.
        if (velkIni == "none")
            QVERIFY(QFile::remove(m_inst.arquivoPrograma("velk.ini")));
        else
            writeVelkIni(velkIni);
        // The record is marked as blocked on purpose: if TrataErro still reached it, the box would
        // name JOANA instead of being the generic one.
        setBlock("S", "JOANA", "x");
        RecordingMessageService recorder;
        TrataErro(error, options());
        QCOMPARE(seen(recorder), boxes);
    }

    // Last: it drops the table.
    void blockedDatabaseWithoutTheTable()
    {
        // Here velk.ini still points to 2013, so the lookup fails for lack of the table and not
        // for lack of a database.
        m_inst.executa("drop table CADCLI");
        RecordingMessageService recorder;
        TrataErro(kBlocked, options());
        QCOMPARE(seen(recorder), QStringList{errorBox(T8 + kBlocked)});
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstTrataErros)
#include "tst_trataerros.moc"
