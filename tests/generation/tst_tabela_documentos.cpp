// The document table, the groups of a run, the carried totals and the
// small routines of the engine that need no database.

#include "geracao_teste.h"

#include "documentos.h"
#include "escritor.h"

#include <QSet>
#include <QtTest>

using namespace geracao;

// Checks the fixed tables and database-free routines by comparing their results with literals or
// with each other. Qt Test runs each private slot as a test, and a slot named x_data fills the
// rows for which slot x is then called once each, so the two names must stay paired. The first
// tests tie together the table, the groups and the writers by document code. The later ones build
// a Gerador on a GeracaoTeste with no database and look at the state, files and log it leaves.
// Expected counts and texts must be updated together with the table they describe.
class TstTabelaDocumentos : public QObject
{
    Q_OBJECT

private slots:
    void tabelaTemOsDocumentosUmaVez()
    {
        const QList<DocumentoSIM> &tabela = tabelaDocumentos();
        // The same 66 is expected in maximoDoProgresso for a run of all documents, so adding a
        // document means changing both.
        QCOMPARE(tabela.size(), 66);
        QSet<QString> codigos;
        for (const DocumentoSIM &d : tabela) {
            QVERIFY2(!codigos.contains(d.codigo), qPrintable(d.codigo));
            codigos.insert(d.codigo);
            // Pointers are compared, not contents: the search must return the element inside the
            // table itself. That is why the loop takes d by reference; a copy would have another
            // address.
            QCOMPARE(procuraDocumento(d.codigo), &d);
        }
        // 102 is a gap in the numbering. A code that is not in the table gives a null pointer,
        // which callers must expect.
        QCOMPARE(procuraDocumento(QStringLiteral("102")), nullptr);
        // Every document of the groups is in the table, and the table has no other.
        QSet<QString> dosGrupos;
        for (const GrupoDocumentos &g : gruposDocumentos()) {
            // The budget and monthly lists of a group are joined because both must agree with the
            // table on the file extension.
            for (const QString &c : g.orcamento + g.mensais) {
                // A failed QVERIFY2 leaves the test at once, so the next line can use the pointer.
                QVERIFY2(procuraDocumento(c), qPrintable(c));
                QCOMPARE(procuraDocumento(c)->extensao, g.extensao);
                dosGrupos.insert(c);
            }
        }
        // A group code not in the table has already failed above; this comparison catches the
        // other direction, a table document that is in no group.
        QCOMPARE(dosGrupos, codigos);
    }

    // Every document of the table has exactly one writer, and no code
    // outside the table has one; a second writer of a code is noticed.
    void cadaDocumentoTemUmEscritor()
    {
        const RegistroEscritores &registro = escritoresRegistrados();
        // Missing codes are collected rather than checked one at a time, so the failed comparison
        // shows a code and not just a false condition.
        QStringList semEscritor;
        for (const DocumentoSIM &d : tabelaDocumentos()) {
            if (!registro.contem(d.codigo))
                semEscritor << d.codigo;
        }
        QCOMPARE(semEscritor, QStringList());
        QCOMPARE(registro.repetidos(), QStringList());
        // With no table code missing, equal sizes leave no room for a writer of a code outside the
        // table.
        QCOMPARE(registro.codigos().size(), tabelaDocumentos().size());

        // A separate registry takes the deliberate repeat, so the shared one checked above stays
        // as it is. The repeated code is still listed once in codigos() and is reported by
        // repetidos().
        RegistroEscritores outro;
        outro.registra({u"101"_s, [](Gerador &) {}});
        outro.registra({u"101"_s, [](Gerador &) {}});
        QCOMPARE(outro.codigos(), QStringList{u"101"_s});
        QCOMPARE(outro.repetidos(), QStringList{u"101"_s});
    }

