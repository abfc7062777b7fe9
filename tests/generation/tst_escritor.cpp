// The writer frame on the register documents of a fixture database: the
// document file (Windows-1252, CR LF, replaced whole, kept on a full disk),
// eligibility, the per-document selection, mandatory documents, documents
// without records, the stop between documents, unknown codes and codes
// without a writer, the logged error, the cover-letter rows and the label,
// the group order of a run, the entity list, the query as sent and the
// manager look-up.

#include "geracao_teste.h"

#include "documentos.h"
#include "limitearquivo.h"

#include <QtTest>

#include <cerrno>

using namespace geracao;
using namespace Qt::StringLiterals;

// Runs the document generator against one fixture database and checks what it leaves: files on
// disk, panel rows, state fields, log, boxes and the cover-letter dataset. Qt Test calls the slots
// on a single object, so the fixture and its database are shared; a slot that alters rows puts
// them back. Slots open with novaExecucao, which takes the month, the responsible party and the
// entity list, then drive one code, the whole run, or single calls of the generator. Output names
// carry the year and month, so month "03" gives GE201303.BAS.
class TstEscritor : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/registros.sql"))};

    Gerador &g() { return base.gerador(); }

private slots:
    // Drives by hand the three steps that make up a document, so that the exact bytes can be
    // chosen: INICIA_DOCUMENTO opens it, GRAVA_LINHA adds each line, FINALIZA_DOCUMENTO puts the
    // file in place.
    void linhaEmWindows1252ComCrLf()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        QVERIFY(g().INICIA_DOCUMENTO(QStringLiteral("101")));
        g().GRAVA_LINHA(QStringLiteral("\"AÇÃO\",Maria D'Ávila"));
        // An empty string is still a line: it adds a bare CR LF to the file and one to the line
        // count, and it becomes UltimaLinha in place of the text before it.
        g().GRAVA_LINHA(QString());
        QCOMPARE(base.estado.UltimaLinha, QString());
        g().FINALIZA_DOCUMENTO();
        // Ç, Ã and Á must each come out as one byte (C7, C3, C1), where UTF-8 would give two. The
        // letters after the escapes matter too: a hex escape takes every hex digit that follows,
        // and "O" and "v" end it.
        QCOMPARE(conteudoArquivo(base.arquivoSaida(QStringLiteral("GE201303.BAS"))),
                 QByteArray("\"A\xC7\xC3O\",Maria D'\xC1vila\r\n\r\n"));
        // The first column of a panel row is the line count: the text line and the empty one make
        // 2.
        QCOMPARE(base.painel.linhas.first().colunas.first(), QStringLiteral("2"));
    }

    void caractereForaDoCodigoDePagina()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        QVERIFY(g().INICIA_DOCUMENTO(QStringLiteral("101")));
        g().GRAVA_LINHA(QStringLiteral("primeira"));
        // Ł (U+0141) and ź (U+017A) have no byte in Windows-1252, while ó has one (F3). The line
        // must be refused with an exception, not written with a substitute character. The line
        // before it was accepted, so the document is already begun when this happens.
        QVERIFY_THROWS_EXCEPTION(ErroGeracao, g().GRAVA_LINHA(QStringLiteral("\u0141\u00f3d\u017a")));
        // The run ends there; the unfinished document leaves no file behind.
        g().iniciaExecucao();
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("GE201303.BAS"))));
    }

    void elegibilidadeNaGeracao_data()
    {
        // The number is cast to Responsavel in the test, so the rows depend on the enum's values:
        // 0 is PR, 1 is CA and 2 is UG, as the row names say. Reordering the enum would silently
        // change what the rows check.
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("gerado");
        QTest::newRow("CA with 103") << 1 << "X - Padrão" << "103" << false;
        QTest::newRow("PR, M with 101") << 0 << "M - Mensal" << "101" << false;
        QTest::newRow("PR, X with 101") << 0 << "X - Padrão" << "101" << true;
        QTest::newRow("UG, E with 106") << 2 << "E - Motivos Especificos" << "106" << true;
        QTest::newRow("PR, A with 107") << 0 << "A - Reenvios Devido a Atualizações de Dados" << "107" << false;
    }

    // Runs one code under a responsible party and a delivery type. A document that is not eligible
    // is passed over without an exception, and the only trace it may leave is the progress label.
    void elegibilidadeNaGeracao()
    {
        QFETCH(int, responsavel);
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(bool, gerado);
        base.novaExecucao(QStringLiteral("03"), Responsavel(responsavel), QStringLiteral("1"));
        g().escolhas.ComboTipoEnvio = tipo;
        g().executaEscritor(codigo);
        // The pointer is used unchecked, so a code added to the data rows must be one that
        // procuraDocumento finds.
        const DocumentoSIM *d = procuraDocumento(codigo);
        // The progress label names every document the run reaches.
        QCOMPARE(base.painel.status, codigo + QStringLiteral(" - ") + d->descricao);
        // Panel row, file and cover-letter record go together: an eligible document has all three,
        // a refused one has none. The file name is built from the table entry, as in GE + 201303 +
        // .BAS for 101.
        QCOMPARE(base.painel.linhas.size(), gerado ? 1 : 0);
        QCOMPARE(QFile::exists(base.arquivoSaida(d->prefixo + QStringLiteral("201303") + d->extensao)), gerado);
        QCOMPARE(g().CdsOficio->recordCount(), gerado ? 1 : 0);
    }

    void itemDesmarcadoNaoEGerado()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // Items are found by their text without regard to case; a document
        // without an item counts as selected.
        g().escolhas.CheckXML = {{QStringLiteral("ge.bas 101-gestores"), false},
                                 {QStringLiteral("XC.BAS 107-CONTAS EXTRA-ORÇAMENTÁRIAS"), true}};
        g().executaEscritor(QStringLiteral("101"));
        g().executaEscritor(QStringLiteral("107"));
        g().executaEscritor(QStringLiteral("109"));
        // Two rows out of three codes: 107 has a ticked item and 109 has no item at all. 101 is
        // unticked under a lower-case text, and must leave neither a row nor a file.
        QCOMPARE(base.painel.linhas.size(), 2);
        QCOMPARE(base.painel.linhas.at(0).arquivo, QStringLiteral("XC201303.BAS"));
        QCOMPARE(base.painel.linhas.at(1).arquivo, QStringLiteral("OD201303.BAS"));
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("GE201303.BAS"))));
    }

    void semRegistros_data()
    {
        // The solution text does two jobs: when empty it selects the checks for an optional
        // document, otherwise it is compared in full as the last field of the log line. New
        // wording in the writer has to be repeated here.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("solucao");   // empty: not mandatory
        QTest::newRow("101 mandatory") << "101" << "GE201303.BAS"
                                       << "VERIFIQUE O CADASTRO DOS GESTORES PARA ESTA ENTIDADE NO MENU \"CADASTRO > "
                                          "GESTORES E ORDENADORES\" DESTE SISTEMA.";
        QTest::newRow("109 mandatory") << "109" << "OD201303.BAS"
                                       << "VERIFIQUE O CADASTRO DOS ORDENADORES PARA ESTA ENTIDADE NO MENU \"CADASTRO > "
                                          "GESTORES E ORDENADORES\" DESTE SISTEMA.";
        QTest::newRow("106 without records") << "106" << "CB201303.BAS" << "";
        QTest::newRow("108 without records") << "108" << "UG201303.BAS" << "";
    }

    void semRegistros()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(QString, solucao);
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("5"));   // an entity without allocations
        // The file an earlier delivery left under the document's name.
        {
            // The inner block closes this file before the writer runs, so its bytes are on disk
            // and no open handle stands in the way when the document is replaced or removed.
            QFile antigo(base.arquivoSaida(arquivo));
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            QVERIFY(antigo.write("\"entrega anterior\"\r\n") > 0);
        }
        g().executaEscritor(codigo);
        QCOMPARE(base.painel.linhas.size(), 1);
        const PainelMemoria::Linha &linha = base.painel.linhas.first();
        // Neither kind enters the cover letter. A mandatory document without records does get a
        // file, but an empty one, so it does not count as delivered.
        QCOMPARE(g().CdsOficio->recordCount(), 0);
        QVERIFY(!base.estado.HouveRegistros);
        if (solucao.isEmpty()) {
            // The old file goes with the delivery it belonged to.
            QVERIFY(!QFile::exists(base.arquivoSaida(arquivo)));
            // Listing the whole folder also catches a temporary file left under another name,
            // which the check by document name would miss.
            QCOMPARE(QDir(QFileInfo(base.arquivoSaida(arquivo)).absolutePath()).entryList(QDir::Files), QStringList());
            QCOMPARE(linha.imagem, int(ImagemSemRegistros));
            QCOMPARE(linha.colunas, QStringList{QStringLiteral("-")});
            QCOMPARE(base.linhasLog(), QStringList());
        } else {
            // The empty file replaces the old one, with the error image and a line count of 0.
            QVERIFY(QFile::exists(base.arquivoSaida(arquivo)));
            QCOMPARE(QFileInfo(base.arquivoSaida(arquivo)).size(), 0);
            QCOMPARE(linha.imagem, int(ImagemErros));
            QCOMPARE(linha.colunas.size(), 4);
            QCOMPARE(linha.colunas.first(), QStringLiteral("0"));
            // Log fields are separated by "|" and the line also ends with one. The leading 0 is
            // the line the error refers to, in a document that has no lines. Comparing the whole
            // list shows that exactly one error was logged.
            QCOMPARE(base.linhasLog(),
                     QStringList{QStringLiteral("0|") + codigo + QStringLiteral(" - ")
                                 + procuraDocumento(codigo)->descricao
                                 + QStringLiteral("|ARQUIVO OBRIGATÓRIO|ARQUIVO OBRIGATÓRIO E NÃO ESTA PRESENTE NESTA "
                                                  "GERAÇÃO.|SEM REGISTRO|")
                                 + solucao + u'|'});
        }
    }

    // Checks the bank accounts of a January run by their number and by one row in full. In that
    // row the third field is 201300 and the ninth 201301: the two differ on purpose in the
    // expected text and must not be made equal.
    void janeiroListaTodasAsContas()
    {
        base.novaExecucao(QStringLiteral("01"), Responsavel::PR, QStringLiteral("1"));
        g().executaEscritor(QStringLiteral("106"));
        const QStringList linhas = base.linhasDocumento(QStringLiteral("CB201301.BAS"));
        QCOMPARE(linhas.size(), 5);
        QCOMPARE(linhas.at(2), QStringLiteral("\"106\",\"063\",201300,\"02\",\"01\",\"0001\",\"000411\",\"0000981120\","
                                              "201301,20130110,100.00,2,\"\",\"TESOURO\""));
    }

    void arquivoAntigoESubstituido()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        QFile antigo(base.arquivoSaida(QStringLiteral("XC201303.BAS")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        // 5000 bytes without a line break: if the writer wrote over the old file without cutting
        // it, or added to it, some of them would remain and the byte comparison would fail.
        antigo.write(QByteArray(5000, 'x'));
        antigo.close();
        g().executaEscritor(QStringLiteral("107"));
        QCOMPARE(conteudoArquivo(base.arquivoSaida(QStringLiteral("XC201303.BAS"))),
                 conteudoArquivo(arquivoEsperado(QStringLiteral("generation/pr_03/XC201303.BAS"))));
    }

    // A disk that fills up while a document is written: the document is an
    // error that names it with the system's own reason, and the file of an
    // earlier run stays whole.
    void discoCheioMantemODocumentoAntigo()
    {
#ifdef Q_OS_UNIX
        // Adds 800 rows, numbered 90000 to 90799, to make document 107 outgrow the limit set
        // below. The limit is 65536 bytes, about 82 for each row, which is why the descriptions
        // are padded: with short rows the document could fit and no error would come.
        base.executa(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 800) DO BEGIN "
            "INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE) VALUES (90000 + :I, 1, "
            "'CONTA DO DISCO CHEIO ' || :I || ' XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX', '2111', '111111111'); "
            "I = I + 1; END END"));
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        const QString arquivo = base.arquivoSaida(QStringLiteral("XC201303.BAS"));
        QFile antigo(arquivo);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo\r\n");
        antigo.close();
        {
            // A limit on file size plays the full disk, so the reason the system gives is EFBIG
            // and not the one for a disk without space. The block ends the life of this object
            // before the fixture writes to its database again.
            FileSizeLimit cheio(64 * 1024);
            QVERIFY(cheio.ok());
            try {
                g().executaEscritor(QStringLiteral("107"));
                QFAIL("a document past the limit was written");
            } catch (const ErroArquivo &e) {
                QVERIFY2(e.message().contains(QLatin1String("XC201303.BAS")), qPrintable(e.message()));
                QVERIFY2(e.message().endsWith(qt_error_string(EFBIG)), qPrintable(e.message()));
            }
        }
        // The extra rows go before the two comparisons below, because a failed QCOMPARE returns
        // from the method at once and would leave them in the shared database.
        base.executa(QStringLiteral("DELETE FROM EXTRA WHERE EXTRA >= 90000"));
        QCOMPARE(conteudoArquivo(arquivo), QByteArray("antigo\r\n"));
        // The old file must be the only one in the folder: a partly written document staged beside
        // it would show up here.
        QCOMPARE(QDir(caminhoNativo(base.estado.DiretorioSaida)).entryList(QDir::Files), QStringList{"XC201303.BAS"});
