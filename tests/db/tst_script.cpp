// Splitting and applying SQL scripts.

#include "script.h"

#include "firebird.h"
#include "scratch_database.h"

#include <QtTest>

using db::ScriptStatement;

// Checks db::splitScript, which cuts a script into statements with their line numbers, and
// db::applyScript, which runs one against a Firebird database. The splitting slots work on text
// alone and take their cases from the _data slots of the same name. The applying slots share one
// scratch database that is not reset between them, so each creates a table of its own. Failures
// are expected as fb::Error, whose message begins with the script's name and line.
class TstScript : public QObject
{
    Q_OBJECT

private:
    // Must stay declared before m_db: members are initialised in declaration order, and the
    // reference is taken from this object.
    ScratchDatabase m_scratch{"script.fdb"};
    fb::Connection &m_db = m_scratch.connection();

private slots:
    void split_data()
    {
        // Column names and types have to match the QFETCH calls in split(), which look them up at
        // run time.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("lines");

        // Lines count from 1 and point at the statement's first word, not at the comments before
        // it: the heading, the blank line and the two-line note put the statements on 3 and 6.
        QTest::newRow("plain statements, blank lines and comments between")
            << "-- heading\n\ncreate table a (x integer);\n/* note\n   two lines */\ninsert into a values (1);  -- tail\n"
            << QStringList{"create table a (x integer)", "insert into a values (1)"} << QList<int>{3, 6};
        QTest::newRow("two statements on one line")
            << "delete from a; delete from b;" << QStringList{"delete from a", "delete from b"} << QList<int>{1, 1};
        QTest::newRow("terminator inside literals, identifiers and comments")
            << "insert into a (\"X;Y\") values ('a;b', 'it''s; here') -- no; end\n;\n"
            << QStringList{"insert into a (\"X;Y\") values ('a;b', 'it''s; here') -- no; end"} << QList<int>{1};
        // SET TERM is obeyed in any case and spacing but never returned as a statement. It still
        // counts as a line: the trigger starts on 3 and the last insert, after the second SET TERM
        // on 7, on 8.
        QTest::newRow("set term around a trigger body")
            << "create table a (x integer);\nSET TERM ^ ;\ncreate trigger t for a before insert as\nbegin\n"
               "  new.x = 1;\nend^\nset  term ; ^\ninsert into a values (2);\n"
            << QStringList{"create table a (x integer)",
                           "create trigger t for a before insert as\nbegin\n  new.x = 1;\nend",
                           "insert into a values (2)"}
            << QList<int>{1, 3, 8};
        QTest::newRow("multi-character terminator")
            << "set term !! ;\nexecute block as begin end!!\nset term ; !!\n"
            << QStringList{"execute block as begin end"} << QList<int>{2};
        QTest::newRow("line count runs on inside a literal")
            << "insert into a values ('one\ntwo');\ndelete from a;"
            << QStringList{"insert into a values ('one\ntwo')", "delete from a"} << QList<int>{1, 3};
        QTest::newRow("empty statements and only comments") << ";;\n-- nothing\n" << QStringList{} << QList<int>{};
    }

    void split()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, lines);
        const QList<ScriptStatement> got = db::splitScript(script);
        QStringList sql;
        QList<int> at;
        for (const ScriptStatement &s : got) {
            sql << s.sql;
            at << s.line;
        }
        QCOMPARE(sql, statements);
        QCOMPARE(at, lines);
    }

    void splitRefusesAnUnfinishedScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("where");
        // The line reported is where the unfinished statement starts, here 3 after the blank line,
        // not where the script ends.
        QTest::newRow("last statement without terminator") << "delete from a;\n\ndelete from b\n" << "x.sql, linha 3";
        QTest::newRow("terminator left at ^") << "set term ^ ;\ncreate procedure p as begin end^\ndelete from a;\n"
                                              << "x.sql, linha 3";
        QTest::newRow("open literal") << "delete from a;\ninsert into a values ('x);\n" << "x.sql, linha 2";
        QTest::newRow("open comment") << "delete from a; /* never closed\n" << "x.sql, linha 1";
    }

    void splitRefusesAnUnfinishedScript()
    {
        QFETCH(QString, script);
        QFETCH(QString, where);
        try {
            db::splitScript(script, "x.sql");
            // QFAIL does not raise an fb::Error, so the handler below cannot mistake a missing
            // error for the expected one.
            QFAIL("no error");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().startsWith(where), qPrintable(e.message()));
        }
    }

    void applyRunsStatementsAndBodies()
    {
        db::applyScript(m_db,
                        "create table conta (id integer not null primary key, nome varchar(20));\n"
                        "create sequence gen_conta;\n"
                        "set term ^ ;\n"
                        "create trigger conta_bi for conta before insert as\n"
                        "begin\n"
                        "  if (new.id is null) then new.id = next value for gen_conta;\n"
                        "end^\n"
                        "set term ; ^\n"
                        "insert into conta (nome) values ('Água; luz');\n"
                        "commit work;\n"
                        "insert into conta (nome) values ('Aluguel');\n",
                        "conta.sql");
        // A separate transaction sees only committed rows. The second insert follows the script's
        // last commit, so finding it shows that applyScript commits what remains at the end.
        fb::Transaction tx(m_db, fb::Transaction::ReadOnly);
        const QList<QVariantList> rows = fb::queryAll(tx, "select id, nome from conta order by id");
        QCOMPARE(rows.size(), 2);
        // The inserts give no id; the trigger draws 1 and 2 from the sequence, which also shows
        // that its body, with a semicolon inside, reached the engine whole.
        QCOMPARE(rows[0][0].toInt(), 1);
        QCOMPARE(rows[0][1].toString(), QString::fromUtf8("Água; luz"));
        QCOMPARE(rows[1][0].toInt(), 2);
    }

    void applyStopsAtTheBrokenStatementAndNamesIt()
    {
        const QString script = "create table parte (id integer);\n"
                               "insert into parte values (1);\n"
                               "\n"
                               "insert into parte (nao_existe)\n"
                               "  values (2);\n"
                               "insert into parte values (3);\n";
        try {
            db::applyScript(m_db, script, "parte.sql");
            QFAIL("no error");
        } catch (const fb::Error &e) {
            // The statement is kept as written, inner line break included, but without its
            // terminator.
            QCOMPARE(e.statement(), QString("insert into parte (nao_existe)\n  values (2)"));
            QVERIFY2(e.message().startsWith("parte.sql, linha 4: "), qPrintable(e.message()));
            // The engine's own text and the statement are both in the message.
            QVERIFY2(e.message().contains("Column unknown"), qPrintable(e.message()));
            // Firebird folds unquoted identifiers to upper case, so this spelling can only come
            // from the engine's text; the lower-case one checked next comes from the statement.
            QVERIFY2(e.message().contains("NAO_EXISTE"), qPrintable(e.message()));
            QVERIFY2(e.message().contains("insert into parte (nao_existe)"), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -206);
        }
        // What ran before the broken statement stays; nothing after it ran.
        fb::Transaction tx(m_db, fb::Transaction::ReadOnly);
        QCOMPARE(fb::queryAll(tx, "select id from parte").size(), 1);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstScript)
#include "tst_script.moc"
