// The stand-in product database: schema, sample municipality, keys, creation rules.

#include "database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using fb::Decimal;
using fb::Transaction;

// Builds one sample database through db::createDatabase and then queries it to check that tables,
// widths, rows, keys and computed numbers are what the module expects. Qt Test runs initTestCase
// first and skips the other tests if it fails, so they can all count on an open m_db. The tests
// share that database: reads go through read-only transactions, and tests that insert rows do so
// in a transaction of their own that they do not commit. The tests of creation itself use other
// file names in the same temporary folder.
class TstDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first: the connection goes before the temporary
    // folder and the database file in it are removed.
    fb::Connection m_db;   // the sample database, made once for the process

    // Sets only the user. The path is a separate argument of createDatabase, so the same
    // parameters serve each database made here.
    static fb::ConnectParams params()
    {
        fb::ConnectParams p;
        p.user = "SYSDBA";
        return p;
    }

    // Runs the query in a new read-only transaction on m_db, so it sees committed data only. Rows
    // that a test has inserted in its own open transaction do not show up here and must be read
    // through that transaction.
    QVariant value(const QString &sql, const QVariantList &args = {})
    {
        Transaction tx(m_db, Transaction::ReadOnly);
        return fb::queryValue(tx, sql, args);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QElapsedTimer timer;
        timer.start();
        // The last two arguments ask for the sample rows and switch forced writes off;
        // schemaWithoutSampleIsEmpty checks the effect of both when they are false.
        db::createDatabase(m_db, m_dir.filePath("VELK2013.FDB"), params(), true, false);
        qInfo("sample database created in %lld ms", timer.elapsed());
        QVERIFY(m_db.isOpen());
    }

    void everyScriptIsCompiledIn()
    {
        // Both lists are walked together, so a script added to either is checked without a change
        // here. The two contains checks guard against lists that are empty, for which the loop
        // would pass without testing anything.
        const QStringList names = db::schemaScripts() + db::sampleScripts();
        QVERIFY(db::schemaScripts().contains("schema/cliente.sql"));
        QVERIFY(db::sampleScripts().contains("sample/municipio.sql"));
        for (const QString &name : names)
            QVERIFY2(!db::scriptText(name).trimmed().isEmpty(), qPrintable(name));
        // An unknown name has to throw. If it gave back an empty text instead, a mistyped script
        // name would go unnoticed until a table was missing.
        QVERIFY_THROWS_EXCEPTION(fb::Error, db::scriptText("schema/nao_existe.sql"));
    }

    // Each table with the columns that the module reads or writes.
    void tablesHaveTheirColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("CADCLI") << "CADCLI" << "CGC, CLNT1, ENDERE, CID, PRE, MEXER, TCECE_REC, BLOQBANCO, BLOQNOME, BLOQMSG";
        QTest::newRow("TABEMPRESA") << "TABEMPRESA"
                                    << "EMPRESA, NOME, TIPO, ADM, PODER, CODMUNTCE, TIPO_TCE, CGC, ENDERECO, BAIRRO, CEP,"
                                       " FONE, FAX, EMAIL_EMPRESA";
        QTest::newRow("TABPODER") << "TABPODER" << "PODER, NOME, CODTCE";
        QTest::newRow("TABORGAO") << "TABORGAO" << "PODER, ORGAO, NOME, CODTCE";
        QTest::newRow("TABUNIDADE") << "TABUNIDADE" << "PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI";
        QTest::newRow("DESDIS") << "DESDIS"
                                << "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,"
                                   " ACAO, CATEC, FONCODIGO, DOTAC, CREDITO, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, BALCO_TCE";
        QTest::newRow("RECDIS") << "RECDIS" << "FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, BALCO_TCE";
        QTest::newRow("CONDIA") << "CONDIA" << "NLANC, EMPRESA, DTLAN, IE, BALCO, DC, VALOR, HISTO";
        QTest::newRow("VARUR_GEST") << "VARUR_GEST"
                                    << "CODIGO, CPF, INGRESSO, VINCULO, NOMEACAO, DT_INICIO, DT_FIM, NOME, CARGO, TIPO,"
                                       " CODLO, CODAUDESP, CODIGO_ORG";
    }

    // The select is prepared but never executed: the engine resolves the column names while
    // preparing, so a missing table or column already fails there, even on a table without rows.
    // The count of described columns is then compared with the comma-separated names, for example
    // 3 for "PODER, NOME, CODTCE".
    void tablesHaveTheirColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        Transaction tx(m_db, Transaction::ReadOnly);
        fb::Statement st(tx, QStringLiteral("select %1 from %2").arg(columns, table));
        QCOMPARE(st.columns().size(), int(columns.split(',').size()));
    }

    // Widths and types that the module's fields and comparisons rely on.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("column");
        // Also selects the branch in columnTypes: above 0 the column must be text of exactly this
        // length, and the row's scale is not looked at; with 0 the column must be an exact number
        // of the given scale.
        QTest::addColumn<int>("length");   // characters; 0 for a number or date
        QTest::addColumn<int>("scale");
        QTest::newRow("CADCLI.TCECE_REC") << "CADCLI.TCECE_REC" << 10 << 0;
        QTest::newRow("CADCLI.CGC") << "CADCLI.CGC" << 18 << 0;
        QTest::newRow("TABEMPRESA.NOME") << "TABEMPRESA.NOME" << 80 << 0;
        QTest::newRow("TABEMPRESA.EMAIL_EMPRESA") << "TABEMPRESA.EMAIL_EMPRESA" << 20 << 0;
        QTest::newRow("TABUNIDADE.CODLO") << "TABUNIDADE.CODLO" << 8 << 0;
        QTest::newRow("TABPODER.CODTCE") << "TABPODER.CODTCE" << 20 << 0;
        QTest::newRow("VARUR_GEST.NOME") << "VARUR_GEST.NOME" << 40 << 0;
        QTest::newRow("VARUR_GEST.NOMEACAO") << "VARUR_GEST.NOMEACAO" << 10 << 0;
        // The engine gives scales as negative powers of ten, so -2 means two decimal places.
        QTest::newRow("DESDIS.DOTAC") << "DESDIS.DOTAC" << 0 << -2;
        QTest::newRow("RECDIS.CODRE") << "RECDIS.CODRE" << 13 << 0;
    }

    void columnTypes()
    {
        QFETCH(QString, column);
        QFETCH(int, length);
        QFETCH(int, scale);
        // The row "CADCLI.CGC" splits into table and column, which gives "select CGC from CADCLI".
        // As in tablesHaveTheirColumns, the description of the prepared statement is enough and no
        // row is fetched.
        const QStringList parts = column.split('.');
        Transaction tx(m_db, Transaction::ReadOnly);
        fb::Statement st(tx, QStringLiteral("select %1 from %2").arg(parts[1], parts[0]));
        const fb::Column &c = st.columns().at(0);
        if (length > 0) {
            QVERIFY(c.isText());
            QCOMPARE(c.charLength(), length);
        } else {
            QVERIFY(c.isExact());
            QCOMPARE(c.scale, scale);
        }
    }

    void sampleRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("one client record") << "select count(*) from cadcli" << QVariant(1);
        QTest::newRow("exercise year") << "select mexer from cadcli" << QVariant(2013);
        QTest::newRow("city with accents") << "select cid from cadcli" << QVariant(QString::fromUtf8("São Bento do Jaguaribe"));
        QTest::newRow("database not blocked") << "select bloqbanco from cadcli" << QVariant("N");
        QTest::newRow("revenue unit of the client") << "select tcece_rec from cadcli" << QVariant("0301");
        QTest::newRow("one prefecture") << "select count(*) from tabempresa where tipo = 1" << QVariant(1);
        QTest::newRow("one chamber") << "select count(*) from tabempresa where tipo = 2" << QVariant(1);
        QTest::newRow("one entity out of the consolidation") << "select count(*) from tabempresa where tipo = 99"
                                                             << QVariant(1);
        QTest::newRow("a managing unit of its own")
            << "select nome from tabempresa where tipo not in (1, 2, 99)"
            << QVariant(QString::fromUtf8("Fundo Municipal de Saúde de São Bento do Jaguaribe"));
        // "is distinct from" also counts entities whose code is null; a plain <> would yield
        // unknown for them and leave them out of the count.
        QTest::newRow("municipality code on every entity")
            << "select count(*) from tabempresa where codmuntce is distinct from 63" << QVariant(0);
        QTest::newRow("prefecture's address for the consolidated row")
            << "select endereco from tabempresa where tipo_tce = 1"
            << QVariant(QString::fromUtf8("Praça Coronel Firmino Belém, 100"));
        // Counts the allocations that match no unit on all four columns together, so a unit with
        // the right numbers but another codlo is still reported. The two rows after this one use
        // the same pattern: 0 means that no reference is left dangling.
        QTest::newRow("every allocation's unit exists")
            << "select count(*) from desdis d where not exists (select 1 from tabunidade u where u.poder = d.poder"
               " and u.orgao = d.orgao and u.unidade = d.unidade and u.codlo = d.codlo)"
            << QVariant(0);
        QTest::newRow("every allocation's entity exists")
            << "select count(*) from desdis d where not exists (select 1 from tabempresa e where e.empresa = d.empresa)"
            << QVariant(0);
        QTest::newRow("every manager's unit exists")
            << "select count(*) from varur_gest g where not exists (select 1 from tabunidade u where u.codlo = g.codlo)"
            << QVariant(0);
        QTest::newRow("a unit without allocation or court code")
            << "select nome from tabunidade u where u.codtce is null and not exists"
               " (select 1 from desdis d where d.poder = u.poder and d.orgao = u.orgao and d.unidade = u.unidade)"
            << QVariant(QString::fromUtf8("Junta do Serviço Militar"));
        // The retentions' and the payroll loans' allocations (the loans have
        // two revenue allocations).
        QTest::newRow("court codes of extra accounts not yet moved")
            << "select count(*) from desdis where extra = 'S' and coalesce(cod_tce, '') = '' and balco_tce is not null"
            << QVariant(3);
        QTest::newRow("revenue extra accounts likewise")
            << "select count(*) from recdis where extra = 'S' and coalesce(cod_tce, '') = '' and balco_tce is not null"
            << QVariant(4);
        QTest::newRow("opening balance posted")
            << "select count(*) from condia where ie in (1, 2, 3) and balco like '3%'" << QVariant(3);
        // The expected sum is built from an integer and a scale, 482084050 with 2 places being
        // 4820840.50, so no binary floating point takes part in the comparison.
        QTest::newRow("budget of the prefecture, exact")
            << "select sum(dotac) from desdis where empresa = 1 and extra = 'N'"
            << QVariant::fromValue(Decimal(482084050, 2));
        QTest::newRow("mayor is the prefecture's authoriser")
            << "select count(*) from varur_gest g join cadcli c on c.pre = g.nome where g.cargo = '00' and g.tipo = '1'"
            << QVariant(1);
        // The inner query sorts the codes before list() joins them. The expected text shows that
        // the nine sample managers have the keys 1 to 9 without a gap, which
        // managerKeysComeFromTheDatabase builds on.
        QTest::newRow("managers numbered by the database")
            << "select list(codigo, ',') from (select codigo from varur_gest order by codigo)"
            << QVariant("1,2,3,4,5,6,7,8,9");
    }

    void sampleRows()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        const QVariant got = value(sql);
        // Decimals are compared through their own toString, which also makes a different number of
        // decimal places a failure. Everything else is compared as QVariant text, so an integer
        // column matches an int whatever its width, and a null becomes an empty string that equals
        // none of the expected values.
        if (expected.userType() == qMetaTypeId<Decimal>())
            QCOMPARE(got.value<Decimal>().toString(), expected.value<Decimal>().toString());
        else
            QCOMPARE(got.toString(), expected.toString());
    }

    void managerKeysComeFromTheDatabase_data()
    {
        QTest::addColumn<QVariant>("sent");
        QTest::newRow("new record from the window") << QVariant(0);
        QTest::newRow("imported line number clashing with a key") << QVariant(3);
        QTest::newRow("no key at all") << QVariant();
    }

    // Whatever key is sent, the row must get one above the highest key in the table. With the
    // sample's keys 1 to 9, sending 3 has to come back as 10 or more, neither kept as 3 nor
    // refused as a duplicate.
    void managerKeysComeFromTheDatabase()
    {
        QFETCH(QVariant, sent);
        const int before = value("select max(codigo) from varur_gest").toInt();
        Transaction tx(m_db);
        fb::Statement ins(tx, "insert into varur_gest (codigo, nome, tipo, codlo) values (:codigo, :nome, '1', '3001001')"
                              " returning codigo");
        ins.bind("codigo", sent);
        ins.bind("nome", QString::fromUtf8("Gestor de Teste"));
        ins.execute();
        const int key = ins.value(0).toInt();
        // The key is read before the rollback and checked after it, so a failing check leaves no
        // extra manager behind and the highest key stays the same for the next row.
        tx.rollback();
        QVERIFY2(key > before, qPrintable(QStringLiteral("key %1 after %2").arg(key).arg(before)));
    }

    // The rows depend on the sample: power 10 and unit code 2101001 must already be there, and
    // power 77 must not. Changing those sample rows changes which constraint is hit.
    void keysAndConstraintsNamedForErrorTexts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("constraint");
        QTest::newRow("duplicate power") << "insert into tabpoder (poder, nome) values ('10', 'Outra')" << "PK_TABPODER";
        QTest::newRow("organ of an unknown power") << "insert into taborgao (poder, orgao) values ('77', '010')"
                                                   << "FK_TABORGAO_TABPODER";
        QTest::newRow("unit code used twice")
            << "insert into tabunidade (poder, orgao, unidade, codlo) values ('21', '010', '09', '2101001')"
            << "UNQ_TABUNIDADE_CODLO";
    }

    void keysAndConstraintsNamedForErrorTexts()
    {
        QFETCH(QString, sql);
        QFETCH(QString, constraint);
        Transaction tx(m_db);
        // The constraint's name must appear in the message, not just any error: a row refused for
        // another reason, such as a missing mandatory column, fails the test.
        try {
            fb::Statement(tx, sql).execute();
            QFAIL("no error");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().contains(constraint), qPrintable(e.message()));
        }
    }

    // VIEWVAPAG_ORDPG numbers a payment among the year's positive payments
    // in the order of date, commitment and payment number. Rows are added to
    // the sample's payments (three positive ones in January 2013, one reversal):
    // two that share 1 February with (2,1), a reversal on that day, one in
    // December 2012 and one in January 2014; they are rolled back afterwards.
    void paymentOrdersAreNumberedWithinTheYear_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("expected");   // PKEMP/NUMSUB=ORDPGSEQ in the procedure's order
        // January's payments 1/1, 4/1 and 4/3 take 1 to 3, so February starts at 4. On 1 February
        // commitment 1 comes first (1/51=4), then commitment 2 by payment number (2/1=5, 2/50=6),
        // although 2/50 is inserted before 1/51. The reversal 2/51 gets no number and is not
        // listed.
        QTest::newRow("three payments on one day, after January's")
            << QDate(2013, 2, 1) << QDate(2013, 2, 6) << "1/51=4 2/1=5 2/50=6 2/2=7";
        // The range only selects what is returned; the numbering still counts from the start of
        // the year, so 2/2 keeps 7 when it is the only payment asked for.
        QTest::newRow("a range that starts after the ties") << QDate(2013, 2, 6) << QDate(2013, 2, 6) << "2/2=7";
        QTest::newRow("the count starts again with each year")
            << QDate(2012, 12, 1) << QDate(2013, 1, 31) << "1/50=1 1/1=1 4/1=2 4/3=3";
        QTest::newRow("a year with one payment") << QDate(2013, 12, 1) << QDate(2014, 1, 31) << "1/52=1";
    }

    void paymentOrdersAreNumberedWithinTheYear()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, expected);
        // The inserts and the procedure call share this transaction, so the procedure sees the
        // added rows without a commit.
        Transaction tx(m_db);
        for (const QVariantList &row : QList<QVariantList>{{1, 50, QDate(2012, 12, 31), 100},
                                                           {2, 50, QDate(2013, 2, 1), 10},
                                                           {1, 51, QDate(2013, 2, 1), 20},
                                                           {2, 51, QDate(2013, 2, 1), -5},
                                                           {1, 52, QDate(2014, 1, 2), 30}}) {
            fb::Statement insert(tx, "insert into dessub (pkemp, numsub, dtpag, vadem) values (?, ?, ?, ?)");
            for (int i = 0; i < row.size(); ++i)
                insert.bind(i, row[i]);
            insert.execute();
        }
        QStringList got;
        // The query has no order by, so the joined text checks the order in which the procedure
        // returns its rows as well as their numbers.
        for (const QVariantList &row :
             fb::queryAll(tx, "select pkemp, numsub, ordpgseq from viewvapag_ordpg(?, ?)", {from, to}))
            got << QStringLiteral("%1/%2=%3").arg(row[0].toInt()).arg(row[1].toInt()).arg(row[2].toInt());
        // Undone before the comparison, because QCOMPARE leaves the method when it fails.
        tx.rollback();
        QCOMPARE(got.join(u' '), expected);
    }

    void schemaWithoutSampleIsEmpty()
    {
        const QString path = m_dir.filePath("schema.fdb");
        fb::Connection c;
        db::createDatabase(c, path, params(), false, false);
        Transaction tx(c, Transaction::ReadOnly);
        QCOMPARE(fb::queryValue(tx, "select count(*) from tabempresa").toInt(), 0);
        QCOMPARE(fb::queryValue(tx, "select count(*) from varur_gest").toInt(), 0);
        // mon$database describes the database that this connection is attached to, so a 0 here
        // shows that the last argument of createDatabase reached the file.
        QCOMPARE(fb::queryValue(tx, "select mon$forced_writes from mon$database").toInt(), 0);
    }

    void existingFileIsLeftAlone()
    {
        const QString path = m_dir.filePath("VELK2012.FDB");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
        file.close();
        // Taken after the close, when the buffered text has been written, so that a later change
        // of the time can only come from createDatabase.
        const QDateTime written = QFileInfo(path).lastModified();
        try {
            db::createDatabase(path, params(), true, false);
            QFAIL("no error");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            // The message must name the path and give the Portuguese reason; fromUtf8 keeps the
            // accent in the expected text intact.
            QVERIFY2(e.message().contains(QString::fromUtf8("já existe")), qPrintable(e.message()));
        }
        // The content and the modification time are both checked: the time also reveals a file
        // that was rewritten with the same bytes.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a database"));
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    // Creation must not make the missing folders itself: the error has to arrive as fb::Error, and
    // no file may exist at the path afterwards.
    void missingFolderFailsWithTheEnginesMessage()
    {
        const QString path = m_dir.filePath("nao/existe/VELK2013.FDB");
        QVERIFY_THROWS_EXCEPTION(fb::Error, db::createDatabase(path, params(), false, false));
        QVERIFY(!QFileInfo::exists(path));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