#endif
    }

    // Cancels a run after its first document and checks both sides of the stop: what was begun is
    // complete on disk, in the panel and in the cover letter, and the next document was never
    // created.
    void paradaEntreDocumentos()
    {
        widgets::RecordingMessageService caixas;
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // Each group names its check box by a pointer to a member of the choices, so this loop
        // ticks CheckBAS and clears all the others without naming them.
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g().escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckBAS");
        // "Cancelar" is pressed while 101 is being written.
        base.painel.aoProcessarEventos = [this] {
            if (base.painel.linhas.size() == 1)
                base.estado.Cancelado = true;
        };
        QVERIFY_THROWS_EXCEPTION(Abortado, g().executaEscritores());
        // 101 is completed and listed; nothing after it is written.
        QCOMPARE(base.painel.linhas.size(), 1);
        QCOMPARE(base.painel.linhas.first().colunas.first(), QStringLiteral("4"));
        QCOMPARE(conteudoArquivo(base.arquivoSaida(QStringLiteral("GE201303.BAS"))),
                 conteudoArquivo(arquivoEsperado(QStringLiteral("generation/pr_03/GE201303.BAS"))));
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("CB201303.BAS"))));
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos.")});
        QCOMPARE(caixas.last().caption, QStringLiteral("Atenção"));
        QVERIFY(base.painel.paginaErros);
        // The cover-letter file holds the document finished at the stop.
        ds::Dataset oficio;
        // Read back from disk and not from the generator's dataset, to show that the cover letter
        // had already been saved when the run was abandoned.
        oficio.loadFromFile(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio));
        QCOMPARE(oficio.recordCount(), 1);
        oficio.first();
        QCOMPARE(oficio.field("ARQUIVO").asString(), QStringLiteral("GE201303.BAS"));
    }

    void codigoDesconhecidoCancela()
    {
        widgets::RecordingMessageService caixas;
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // Three effects are expected together: the exception that unwinds the run, the Cancelado
        // flag for code that looks at the state, and a single warning box. The "\r" is the line
        // break inside the box's text.
        QVERIFY_THROWS_EXCEPTION(Abortado, g().INICIA_DOCUMENTO(QStringLiteral("102")));
        QVERIFY(base.estado.Cancelado);
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::Warning);
        QCOMPARE(caixas.last().text,
                 QStringLiteral("Erro de Parametrização dos Arquivos. Contate o Suporte.\rOperação Cancelada!!"));
    }

    // A code without a writer stops the run with the message of a code that
    // is not a document, instead of being skipped.
    void codigoSemEscritorParaAExecucao()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // The fixture's recorder lives as long as the test object and may hold boxes of earlier
        // slots; the exact list compared below needs it empty.
        base.caixas().clear();
        QVERIFY_THROWS_EXCEPTION(Abortado, g().executaEscritor(u"102"_s));
        QVERIFY(base.estado.Cancelado);
        QCOMPARE(base.caixas().texts(),
                 QStringList{u"Erro de Parametrização dos Arquivos. Contate o Suporte.\rOperação Cancelada!!"_s});
    }

    // A logged error marks the document with errors in the same call.
    void erroMarcaODocumento()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // Starts from the status of a document written without trouble, so that the change to
        // kStatusComErros can only come from ESCREVE_ERRO.
        base.estado.StatusDocumento = kStatusGravado;
        g().ESCREVE_ERRO(4, u"TITULO"_s, u"ERRO"_s, u"VALOR"_s, u"SOLUCAO"_s);
        QCOMPARE(g().CdsLOG->recordCount(), 1);
        QCOMPARE(base.estado.StatusDocumento, kStatusComErros);
        QCOMPARE(base.estado.TotalErros, 1);
    }

    void ordemDosGrupos_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        // The date range is written as "start..end", with nothing on a side that has no date: ".."
        // for the budget run, no start for January, both ends for March. The budget run is month
        // "00", yet its files carry 201301.
        QTest::addColumn<QString>("filtro");
        QTest::newRow("budget") << "00" << QStringList{"OR201301.BAS", "UO201301.BAS"} << "..";
        QTest::newRow("January") << "01"
                                 << QStringList{"GE201301.BAS", "CB201301.BAS", "XC201301.BAS", "UG201301.BAS",
                                                "OD201301.BAS"}
                                 << "..2013-01-31";
        QTest::newRow("March") << "03"
                               << QStringList{"GE201303.BAS", "CB201303.BAS", "XC201303.BAS", "UG201303.BAS",
                                              "OD201303.BAS"}
                               << "2013-03-01..2013-03-31";
    }

    // Runs every group for a month and checks the order of the documents through the panel rows,
    // then the values the run leaves in the state and the SQL memo.
    void ordemDosGrupos()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        QFETCH(QString, filtro);
        base.novaExecucao(mes, Responsavel::PR, QStringLiteral("1,2"));
        g().defineMaximoTodos(maximoDocumentos(g().escolhas));
        // Clears the fields that are checked after the run, so that the values found there were
        // set by executaEscritores and not left by an earlier row.
        base.estado.InicioMovimentoBens.reset();
        base.estado.FimMovimentoBens = QDate();
        base.estado.LetraResponsavel.clear();
        g().executaEscritores();
        // The register documents come first, in their order; the other groups
        // follow in the groups' order, and the budget run reaches only the
        // .BAS and .ORC groups.
        QStringList registros;
        int grupoAnterior = 0;
        for (const PainelMemoria::Linha &l : std::as_const(base.painel.linhas)) {
            // Names have eight characters before the extension, so position 8 starts it:
            // GE201303.BAS gives ".BAS".
            const QString extensao = l.arquivo.mid(8);
            if (extensao == QLatin1String(".BAS"))
                registros << l.arquivo;
            int grupo = 0;
            // Turns the extension into the position of the first group that has it. The loop ends
            // only on a match, so it relies on each listed file belonging to some group.
            while (gruposDocumentos().at(grupo).extensao != extensao)
                ++grupo;
            // An equal position is allowed, since a group has several documents; a smaller one
            // means that a document of an earlier group came after a later group had begun.
            QVERIFY2(grupo >= grupoAnterior, qPrintable(l.arquivo));
            grupoAnterior = grupo;
            if (mes == QLatin1String("00"))
                QVERIFY2(grupo <= 1, qPrintable(l.arquivo));
            else
                QVERIFY2(extensao != QLatin1String(".ORC"), qPrintable(l.arquivo));
        }
        QCOMPARE(registros, arquivos);
        QCOMPARE(base.painel.linhas.first().arquivo, arquivos.first());
        // The overall counter ends at the number of documents listed, while its maximum is fixed
        // before the run and is 66 for all three months, also for the budget run, which reaches
        // fewer groups.
        QCOMPARE(base.painel.todos, int(base.painel.linhas.size()));
        QCOMPARE(base.painel.todosMaximo, 66);
        // The asset documents' movement range: January takes every earlier movement.
        const EstadoGeracao &e = base.estado;
        // The start is an optional and the end a plain date. A missing start and a null date both
        // become empty text, which gives the ".." form of the data rows.
        QCOMPARE((e.InicioMovimentoBens ? e.InicioMovimentoBens->toString(Qt::ISODate) : QString()) + QStringLiteral("..")
                     + e.FimMovimentoBens.toString(Qt::ISODate),
                 filtro);
        QCOMPARE(base.estado.LetraResponsavel, mes == QLatin1String("00") ? QString() : QStringLiteral("C"));
        // The SQL memo holds the banner and the SQL of every document in order.
        const QStringList &memo = g().memoSQL();
        // Position 1 holds the title of the first document, as in "-- ############ 101 - GESTORES
        // (GE201303.BAS) ############". The budget run opens with 103 instead.
        QCOMPARE(memo.at(1), QStringLiteral("-- ############ ") + (mes == QLatin1String("00") ? "103 - ÓRGÃOS" : "101 - GESTORES")
                                 + QStringLiteral(" (") + arquivos.first() + QStringLiteral(") ############"));
        QCOMPARE(base.painel.sql, memo);
    }

    void etiquetaListaOsArquivosComLinhas()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        g().executaEscritor(QStringLiteral("101"));
        // Changing the entity in the middle of the run gives 106 nothing to write while 107 still
        // has lines. The label then skips CB and joins the others by three spaces, each as prefix
        // and extension without the date.
        base.estado.ListaEntidades = {5};
        g().executaEscritor(QStringLiteral("106"));   // no records: "-"
        g().executaEscritor(QStringLiteral("107"));
        QCOMPARE(g().listaArquivosEtiqueta(), QStringLiteral("GE.BAS   XC.BAS"));
    }

    void oficioEmPacoteBinarioEListaParaZip()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // With zipping chosen, each finished document is also entered in CdsNomesArquivos, the
        // list of files for the archive.
        g().escolhas.CkZipar = true;
        g().executaEscritor(QStringLiteral("107"));
        g().executaEscritor(QStringLiteral("108"));
        const QByteArray pacote = conteudoArquivo(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio));
        // The file is read by loadFromFile as a dataset in spite of its XML name, and must not
        // start with an XML declaration; trimming keeps leading blanks from hiding one.
        QVERIFY(!pacote.trimmed().startsWith("<?xml"));
        ds::Dataset oficio;
        oficio.loadFromFile(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio));
        QCOMPARE(oficio.recordCount(), 2);
        ds::Dataset *lista = base.tdm().CdsNomesArquivos;
        QCOMPARE(lista->recordCount(), 2);
        lista->first();
        // The folder and the name are joined without a separator, so DiretorioSaida has to end
        // with one.
        QCOMPARE(lista->field("Endereco").asString(), base.estado.DiretorioSaida + QStringLiteral("XC201303.BAS"));
        QCOMPARE(g().arquivosGerados(), (QStringList{base.estado.DiretorioSaida + QStringLiteral("XC201303.BAS"),
                                                     base.estado.DiretorioSaida + QStringLiteral("UG201303.BAS")}));
    }

    void oficioQueNaoPodeSerGravadoEUmErro()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // A folder in the place of DOC_OFICIO.XML: the cover letter cannot be saved.
        QFile::remove(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio));
        // The path is taken by a folder, which no file can replace. Whatever file an earlier slot
        // saved there is removed first, because mkpath fails where a file has that name.
        QVERIFY(QDir().mkpath(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio)));
        QVERIFY_THROWS_EXCEPTION(ErroGeracao, g().executaEscritor(QStringLiteral("107")));
        // The path does not depend on the run, so the folder has to go before another slot saves
        // its cover letter there.
        QVERIFY(QDir().rmdir(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Oficio)));
        // A document that could not be entered in the cover letter must not be left in the
        // delivery folder as if it were finished.
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("XC201303.BAS"))));
    }

    // The entity list holds numbers by its type; an empty one stops the document.
    void listaDeEntidadesVazia()
    {
        // An empty list would turn "IN ({ENTIDADES})" into "IN ()", which is not valid SQL. The
        // generator reports it as its own error, before any file is in place.
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QString());
        QVERIFY_THROWS_EXCEPTION(ErroGeracao, g().executaEscritor(QStringLiteral("101")));
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("GE201303.BAS"))));
    }

    void buscaGestorEDeterministico()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        for (int vez = 0; vez < 2; ++vez) {
            g().BUSCA_GESTOR(QStringLiteral("2001001"));
            QCOMPARE(base.estado.GestorNome, QStringLiteral("José Antônio Férrer"));
            QCOMPARE(base.estado.GestorCPF, QStringLiteral("123.456.789-09"));
            QCOMPARE(base.estado.GestorNomeacao, QStringLiteral("001/2013"));
        }
        // The unit code must travel as a value. As part of the SQL text, this one would make the
        // condition true for every row; as a value it matches no unit. The empty fields also show
        // that a look-up without a result clears the manager found before.
        g().BUSCA_GESTOR(QStringLiteral("2001001' OR '1'='1"));
        QCOMPARE(base.estado.GestorNome, QString());
        QCOMPARE(base.estado.GestorCPF, QString());
    }

    // The query as the engine sends it: ":NOME" outside literals, quoted
    // names and comments becomes "?" with its value, the writer's value
    // before the standard one, null for a name that neither gives.
    void consultaMontada_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("valores");   // "-" for null
        // A name is matched in any case and gives one "?" and one value each time it occurs, so
        // MES appears twice in the list. Its value is the number 3, not the text "03" of the run.
        QTest::newRow("standard and writer's names, any case")
            << "SELECT 1 FROM T WHERE A = :MES AND B = :CODIGO AND C = :mes AND D = :DATA_FINAL"
            << "SELECT 1 FROM T WHERE A = ? AND B = ? AND C = ? AND D = ?"
            << QStringList{"3", "77", "3", "2013-03-31"};
        // The doubled quote does not end the literal, the line comment ends at the line break and
        // the block comment runs across one. Only the last :MES is outside them all, hence a
        // single value.
        QTest::newRow("literal, quoted name and comments are passed over")
            << "SELECT '12:MES', ':MES''s' AS \":ANO\" FROM T -- :MES\nWHERE /* :MES\n */ A = :MES"
            << "SELECT '12:MES', ':MES''s' AS \":ANO\" FROM T -- :MES\nWHERE /* :MES\n */ A = ?"
            << QStringList{"3"};
        QTest::newRow("the writer's value before the standard one")
            << "SELECT :EXERCICIO, :ANO_MES FROM T" << "SELECT ?, ? FROM T" << QStringList{"1999", "201303"};
        QTest::newRow("a name nobody gives is null") << "SELECT :NINGUEM FROM T" << "SELECT ? FROM T"
                                                     << QStringList{"-"};
        // The list becomes part of the text and adds no value, so the only "?" belongs to
        // MUNICIPIO, whose "063" stays text and keeps its zero.
        QTest::newRow("entity list pasted, not bound")
            << "SELECT 1 FROM T WHERE E IN ({ENTIDADES}) AND M = :MUNICIPIO"
            << "SELECT 1 FROM T WHERE E IN (1) AND M = ?" << QStringList{"063"};
    }

    void consultaMontada()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QFETCH(QStringList, valores);
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        // Every data row gets the same two writer's values. EXERCICIO is also a standard name, so
        // 1999 in the result shows which of the two won.
        const ConsultaMontada c = g().montaConsulta(
            sql, {{QStringLiteral("CODIGO"), 77}, {QStringLiteral("EXERCICIO"), QStringLiteral("1999")}});
        QStringList lidos;
        // Brings the values to text for comparison: an invalid variant, which stands for null,
        // becomes "-", and a date takes the ISO form.
        for (const QVariant &v : c.valores)
            lidos << (v.isValid() ? (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString())
                                  : QStringLiteral("-"));
        QCOMPARE(c.sql, esperado);
        QCOMPARE(lidos, valores);
    }

    // A unit's manager is read once in a document, and again in the next
    // one: a change made between two documents shows in the second.
    void buscaGestorLidoUmaVezPorDocumento()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        QStringList lidos;
        // Notes the unit code of each query on the manager table, so the test can count the real
        // reads and not only compare names.
        g().aoConsultar = [&](const ConsultaMontada &c) {
            if (c.sql.contains(QLatin1String("VARUR_GEST")))
                lidos << c.valores.value(0).toString();
        };
        QVERIFY(g().INICIA_DOCUMENTO(QStringLiteral("101")));
        g().BUSCA_GESTOR(QStringLiteral("2001001"));
        // Changed behind the generator's back: the next look-up in the same document must still
        // give the old name, and the first one after INICIA_DOCUMENTO the new one.
        base.executa(QStringLiteral("UPDATE VARUR_GEST SET NOME = 'OUTRO GESTOR' WHERE CODLO = '2001001'"));
        g().BUSCA_GESTOR(QStringLiteral("2001001"));
        const QString noPrimeiro = base.estado.GestorNome;
        QVERIFY(g().INICIA_DOCUMENTO(QStringLiteral("106")));
        g().BUSCA_GESTOR(QStringLiteral("2001001"));
        const QString noSegundo = base.estado.GestorNome;
        // The hook holds references to locals of this method, so it must not outlive it. The
        // original name is also put back before the comparisons, as a failed one would return and
        // leave the changed row to the other slots.
        g().aoConsultar = nullptr;
        base.executa(QStringLiteral("UPDATE VARUR_GEST SET NOME = 'José Antônio Férrer' WHERE CODLO = '2001001'"));
        QCOMPARE(noPrimeiro, QStringLiteral("José Antônio Férrer"));
        QCOMPARE(noSegundo, QStringLiteral("OUTRO GESTOR"));
        // Three look-ups but two queries, one for each document: the second look-up was answered
        // from memory.
        QCOMPARE(lidos, (QStringList{QStringLiteral("2001001"), QStringLiteral("2001001")}));
    }

    // The manager registered first (the lowest code) is the one named, also
    // when the table holds it after another one: the code, not the place
    // of the row in the table, decides.
    void buscaGestorPeloPrimeiroCodigo()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        base.executa(QStringLiteral("INSERT INTO VARUR_GEST (CODIGO, CPF, NOME, CODLO) "
                                  "VALUES (0, '21002', 'GESTOR 21002 CADASTRADO DEPOIS', '21021')"));
        base.executa(QStringLiteral("INSERT INTO VARUR_GEST (CODIGO, CPF, NOME, CODLO) "
                                  "VALUES (0, '21001', 'GESTOR 21001 CADASTRADO ANTES', '21021')"));
        // The row stored first gets the higher code; the one stored after it, the lower.
        base.executa(QStringLiteral("UPDATE VARUR_GEST SET CODIGO = CAST(CPF AS INTEGER) WHERE CODLO = '21021'"));
        g().BUSCA_GESTOR(QStringLiteral("21021"));
        base.executa(QStringLiteral("DELETE FROM VARUR_GEST WHERE CODLO = '21021'"));
        QCOMPARE(base.estado.GestorNome, QStringLiteral("GESTOR 21001 CADASTRADO ANTES"));
        QCOMPARE(base.estado.GestorCPF, QStringLiteral("21001"));
    }
};

QTEST_MAIN(TstEscritor)
#include "tst_escritor.moc"