    void linhasDaTabela_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("item");
        // The table line keeps its columns at fixed width: a responsibility that does not apply
        // leaves two blanks and a kind that does not apply leaves one. The item takes only the
        // file name, the code and the description from it.
        QTest::newRow("101") << "101" << "101 |GE.BAS  |PR|CA|  |O| |E|A|GESTORES"
                             << "GE.BAS 101-GESTORES";
        QTest::newRow("103") << "103" << "103 |OR.BAS  |PR|  |  |O| | |A|ÓRGÃOS"
                             << "OR.BAS 103-ÓRGÃOS";
        QTest::newRow("301") << "301" << "301 |BR.BAL  |PR|  |UG| |M| | |BALANCETES DE RECEITAS ORÇAMENTÁRIAS"
                             << "BR.BAL 301-BALANCETES DE RECEITAS ORÇAMENTÁRIAS";
        // The double blank of 404 stays.
        QTest::newRow("404") << "404"
                             << "404 |AX.DCR  |PR|CA|UG| | |E| |ANULAÇÕES DE TALÕES DE RECEITAS  EXTRA-ORÇAMENTÁRIAS"
                             << "AX.DCR 404-ANULAÇÕES DE TALÕES DE RECEITAS  EXTRA-ORÇAMENTÁRIAS";
        QTest::newRow("999") << "999"
                             << "999 |RC.CTR  |PR|CA|UG| |M| | |RESPONSÁVEIS PELA GERAÇÃO E ENVIO DE CONTAS MENSAIS"
                             << "RC.CTR 999-RESPONSÁVEIS PELA GERAÇÃO E ENVIO DE CONTAS MENSAIS";
    }

    void linhasDaTabela()
    {
        QFETCH(QString, codigo);
        const DocumentoSIM *d = procuraDocumento(codigo);
        QVERIFY(d);
        QTEST(d->linhaTabela(), "linha");
        QTEST(d->itemCheckXML(), "item");
        // The text built from the document must also be found, character for character, in the
        // list of items.
        QVERIFY(itensCheckXML().contains(d->itemCheckXML()));
    }

    void elegibilidade_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("responsavel");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("elegivel");
        QTest::newRow("X passes every kind") << "101" << "PR" << "X" << true;
        // The line of 101 has O, a blank, E and A in its kind columns; the blank is the place of
        // M, so M is refused.
        QTest::newRow("M is not a kind of 101") << "101" << "PR" << "M" << false;
        QTest::newRow("E is a kind of 101") << "101" << "CA" << "E" << true;
        // X passes over the kind only. The responsibility still counts, and the UG column of 101
        // is blank.
        QTest::newRow("101 not for UG") << "101" << "UG" << "X" << false;
        QTest::newRow("103 only for PR") << "103" << "CA" << "X" << false;
        QTest::newRow("106 for UG") << "106" << "UG" << "A" << true;
        QTest::newRow("107 not resent") << "107" << "PR" << "A" << false;
        QTest::newRow("301 not for CA") << "301" << "CA" << "M" << false;
        QTest::newRow("999 monthly") << "999" << "UG" << "M" << true;
    }

    void elegibilidade()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, responsavel);
        QFETCH(QString, tipo);
        // The pointer is used without a check, so each code in the rows must exist in the table.
        QTEST(procuraDocumento(codigo)->elegivel(responsavel, tipo), "elegivel");
    }

    void maximoDoProgresso_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<int>("maximo");
        // No box is marked here, so the full count comes from CheckTOD alone.
        QTest::newRow("Marcar Todos") << true << QStringList() << 66;
        // CheckBAS and CheckCPF also appear in the monthly row, so 22 and 60 overlap and do not
        // add up to 66.
        QTest::newRow("budget boxes") << false << QStringList{"CheckBAS", "CheckORC", "CheckCPF"} << 22;
        QTest::newRow("monthly boxes") << false
                                       << QStringList{"CheckBAS", "CheckBAL", "CheckDCR", "CheckLCO", "CheckDCD",
                                                      "CheckCRD", "CheckOUT", "CheckOSE", "CheckCPF", "CheckPAT",
                                                      "CheckCTR"}
                                       << 60;
        QTest::newRow("none") << false << QStringList() << 0;
    }

    void maximoDoProgresso()
    {
        QFETCH(bool, todos);
        QFETCH(QStringList, marcados);
        Escolhas e;
        e.CheckTOD = todos;
        // marcado is a pointer to a member of Escolhas, so each group sets its own flag from the
        // name of its box. A name in the rows that matches no group marks nothing and shows only
        // as a wrong maximum.
        for (const GrupoDocumentos &g : gruposDocumentos())
            e.*g.marcado = marcados.contains(g.caixa);
        QTEST(maximoDocumentos(e), "maximo");
    }

    void totaisTransportadosComparamSoComAMesmaChave()
    {
        TotalTransportado total;
        const ChaveTotal marco{"201303", "PR", "1,2,3"};
        QVERIFY(!total.valorPara(marco));
        total.deixa(1500.25, marco);
        // valorPara returns an optional. The fallback of -1 turns a missing total into a failed
        // comparison with a visible value.
        QCOMPARE(total.valorPara(marco).value_or(-1), 1500.25);
        // Each of the four checks from here changes one part of the key: month, responsibility,
        // entity list, and the number that marco leaves at its default. The entity list has to
        // match whole, so "1" does not match "1,2,3".
        QVERIFY(!total.valorPara({"201304", "PR", "1,2,3"}));
        QVERIFY(!total.valorPara({"201303", "CA", "1,2,3"}));
        QVERIFY(!total.valorPara({"201303", "PR", "1"}));
        QVERIFY(!total.valorPara({"201303", "PR", "1,2,3", 1}));
        // A later document of another month replaces it.
        total.deixa(10, {"201304", "PR", "1,2,3"});
        // One object holds one total with one key, so leaving April's total makes March's
        // unreachable.
        QVERIFY(!total.valorPara(marco));
        QCOMPARE(total.valorPara({"201304", "PR", "1,2,3"}).value_or(-1), 10.0);
    }

    // A total counts in the run that left it, for its month, responsibility
    // and entities; the next run of the same choices does not compare with it.
    void totaisValemNaSuaExecucao()
    {
        GeracaoTeste base(Banco::nenhum());
        Gerador &g = base.gerador();
        g.iniciaExecucao();
        base.configura(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2"));
        // The key is kept by value, so it still describes the first run after the choices and the
        // run number change below.
        const ChaveTotal chave = g.chaveTotais();
        base.estado.TotalReceitaBR.deixa(99.5, chave);
        QCOMPARE(base.estado.TotalReceitaBR.valorPara(g.chaveTotais()).value_or(-1), 99.5);
        // chaveTotais() follows the current choices, so changing the responsibility is enough to
        // make the stored total stop matching.
        g.escolhas.ComboResponsavel = QStringLiteral("CA - Câmara Municipal");
        QVERIFY(!base.estado.TotalReceitaBR.valorPara(g.chaveTotais()));
        g.iniciaExecucao();
        // The choices are set back to those of the first run, so that only the run number can tell
        // the two keys apart.
        base.configura(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2"));
        QCOMPARE(g.chaveTotais().Execucao, chave.Execucao + 1);
        QVERIFY(!base.estado.TotalReceitaBR.valorPara(g.chaveTotais()));
        // Kept all the same, until a document leaves another.
        QCOMPARE(base.estado.TotalReceitaBR.valorPara(chave).value_or(-1), 99.5);
    }

    void arquivosDeTrabalho()
    {
        GeracaoTeste base(Banco::nenhum());
        Gerador &g = base.gerador();
        const QList<QPair<ArquivoTrabalho, QList<ds::FieldDef>>> arquivos{
            {ArquivoTrabalho::Log, Gerador::camposLog()},
            {ArquivoTrabalho::Oficio, Gerador::camposOficio()},
            {ArquivoTrabalho::Entidade, Gerador::camposEntidade()},
            {ArquivoTrabalho::Etiqueta, Gerador::camposEtiqueta()},
        };
        for (const auto &[qual, campos] : arquivos) {
            const QString caminho = Gerador::caminhoArquivoTrabalho(qual);
            // Working files are expected directly in the program folder of the test base.
            QCOMPARE(QFileInfo(caminho).dir(), QDir(base.programa()));
            // An old file of the same name is replaced by an empty packet.
            QFile velho(caminho);
            QVERIFY(velho.open(QIODevice::WriteOnly));
            velho.write("old");
            velho.close();
            g.recriaArquivoTrabalho(qual);
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().startsWith("<?xml"));
            ds::Dataset lido;
            // The file is read back into a new dataset, so the field definitions compared below
            // are those that were really written.
            lido.loadFromFile(caminho);
            QCOMPARE(lido.recordCount(), 0);
            // The field count is checked first, which keeps the index of the loop below within the
            // loaded fields.
            QCOMPARE(lido.fieldCount(), int(campos.size()));
            for (int i = 0; i < campos.size(); ++i) {
                QCOMPARE(lido.fieldDef(i).name, campos.at(i).name);
                QCOMPARE(lido.fieldDef(i).type, campos.at(i).type);
                QCOMPARE(lido.fieldDef(i).size, campos.at(i).size);
            }
        }

        // Entity rows go in before the row added last, so the file lists them
        // in the reverse order of their addition.
        base.estado.NumeroLote = QStringLiteral("4711");
        // The outer blanks must be gone from the name in the file, as must the one after "Câmara"
        // below; inner blanks stay. The batch number is set before the rows are added and is
        // expected in all three.
        g.ADICIONA_ENTIDADE(QStringLiteral("AA"), QStringLiteral("  MUNICÍPIO DE ÁGUAS CLARAS  "));
        g.ADICIONA_ENTIDADE(QStringLiteral("01"), QStringLiteral("Prefeitura"));
        g.ADICIONA_ENTIDADE(QStringLiteral("02"), QStringLiteral("Câmara "));
        g.salvaArquivoTrabalho(ArquivoTrabalho::Entidade);
        ds::Dataset entidades;
        entidades.loadFromFile(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Entidade));
        QStringList linhas;
        for (entidades.first(); !entidades.eof(); entidades.next())
            linhas << entidades.field("CODIGO").asString() + u'|' + entidades.field("NOME").asString() + u'|'
                    + entidades.field("LOTE").asString();
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro argument at the commas inside the braces.
        QCOMPARE(linhas, (QStringList{"02|Câmara|4711", "01|Prefeitura|4711", "AA|MUNICÍPIO DE ÁGUAS CLARAS|4711"}));
    }

    void nomeDoZip_data()
    {
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("nome");
        // The municipality is filled with zeros to three digits and the company to six: 63 becomes
        // 063 and 1 becomes 000001, with the month and the letter between them.
        QTest::newRow("as typed") << "63" << "P" << "1" << "063201303P000001";
        // Dots and slashes of either kind are removed before the filling, so "..\63" gives 063
        // just as "63" does, and the result remains a plain file name.
        QTest::newRow("path signs dropped") << "..\\63" << "C" << "../2" << "063201303C000002";
        // Three and six are minimum widths: a code of four digits and one of seven pass through
        // whole, making the name longer.
        QTest::newRow("long codes not cut") << "1234" << "I" << "1234567" << "1234201303I1234567";
    }

    void nomeDoZip()
    {
        QFETCH(QString, municipio);
        QFETCH(QString, letra);
        QFETCH(QString, empresa);
        QTEST(Gerador::montaNomeZip(municipio, QStringLiteral("201303"), letra, empresa), "nome");
    }

    void contaErros_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("texto");
        // Zero errors gives dots instead of a sentence; for one, both the noun and the participle
        // are singular.
        QTest::newRow("none") << 0 << "...";
        QTest::newRow("one") << 1 << "1 Erro Encontrado.";
        QTest::newRow("two") << 2 << "2 Erros Encontrados.";
    }

    void contaErros()
    {
        QFETCH(int, total);
        QTEST(Gerador::textoContaErros(total), "texto");
    }

    void tamanhoMinimo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("corrigir");   // empty: no error
        QTest::newRow("five letters") << "ABCDE" << "";
        QTest::newRow("five letters with blanks") << "A B C D E" << "";
        // The message quotes the value as it was given and ends with a blank, which the comparison
        // includes.
        QTest::newRow("three letters with a blank") << "AB C" << "CAMPO COM TAMANHO INVÁLIDO. VALOR DO CAMPO: \"AB C\" ";
        // A value with nothing but blanks is reported like an empty one, without the part that
        // quotes the value.
        QTest::newRow("blanks only") << "   " << "CAMPO COM TAMANHO INVÁLIDO";
        QTest::newRow("empty") << "" << "CAMPO COM TAMANHO INVÁLIDO";
    }

    void tamanhoMinimo()
    {
        QFETCH(QString, valor);
        QFETCH(QString, corrigir);
        GeracaoTeste base(Banco::nenhum());
        // Starting from the recorded status shows both outcomes: a valid value must leave it
        // alone, a short one must change it to the status with errors.
        base.estado.StatusDocumento = kStatusGravado;
        base.gerador().VERIFICA_TAMANHO_MINIMO(13, QStringLiteral("NOME DO GESTOR"), valor);
        ds::Dataset *log = base.gerador().CdsLOG;
        if (corrigir.isEmpty()) {
            QCOMPARE(log->recordCount(), 0);
            QCOMPARE(base.estado.StatusDocumento, kStatusGravado);
        } else {
            QCOMPARE(log->recordCount(), 1);
            log->first();
            QCOMPARE(log->field("CORRIGIR").asString(), corrigir);
            QCOMPARE(log->field("ERRO").asString(),
                     QStringLiteral("CONTEÚDO DO CAMPO ESTA MENOR QUE O TAMANHO MÍNIMO (5 CARACTER)."));
            QCOMPARE(base.estado.StatusDocumento, kStatusComErros);
            QCOMPARE(base.estado.TotalErros, 1);
        }
    }

    // A column named from a buffer that is later reused for another name
    // reads the other column, as a literal always reads its own.
    void colunaPorNomeEmTextoReusado()
    {
        ds::Dataset consulta;
        consulta.setFieldDefs({ds::FieldDef::text("NLANC", 8), ds::FieldDef::text("HISTO", 40)});
        consulta.createDataSet();
        consulta.append();
        consulta.field(0).setAsString(u"123"_s);
        consulta.field(1).setAsString(u"RECEITA"_s);
        consulta.post();
        const Registro registro(consulta);
        // Both names are read from this one address. A search that remembered columns by address
        // alone would answer the second read with "123" instead of "RECEITA".
        char nome[8];
        qstrcpy(nome, "NLANC");
        QCOMPARE(registro.texto(nome), u"123"_s);
        qstrcpy(nome, "HISTO");
        QCOMPARE(registro.texto(nome), u"RECEITA"_s);
        QCOMPARE(registro.texto("NLANC"), u"123"_s);
        QCOMPARE(registro.texto(u"HISTO"_s), u"RECEITA"_s);
        // An unknown column must throw; an empty text could be mistaken for a blank value.
        QVERIFY_THROWS_EXCEPTION(ds::Error, registro.texto("NENHUM"));
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after the class;
// without the include below, the program would not link.
QTEST_MAIN(TstTabelaDocumentos)
#include "tst_tabela_documentos.moc"
