// The sample municipality of db/ (the demo database) from the generation
// window, for the prefecture consolidated, with the procurement group
// checked: March writes the nine documents, each with its cover-letter row,
// and the school's contract, referred to by three commitments, once; the
// only errors are 501's names of the procurement unit's manager, whom the
// sample does not register. January writes only the commissions and their
// members.

#include "acoes.h"
#include "geracao_teste.h"

#include "janelas_geracao.h"
#include "gerararquivotxt.h"

#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

class TstAmostraLco : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

    // The values of some fields of every row of a saved work file, joined by "|".
    QStringList linhasTrabalho(const QString &arquivo, const QStringList &campos) const
    {
        ds::Dataset d;
        d.loadFromFile(m_amb.arquivoPrograma(arquivo));
        QStringList linhas;
        for (d.first(); !d.eof(); d.next()) {
            QStringList valores;
            for (const QString &campo : campos)
                valores << d.field(campo).asString();
            linhas << valores.join(u'|');
        }
        return linhas;
    }

private slots:
    void initTestCase()
    {
        registrarJanelasGeracao();
    }

    void mes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("status");   // "file|lines|image" of the rows with a file
        QTest::newRow("March") << 3 << "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
                               << QStringList{"LI201303.LCO|6|0", "PE201303.LCO|2|1", "CL201303.LCO|6|1",
                                              "MC201303.LCO|6|1", "LT201303.LCO|4|1", "TL201303.LCO|4|1",
                                              "DL201303.LCO|3|1", "CO201303.LCO|2|1", "CT201303.LCO|2|1"};
        QTest::newRow("January") << 1 << "Arquivos Gerados Com Sucesso!"
                                 << QStringList{"CL201301.LCO|6|1", "MC201301.LCO|6|1"};
    }

    void mes()
    {
        QFETCH(int, mes);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, status);
        m_amb.caixas().clear();
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        TfrmGeraArquivoTXT w;
        geraPelaJanela(w, saida.path(), {.mes = mes, .grupos = {"LCO"}});
        QCOMPARE(m_amb.caixas().texts(), QStringList{mensagem});
        acoes::captura(&w, u"amostra-lco-%1"_s.arg(mes));

        // The documents written; the others of the group have no records.
        const QString pasta = QDir(saida.path()).filePath(u"%1"_s.arg(mes, 2, 10, QLatin1Char('0')));
        QStringList linhas;
        QStringList arquivos;
        for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.LstStatus->topLevelItem(i);
            if (item->text(2) == u"-")
                continue;
            linhas << item->text(0) + u'|' + item->text(2) + u'|' + QString::number(w.imagemLinhaStatus(i));
            arquivos << item->text(0);
            QVERIFY2(QFile::exists(QDir(pasta).filePath(item->text(0))), qPrintable(item->text(0)));
        }
        QCOMPARE(linhas, status);

        // One cover-letter row per document written: its line count, no value.
        QStringList oficio;
        for (const QString &l : status)
            oficio << l.section(u'|', 0, 1) + u"|1||0"_s;
        QCOMPARE(linhasTrabalho(QStringLiteral("DOC_OFICIO.XML"), {"ARQUIVO", "LINHAS", "ORDEM", "OBS", "VALOR"}),
                 oficio);

        if (mes != 3)
            return;
        // Each line of 501 logs the two empty names of the manager.
        QStringList erros;
        for (int i = 0; i < 6; ++i)
            erros << u"9|Nome do Responsável pelo Parecer Jurídico|CAMPO COM TAMANHO INVÁLIDO"_s
                  << u"14|Nome do Responsável pela Homol. Ratif.|CAMPO COM TAMANHO INVÁLIDO"_s;
        QCOMPARE(linhasTrabalho(QStringLiteral("LOG_ERROS.XML"), {"SEQ", "ID", "CORRIGIR"}), erros);

        // The school's contract and its contractor, once each, with the
        // manager of the education department (the unit of its commitments).
        for (const QString &arquivo : {u"CO201303.LCO"_s, u"CT201303.LCO"_s}) {
            QFile f(QDir(pasta).filePath(arquivo));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList escola =
                QString::fromLatin1(f.readAll()).split(u"\r\n"_s).filter(u",\"160012013\","_s);
            QCOMPARE(escola.size(), 1);
            QCOMPARE(escola.first().section(u',', 2, 2), u"\"64193728528\""_s);
        }
    }
};

QTEST_MAIN(TstAmostraLco)
#include "tst_amostra_lco.moc"
