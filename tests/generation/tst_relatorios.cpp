// The printed documents of a run: the cover letter, the disk labels and the
// error list, written to PDF files from fixture work files
// (tests/data/generation/rel_*) and from a run of the generation window on
// the sample municipality, and read back with pdftotext.
//
// With VARUR_RELATORIOS_PDF=<folder> in the environment the PDF files are
// also kept there (scripts/report-pictures renders them to pictures).

#include "instalacao_teste.h"

#include "pdftext.h"

#include "documentos.h"
#include "gerador.h"
#include "gradelog.h"
#include "inifile.h"
#include "execucao.h"
#include "relatorios.h"
#include "gerararquivotxt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using relatorios::CabecalhoErros;
using relatorios::TextosOficio;
using widgets::MessageIcon;
using widgets::report::BandReport;

namespace {

// The city passed to RelOficio and dataPorExtenso. The expected date line, label heading and
// client name in the tests spell it out again, so a change here has to be repeated in those
// literals and in the fixtures.
const QString kCidade = QStringLiteral("São Bento do Jaguaribe");

// Replaces the content of d with a fixture from the generation folder of the test data. A test
// that needs a fixed row order sets its index afterwards.
void carrega(ds::Dataset &d, const QString &nome)
{
    d.loadFromFile(arquivoDados(QStringLiteral("generation/") + nome));
}

// The letter's texts that come from settings rather than from the datasets. The tests compare them
// as printed: prefeito stands above the line "Prefeito", destinatario follows "Conselheiro
// Presidente ", and endereco and cidade are the last two lines of the letter.
TextosOficio textos()
{
    TextosOficio t;
    t.prefeito = QStringLiteral("Francisca Lúcia de Araújo Sobral");
    t.destinatario = QStringLiteral("Aurélio Mendonça Tavares");
    t.endereco = QStringLiteral("Rua Senador Pompeu, 1200 - Centro");
    t.cidade = QStringLiteral("Fortaleza - CE");
    return t;
}

// The heading goes through relatorios::cabecalhoErros instead of being filled in by hand, so the
// address line the error list prints is the one the production function composes from address and
// CNPJ.
CabecalhoErros cabecalho()
{
    relatorios::Cliente c;
    c.nome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE");
    c.endereco = QStringLiteral("Praça Coronel Firmino Belém, 100");
    c.cnpj = QStringLiteral("07.123.456/0001-98");
    return relatorios::cabecalhoErros(c, QStringLiteral("2013"));
}

// A cover-letter dataset with the fields the engine gives it.
void oficioVazio(ds::Dataset &d)
{
    // Taking the field list from the engine keeps this dataset in step with the one a run writes.
    // The index makes rows come out by document code and then by ORDEM, whatever order a test
    // appends them in. The definitions must be in place before createDataSet.
    d.setFieldDefs(geracao::Gerador::camposOficio());
    d.setIndexFieldNames(QStringLiteral("CODIGO;ORDEM"));
    d.createDataSet();
}

// Appends one row of the letter's table. A file with further rows gets one call per row, with the
// same codigo and a rising ordem. The tests pass valor with four decimals: fb::Decimal(-12345000,
// 4) is -1234.5000 and prints as -1.234,50.
void linhaOficio(ds::Dataset &d, const QString &codigo, int ordem, const QString &arquivo, const QString &descricao,
                 int linhas, const fb::Decimal &valor, const QString &obs = {})
{
    d.append();
    d.field(QStringLiteral("CODIGO")).setAsString(codigo);
    d.field(QStringLiteral("ORDEM")).setAsInteger(ordem);
    // The document type is the extension: "NE201303.DCD" gives "DCD". It has to agree with the
    // file name, since the tests expect the table to keep the files of one extension together.
    d.field(QStringLiteral("TIPO")).setAsString(arquivo.right(3));
    d.field(QStringLiteral("ARQUIVO")).setAsString(arquivo);
    d.field(QStringLiteral("DESCRICAO")).setAsString(descricao);
    d.field(QStringLiteral("LINHAS")).setAsInteger(linhas);
    d.field(QStringLiteral("VALOR")).setAsDecimal(valor);
    d.field(QStringLiteral("OBS")).setAsString(obs);
    d.post();
}

// The lines of a page between two lines (exclusive) that start so.
QStringList entre(const QStringList &linhas, const QString &depoisDe, const QString &antesDe)
{
    QStringList out;
    bool dentro = false;
    for (const QString &l : linhas) {
        // The closing prefix counts only after the opening one was seen, so an earlier line that
        // happens to start like it does not end the search. If it never comes, everything up to
        // the last line is returned, and a comparison with an exact list then fails.
        if (dentro && l.startsWith(antesDe))
            break;
        if (dentro)
            out << l;
        // Checked after the append, so the opening line itself stays out of the result. If no line
        // starts with depoisDe, the list is empty.
        if (l.startsWith(depoisDe))
            dentro = true;
    }
    return out;
}

// Every page's lines, one list.
QStringList todasAsLinhas(const QStringList &paginas)
{
    // The heading lines of each page stay in the list, so text that runs over a page break has the
    // next page's heading in its middle. Indexes into the result count from the top of the first
    // page.
    QStringList out;
    for (const QString &p : paginas)
        out << pdftext::lines(p);
    return out;
}

} // namespace

// Two kinds of test share this class. The first build a report object straight from datasets and
// check its PDF; the later ones click the buttons of a real generation window and catch what it
// would have shown. Qt Test runs the slots in the order they are declared, and a slot ending in
// _data supplies the rows for the one of the same name.
class TstRelatorios : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests. The message boxes a window raises are recorded in caixas() and can be
    // counted and read there. It also gives the path of the parameter file that the window tests
    // write their settings to.
    ModuloTeste m_amb;
    // Removed together with the test object, which is why mantem copies out the files worth
    // keeping. Tests that use the same name for several data rows write over the same PDF, so only
    // the last row's file remains.
    QTemporaryDir m_pasta;

    // Writes a report to a PDF file (kept in VARUR_RELATORIOS_PDF when set)
    // and returns its path.
    QString grava(const BandReport &r, const QString &nome)
    {
        const QString arquivo = m_pasta.filePath(nome + QStringLiteral(".pdf"));
        r.writePdf(arquivo);
        mantem(arquivo, nome);
        return arquivo;
    }

    static void mantem(const QString &arquivo, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("VARUR_RELATORIOS_PDF");
        if (pasta.isEmpty())
            return;
        const QString destino = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
        // QFile::copy does not overwrite an existing file, so without the removal a second run
        // would leave the old PDF in the folder. Neither result is checked: a folder that cannot
        // be written to loses the copy but does not fail the test.
        QFile::remove(destino);
        QFile::copy(arquivo, destino);
    }

    // Gives each test a window of its own, which is destroyed when the test returns. It is sized
    // and shown here because the tests send real mouse clicks to its widgets, and one of them
    // works out a click position from the layout of the grid's header.
    std::unique_ptr<TfrmGeraArquivoTXT> janela()
    {
        auto w = std::make_unique<TfrmGeraArquivoTXT>();
        w->resize(1100, 700);
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // Set once for the whole run and not per test. The window tests expect 2013 in the
        // heading, the labels and the PDF names, while the tests that call the report functions
        // directly pass the year as an argument.
        Exercicio = QStringLiteral("2013");
    }

    // Qt Test calls this before every test function and every data row, so the box counts checked
    // in a test start from zero and cover that test alone.
    void init() { m_amb.caixas().clear(); }

    // The cover letter of a fixture run: the letter's texts, every file with
    // its line count and value in the order of the document codes, the
    // further rows of a file, the entities, the batch and the addressee.
    void oficio()
    {
        ds::Dataset oficio, entidades;
        carrega(oficio, QStringLiteral("rel_oficio.xml"));
        // Set after loading, because the expected table is in code order and must not depend on
        // how the rows happen to be stored in the fixture.
        oficio.setIndexFieldNames(QStringLiteral("CODIGO;ORDEM"));
        carrega(entidades, QStringLiteral("rel_entidade.xml"));
        const QString arquivo = grava(relatorios::RelOficio(oficio, entidades, kCidade, QDate(2013, 4, 5), textos()),
                                      QStringLiteral("oficio"));

        // Two pages: the table, the entities and the closing, then the
        // mayor's signature and the addressee on a page of their own.
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 2);
        for (int p = 0; p < paginas.size(); ++p) {
            // Only the two topmost lines are looked at, so this shows that the letter's number and
            // the page number are in the page heading, not just somewhere on the page.
            const QStringList topo = pdftext::lines(paginas.at(p)).mid(0, 2);
            QVERIFY2(topo.contains(QStringLiteral("Ofício nº. ______/ _____ 1ª. VIA")), qPrintable(topo.join('\n')));
            QVERIFY(topo.contains(QStringLiteral("Página %1 de 2").arg(p + 1)));
        }
        const QStringList linhas = todasAsLinhas(paginas);
        QCOMPARE(linhas.value(2), QStringLiteral("São Bento do Jaguaribe, 5 de abril de 2013"));
        QCOMPARE(linhas.value(3), QStringLiteral("SENHOR PRESIDENTE,"));
        // Paragraphs wrap where the line width falls, so long sentences are searched in the joined
        // text. Short items that own a line are searched in linhas instead, where contains()
        // demands that the whole line is equal.
        const QString texto = linhas.join(u' ');
        QVERIFY(texto.contains(QStringLiteral("Envio ao T.C.M. o conteúdo da documentação do município de São Bento "
                                              "do Jaguaribe através de arquivos digitais")));
        QVERIFY(texto.contains(QStringLiteral("identificadas, respectativamente, por ORIGINAL e BACKUP, armazenam o "
                                              "seguinte conteúdo:")));
        QVERIFY(texto.contains(QStringLiteral("OBS.: Envio do tipo DOCUMENTAÇÃO MENSAL ( conforme manual do SIM 2011, "
                                              "item 4.7)")));
        // The paragraph's first line is indented.
        const QList<pdftext::Word> palavras = pdftext::words(arquivo);
        // Both words begin a line, so comparing their left edges measures the indent. The boxes
        // are in millimetres, so the paragraph has to start more than 10 mm to the right of the
        // salutation.
        const pdftext::Word envio = pdftext::find(palavras, QStringLiteral("Envio"));
        const pdftext::Word senhor = pdftext::find(palavras, QStringLiteral("SENHOR"));
        QVERIFY2(envio.box.left() > senhor.box.left() + 10, qPrintable(QString::number(envio.box.left())));
        QVERIFY(linhas.contains(QStringLiteral("Arquivos por Grupo")));
        QVERIFY(linhas.contains(QStringLiteral("Nº lin. Nome Arquivo Descrição do Arquivo Somatório")));

        // The table: by document code, a file's line first, then its further rows.
        const QStringList tabela = entre(linhas, QStringLiteral("Nº lin."), QStringLiteral("Unidades"));
        // Count, file name and description appear on a file's first row only; further rows show
        // just a value and its text. A zero is printed on such a row ("0,00 Suplementado"), while
        // GE and OR, which have no value, end after the description.
        const QStringList esperada{
            QStringLiteral("000012 GE201303.BAS GESTORES"),
            QStringLiteral("000009 OR201303.BAS ÓRGÃOS"),
            QStringLiteral("000045 BR201303.BAL BALANCETES DE RECEITAS ORÇAMENTÁRIAS 15.234,50"),
            QStringLiteral("000310 BD201303.BAL BALANCETES DE DESPESAS ORÇAMENTÁRIAS 1.234.567,89 Empenhado"),
            QStringLiteral("987.654,30 Liquidado"),
            QStringLiteral("876.543,21 Pago"),
            QStringLiteral("0,00 Suplementado"),
            QStringLiteral("-350,00 Dot. anulação"),
            QStringLiteral("000007 TR201303.DCR TALÕES DE RECEITAS ORÇAMENTÁRIAS -2.500,75"),
            QStringLiteral("000003 CA201303.CRD ABERTURA DE CRÉDITOS ADICIONAIS 50.000,00 Crédito total"),
            QStringLiteral("30.000,00 Suplementar"),
            QStringLiteral("20.000,00 Por anulação"),
        };
        QCOMPARE(tabela, esperada);

        // The entities in the order of their file, the batch, the closing.
        QCOMPARE(entre(linhas, QStringLiteral("Anteriormente:"), QStringLiteral("Valor do Lote")),
                 (QStringList{QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SÃO BENTO DO JAGUARIBE"),
                              QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"),
                              QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE - CONSOLIDADO")}));
        QVERIFY(texto.contains(QStringLiteral("Unidades Administrativas Munícipais Representadas na Documentação "
                                              "Descriminada Anteriormente:")));
        QVERIFY(linhas.contains(QStringLiteral("Valor do Lote: 583920")));
        QVERIFY(texto.contains(QStringLiteral("Finalmente, atesto a legitimidade, veracidade e tempestividade das "
                                              "informações dos arquivos digitais, constantes nos disquetes aqui "
                                              "relacionados.")));
        QVERIFY(linhas.contains(QStringLiteral("Cordialmente,")));
        QVERIFY(linhas.contains(QStringLiteral("Assessoria Contábil Assessoria de informática")));
        QVERIFY(linhas.contains(QStringLiteral("Francisca Lúcia de Araújo Sobral")));
        QVERIFY(linhas.contains(QStringLiteral("Prefeito")));
        // The slice runs from the salutation to the end of the document, so the comparison also
        // proves that nothing is printed after the city. If "Exmo. Sr." is missing, the slice is
        // not this list and the check fails.
        QCOMPARE(linhas.mid(linhas.indexOf(QStringLiteral("Exmo. Sr."))),
                 (QStringList{QStringLiteral("Exmo. Sr."),
                              QStringLiteral("Conselheiro Presidente Aurélio Mendonça Tavares"),
                              QStringLiteral("Tribunal de Contas dos Municípios do Estado do Ceará"),
                              QStringLiteral("Rua Senador Pompeu, 1200 - Centro"), QStringLiteral("Fortaleza - CE")}));
        // The addressee sits at the foot of the last page.
        const pdftext::Word exmo = pdftext::find(palavras, QStringLiteral("Exmo."));
        // Pages are counted from 1 here, unlike the indexes into paginas. The position is checked
        // as well, more than 240 mm down the page, because the order of the lines alone would not
        // show that the block is at the foot.
        QCOMPARE(exmo.page, 2);
        QVERIFY2(exmo.box.top() > 240, qPrintable(QString::number(exmo.box.top())));
    }

    // The line of one file: its count with six digits, and its value only
    // when it is not zero (a negative total included) or its row is of order 2.
    void linhaDoArquivo_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<qint64>("valor");   // four decimals
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("esperada");
        // The observation "x" must disappear too: a zero on a row of order 1 suppresses both the
        // value and the text that belongs to it.
        QTest::addRow("sem valor") << 1 << 12 << qint64(0) << QString("x")
                                   << QString("000012 NE201303.DCD NOTAS DE EMPENHOS");
        // The same zero on a row of order 2 is printed, along with its text. Together with the row
        // above this shows that ORDEM decides, not the value alone.
        QTest::addRow("zero na ordem 2") << 2 << 1 << qint64(0) << QString("Total")
                                         << QString("000001 NE201303.DCD NOTAS DE EMPENHOS 0,00 Total");
        QTest::addRow("total negativo") << 1 << 250 << qint64(-12345000) << QString()
                                        << QString("000250 NE201303.DCD NOTAS DE EMPENHOS -1.234,50");
        // 12345678912345 with four decimals is 1234567891.2345. The last two digits round down to
        // ,23 and the integer part gets three separators. The count 123456 fills all six digits,
        // so no zeros are put in front.
        QTest::addRow("milhões") << 1 << 123456 << qint64(12345678912345) << QString()
                                 << QString("123456 NE201303.DCD NOTAS DE EMPENHOS 1.234.567.891,23");
        // 50 with four decimals is 0.0050, exactly half a cent. Rounding half to even would give
        // 0,00, so this row pins the rounding away from zero.
        QTest::addRow("meio centavo arredonda para cima") << 1 << 3 << qint64(50) << QString()
                                                          << QString("000003 NE201303.DCD NOTAS DE EMPENHOS 0,01");
    }
    void linhaDoArquivo()
    {
        QFETCH(int, ordem);
        QFETCH(int, linhas);
        QFETCH(qint64, valor);
        QFETCH(QString, obs);
        QFETCH(QString, esperada);
        ds::Dataset oficio, entidades;
        oficioVazio(oficio);
        linhaOficio(oficio, QStringLiteral("601"), ordem, QStringLiteral("NE201303.DCD"), QStringLiteral("NOTAS DE EMPENHOS"),
                    linhas, fb::Decimal(valor, 4), obs);
        carrega(entidades, QStringLiteral("rel_entidade.xml"));
        const QString arquivo = grava(relatorios::RelOficio(oficio, entidades, kCidade, QDate(2013, 4, 5), textos()),
                                      QStringLiteral("oficio-linha"));
        // A table of one row stays on the first page, so only that page is read. value(0) yields
        // an empty string when there is no page, which makes the comparison fail instead of
        // reading out of range.
        const QStringList linhasPdf = pdftext::lines(pdftext::pages(arquivo).value(0));
        QCOMPARE(entre(linhasPdf, QStringLiteral("Nº lin."), QStringLiteral("Unidades")), QStringList{esperada});
    }

    // A delivery of many files runs onto further pages: each page has the
    // letter's number and its page numbers, each page of the table its
    // heading; the opening is printed once; no extension group is split.
    void oficioComMuitosArquivos()
    {
        ds::Dataset oficio, entidades;
        oficioVazio(oficio);
        const QStringList extensoes{QStringLiteral("BAS"), QStringLiteral("BAL"), QStringLiteral("DCR"),
                                    QStringLiteral("LCO"), QStringLiteral("DCD"), QStringLiteral("CPF")};
        // Files per extension, index for index with extensoes, so both lists need the same length.
        // The sum is 48 files, and with two rows each the table has 96 rows, enough to need more
        // than one page.
        const QList<int> quantos{7, 4, 4, 9, 15, 9};
        QStringList arquivos;
        for (int g = 0; g < extensoes.size(); ++g) {
            for (int i = 0; i < quantos.at(g); ++i) {
                // Group g starts at (g + 1) * 100, so the fifteenth DCD file (g = 4, i = 14) has
                // code 515. Each group holds fewer than 100 files and all codes have three digits,
                // so code order equals the order of appending and arquivos can serve as the
                // expected order.
                const QString codigo = QString::number((g + 1) * 100 + i + 1);
                const QString nome = QStringLiteral("X") + QChar(u'A' + i) + QStringLiteral("201303.") + extensoes.at(g);
                arquivos << nome;
                // The values are whole amounts: (i + 1) * 100,00 for the total and (i + 1) * 1,00
                // for the partial row. The search pattern further down relies on them ending in
                // ",00". The file's first row has order 2 here, its further row order 3.
                linhaOficio(oficio, codigo, 2, nome, QStringLiteral("DOCUMENTO ") + codigo, i + 1,
                            fb::Decimal(qint64(i + 1) * 1000000, 4), QStringLiteral("Total"));
                linhaOficio(oficio, codigo, 3, nome, QStringLiteral("DOCUMENTO ") + codigo, i + 1,
                            fb::Decimal(qint64(i + 1) * 10000, 4), QStringLiteral("Parcial"));
            }
        }
        carrega(entidades, QStringLiteral("rel_entidade.xml"));
        const QString arquivo = grava(relatorios::RelOficio(oficio, entidades, kCidade, QDate(2013, 4, 5), textos()),
                                      QStringLiteral("oficio-muitos-arquivos"));

        const QStringList paginas = pdftext::pages(arquivo);
        // Three is the least that makes sense here: two pages with parts of the table, checked
        // below through comTabela, and the page with the signature and the addressee.
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        int comTabela = 0;
        // Gets one entry such as "BAS0" for each page an extension is found on. A group split over
        // two pages would give "BAS0" and "BAS1", and a missing one no entry at all; both differ
        // from the single entry demanded below. The digits keep two neighbouring entries from
        // forming a third extension between them.
        QString paginaDe;   // the page of each extension
        for (int p = 0; p < paginas.size(); ++p) {
            const QStringList linhas = pdftext::lines(paginas.at(p));
            QCOMPARE(linhas.value(0), QStringLiteral("Ofício nº. ______/ _____ 1ª. VIA"));
            QCOMPARE(linhas.value(1), QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()));
            QCOMPARE(paginas.at(p).contains(QStringLiteral("SENHOR PRESIDENTE,")), p == 0);
            const bool temArquivos = paginas.at(p).contains(QStringLiteral("201303."));
            // Compared as two truth values, so it works both ways: a page with files must repeat
            // the table's heading, and a page without files, such as the last one, must not show
            // it.
            QCOMPARE(linhas.contains(QStringLiteral("Arquivos por Grupo")), temArquivos);
            comTabela += temArquivos;
            for (const QString &ext : extensoes) {
                if (paginas.at(p).contains(QStringLiteral("201303.") + ext))
                    paginaDe += ext + QString::number(p);
            }
        }
        QVERIFY(comTabela >= 2);
        // Each extension on one page only.
        for (const QString &ext : extensoes)
            QCOMPARE(paginaDe.count(ext), 1);
        // Every file once, in order, with its further row under it.
        QStringList vistos;
        const QStringList linhas = todasAsLinhas(paginas);
        for (int i = 0; i < linhas.size(); ++i) {
            // Matches only the first row of a file, for example "000015 XO201303.DCD DOCUMENTO 515
            // 1.500,00 Total". Being static, the pattern is compiled once and not for each line.
            static const QRegularExpression re(QStringLiteral("^\\d{6} (X.201303\\.\\w{3}) DOCUMENTO \\d+ [\\d.]+,00 Total$"));
            const auto m = re.match(linhas.at(i));
            if (m.hasMatch()) {
                vistos << m.captured(1);
                // The further row has to be the very next line. If a page break fell between the
                // two rows, the next page's heading would stand here and the check would fail.
                QVERIFY2(linhas.value(i + 1).endsWith(QStringLiteral(",00 Parcial")), qPrintable(linhas.value(i + 1)));
            }
        }
        QCOMPARE(vistos, arquivos);
        QVERIFY(paginas.last().contains(QStringLiteral("Exmo. Sr.")));
    }

    // The mayor's signature and the addressee are a page of their own,
    // after the closing, however many files the table holds.
    void paginaDoPrefeito_data()
    {
        QTest::addColumn<int>("arquivos");
        // The three sizes make the table end at different heights, so the closing is followed by
        // different amounts of free space. The signature has to start a new page in each case.
        QTest::newRow("5 files") << 5;
        QTest::newRow("49 files") << 49;
        QTest::newRow("58 files") << 58;
    }

    void paginaDoPrefeito()
    {
        QFETCH(int, arquivos);
        ds::Dataset oficio, entidades;
        oficioVazio(oficio);
        const QStringList extensoes{QStringLiteral("BAS"), QStringLiteral("ORC"), QStringLiteral("BAL"),
                                    QStringLiteral("DCR"), QStringLiteral("LCO"), QStringLiteral("DCD")};
        for (int i = 0; i < arquivos; ++i) {
            // Spreads the files over the extensions in consecutive runs, so each group stays
            // together in code order. The integer division keeps the index below 6: with 58 files
            // the last one gives 57 * 6 / 58 = 5. With 5 files the indexes are 0 to 4, and the
            // last extension is not used.
            const QString ext = extensoes.at(i * extensoes.size() / arquivos);
            const QString codigo = QString::number(100 + i);
            linhaOficio(oficio, codigo, 1, QStringLiteral("X%1201303.").arg(i, 3, 10, QLatin1Char('0')) + ext,
                        QStringLiteral("DOCUMENTO ") + codigo, i + 1, fb::Decimal(0, 4));
        }
        carrega(entidades, QStringLiteral("rel_entidade.xml"));
        const QString arquivo = grava(relatorios::RelOficio(oficio, entidades, kCidade, QDate(2013, 4, 5), textos()),
                                      QStringLiteral("oficio-%1-arquivos").arg(arquivos));
        const QStringList paginas = pdftext::pages(arquivo);
        // Must come before the access to the page before the last: QVERIFY leaves the test when it
        // fails, so paginas.size() - 2 is never negative.
        QVERIFY(paginas.size() >= 2);
        const QStringList ultima = pdftext::lines(paginas.last());
        // Skips the letter number and the page number. As the rest of the page is compared as a
        // whole, no table row or closing line can have spilled onto it.
        QCOMPARE(ultima.mid(2), (QStringList{QStringLiteral("Francisca Lúcia de Araújo Sobral"), QStringLiteral("Prefeito"),
                                             QStringLiteral("Exmo. Sr."),
                                             QStringLiteral("Conselheiro Presidente Aurélio Mendonça Tavares"),
                                             QStringLiteral("Tribunal de Contas dos Municípios do Estado do Ceará"),
                                             QStringLiteral("Rua Senador Pompeu, 1200 - Centro"),
                                             QStringLiteral("Fortaleza - CE")}));
        // The closing ends the page before.
        const QStringList penultima = pdftext::lines(paginas.at(paginas.size() - 2));
        // The two signature captions stand side by side and are read back as one line. With this
        // line at the end of the page, nothing of the closing was pushed over to the mayor's page.
        QVERIFY2(penultima.endsWith(QStringLiteral("Assessoria Contábil Assessoria de informática")),
                 qPrintable(penultima.join(u'\n')));
    }

    // Without cover-letter rows the letter is a blank page.
    void oficioSemLinhas()
    {
        ds::Dataset oficio, entidades;
        oficioVazio(oficio);
        carrega(entidades, QStringLiteral("rel_entidade.xml"));
        const QString arquivo = grava(relatorios::RelOficio(oficio, entidades, kCidade, QDate(2013, 4, 5), textos()),
                                      QStringLiteral("oficio-vazio"));
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 1);
        // Not even the page heading is printed, although the entities dataset has rows: the
        // letter's own rows alone decide whether there is content.
        QVERIFY(paginas.first().trimmed().isEmpty());
    }

    void dataPorExtenso_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("esperada");
        // The day is written without a leading zero and the month in lower case, so 2013-03-07
        // becomes "7 de março de 2013".
        QTest::addRow("março") << QDate(2013, 3, 7) << QString("São Bento do Jaguaribe, 7 de março de 2013");
        QTest::addRow("dezembro") << QDate(2026, 12, 31) << QString("São Bento do Jaguaribe, 31 de dezembro de 2026");
    }
    void dataPorExtenso()
    {
        QFETCH(QDate, data);
        QFETCH(QString, esperada);
        // The namespace has to be written out: inside the class the plain name finds the test
        // slot, not the function under test. The same holds for arquivoPdf, mesEtiqueta and
        // cabecalhoErros below.
        QCOMPARE(relatorios::dataPorExtenso(kCidade, data), esperada);
    }

    // The labels: the instructions, and two square labels at their places,
    // the first for the original disk, the second for the backup, each
    // with every file of the list inside its list block: in the label's
    // 7-point font when the list fits, smaller when it does not (every
    // document of a month: 13 lines at 7 points).
    void etiqueta_data()
    {
        QTest::addColumn<bool>("todosOsDocumentos");
        QTest::newRow("22 files") << false;
        QTest::newRow("every document") << true;
    }

    void etiqueta()
    {
        QFETCH(bool, todosOsDocumentos);
        ds::Dataset etiquetas;
        carrega(etiquetas, QStringLiteral("rel_etiqueta.xml"));
        if (todosOsDocumentos) {
            QStringList nomes;
            // The first word of an item is the short file name a label shows; the rest of the
            // item's text is dropped.
            for (const QString &item : geracao::itensCheckXML())
                nomes << item.section(u' ', 0, 0);
            etiquetas.first();
            etiquetas.edit();
            // Three spaces separate the names in LISTA, and the split further down uses the same
            // separator. Only this field changes, so both data rows share the other texts of the
            // fixture.
            etiquetas.field(QStringLiteral("LISTA")).setAsString(nomes.join(QStringLiteral("   ")));
            etiquetas.post();
        }
        const QString arquivo = grava(relatorios::RelEtiqueta(etiquetas),
                                      todosOsDocumentos ? QStringLiteral("etiqueta-todos") : QStringLiteral("etiqueta"));
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 1);
        const QStringList linhas = pdftext::lines(paginas.first());
        QCOMPARE(linhas.mid(0, 4), (QStringList{QStringLiteral("ETIQUETAS A SEREM COLADAS NOS DISCOS"),
                                               QStringLiteral("- responsável deve assinar nos locais indicados"),
                                               QStringLiteral("- recortar as etiquetas abaixo, nas bordas das linhas"),
                                               QStringLiteral("- colar nos discos gerados, se for o caso")}));
        // Whatever both labels share has to occur twice, and the line that names the disk once for
        // each kind. The client's name is counted in the joined text, since it may wrap inside the
        // narrow label.
        QCOMPARE(linhas.count(QStringLiteral("Município de São Bento do Jaguaribe")), 2);
        QCOMPARE(linhas.join(u' ').count(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE")), 2);
        QCOMPARE(linhas.count(QStringLiteral("Fevereiro/2013 Disco ORIGINAL 1/1")), 1);
        QCOMPARE(linhas.count(QStringLiteral("Fevereiro/2013 Disco BACKUP 1/1")), 1);
        QCOMPARE(linhas.count(QStringLiteral("arquivos contidos no disco")), 2);
        QCOMPARE(linhas.count(QStringLiteral("Ass.: Francisca Lúcia de Araújo Sobral")), 2);

        // Where the words are: each label's texts inside its square, the
        // whole file list inside each label's list block (34.9 mm from
        // 20.5 mm below the label's top, 2.5 mm in from its sides), above
        // the signature line at 56 mm.
        const QList<pdftext::Word> palavras = pdftext::words(arquivo);
        // Position and size in millimetres on the page: two squares of 61.1 mm with the same left
        // edge, the second starting 77.5 mm below the first.
        const QRectF primeira(29.4, 42.9, 61.1, 61.1);
        const QRectF segunda(29.4, 120.4, 61.1, 61.1);
        QVERIFY(primeira.contains(pdftext::find(palavras, QStringLiteral("ORIGINAL")).box));
        QVERIFY(segunda.contains(pdftext::find(palavras, QStringLiteral("BACKUP")).box));
        const auto bloco = [](const QRectF &etiqueta) {
            // For the first label this is a block from 31.9 mm across and 63.4 mm down, 56.1 mm
            // wide and 34.9 mm high. It ends 55.4 mm below the label's top, and even with the 0.3
            // mm of tolerance it stays above the signature line at 56 mm.
            return QRectF(etiqueta.left() + 2.5, etiqueta.top() + 20.5, 61.1 - 5, 34.9).adjusted(-0.3, -0.3, 0.3, 0.3);
        };
        const QStringList lista = etiquetas.field(QStringLiteral("LISTA")).asString().split(QStringLiteral("   "));
        // Guards the loop below, which would pass without checking anything if the list were empty
        // or had been split with the wrong separator.
        QCOMPARE(lista.size(), todosOsDocumentos ? 66 : 22);
        qreal alturaDaLista = 0;
        for (const QString &nome : lista) {
            // How often the name was found in the first and in the second label. Exactly one each
            // is required, so a name cut off, printed twice or broken into two words is noticed;
            // one outside both blocks fails at once.
            int emCada[2] = {0, 0};
            for (const pdftext::Word &w : palavras) {
                if (w.text != nome)
                    continue;
                alturaDaLista = w.box.height();
                if (bloco(primeira).contains(w.box))
                    ++emCada[0];
                else if (bloco(segunda).contains(w.box))
                    ++emCada[1];
                else
                    QFAIL(qPrintable(QStringLiteral("%1 outside the list blocks, at %2 mm")
                                         .arg(nome).arg(w.box.top())));
            }
            QVERIFY2(emCada[0] == 1 && emCada[1] == 1, qPrintable(nome));
        }
        // The label's own text height, of the caption in the same font.
        const qreal altura7 = pdftext::find(palavras, QStringLiteral("contidos")).box.height();
        // The full list has to be at least 3 percent lower than the caption, which a mere
        // measuring difference would not reach. The short list has to match it to within 0.05 mm.
        if (todosOsDocumentos)
            QVERIFY2(alturaDaLista < altura7 * 0.97, qPrintable(QStringLiteral("%1 %2").arg(alturaDaLista).arg(altura7)));
        else
            QVERIFY2(qAbs(alturaDaLista - altura7) < 0.05, qPrintable(QStringLiteral("%1 %2").arg(alturaDaLista).arg(altura7)));
    }

    // The PDF file a printout offers: in the run's month folder, named after
    // the document and the delivery's month.
    void arquivoPdf_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("diretorioSaida");
        QTest::addColumn<QString>("esperado");
        // The run's folder ends in a backslash, written as two in the source, which becomes a
        // plain slash in the result. The month is taken from the end of the folder's name: "03"
        // here gives "03-2013".
        QTest::newRow("cover letter of March") << "Ofício SIM" << "/dados/sim/03\\"
                                               << "/dados/sim/03/Ofício SIM 03-2013.pdf";
        QTest::newRow("labels of the budget") << "Etiquetas SIM" << "/dados/sim/00\\"
                                              << "/dados/sim/00/Etiquetas SIM 00-2013.pdf";
        // The month is glued to the folder's name, so it has to be read from the last two
        // characters and not from a path component of its own: "/dados/sim12" gives month 12 and
        // stays the target folder.
        QTest::newRow("folder chosen without its separator") << "Erros SIM" << "/dados/sim12\\"
                                                             << "/dados/sim12/Erros SIM 12-2013.pdf";
        // With no output folder there is neither a path nor a month to add, so only the document's
        // name and the extension remain.
        QTest::newRow("no run yet") << "Ofício SIM" << "" << "Ofício SIM.pdf";
    }
    void arquivoPdf()
    {
        QFETCH(QString, documento);
        QFETCH(QString, diretorioSaida);
        QFETCH(QString, esperado);
        QCOMPARE(relatorios::arquivoPdf(documento, diretorioSaida, QStringLiteral("2013")), esperado);
    }

    // The whole month name after its code.
    void mesEtiqueta_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("mes");
        // A name of nine letters next to one of eight: a cut at eight characters would leave
        // "Setembro" intact and turn this one into "Fevereir". The budget entry shows that the
        // text after the code may also contain a space.
        QTest::addRow("fevereiro") << QString("02 - Fevereiro") << QString("Fevereiro");
        QTest::addRow("setembro") << QString("09 - Setembro") << QString("Setembro");
        QTest::addRow("março") << QString("03 - Março") << QString("Março");
        QTest::addRow("orçamento") << QString("00 - Gerar Orçamento") << QString("Gerar Orçamento");
    }
    void mesEtiqueta()
    {
        QFETCH(QString, item);
        QFETCH(QString, mes);
        QCOMPARE(geracao::mesEtiqueta(item), mes);
    }

    // The error list: the client's heading, the rows grouped by document and
    // field title under a grey band, each with its field, value, error and solution.
    void erros()
    {
        ds::Dataset log;
        carrega(log, QStringLiteral("rel_log.xml"));
        const QString arquivo = grava(relatorios::Relatorio(log, cabecalho()), QStringLiteral("erros"));
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 1);
        const QSizeF papel = pdftext::paperSize(arquivo);
        // The error list is printed in landscape, which gives its columns room; the page is
        // therefore wider than it is high.
        QVERIFY(papel.width() > papel.height());
        const QStringList linhas = pdftext::lines(paginas.first());
        QCOMPARE(linhas.mid(0, 4),
                 (QStringList{QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"),
                              QStringLiteral("Endereço: Praça Coronel Firmino Belém, 100 - CNPJ: 07.123.456/0001-98"),
                              QStringLiteral("Exercício: 2013"), QStringLiteral("RELATORIO DE ERROS - EXPORTAÇÃO SIM")}));
        QCOMPARE(linhas.last(), QStringLiteral("Página 1 de 1"));
        // Leaves out the four heading lines and the footer, five lines in all, so that only bands
        // and rows remain.
        const QStringList corpo = linhas.mid(4, linhas.size() - 5);
        // The grey bands, one per document and field title, in the log's order.
        QStringList bandas;
        for (const QString &l : corpo)
            if (l.startsWith(QStringLiteral("Tipo: ")))
                bandas << l;
        // 109 comes before 106, so the report does not sort: a new band starts whenever document
        // or field title differs from the row before. GESTORES has two bands because its field
        // titles differ.
        QCOMPARE(bandas, (QStringList{QStringLiteral("Tipo: 101 - GESTORES ID: CPF DO GESTOR"),
                                      QStringLiteral("Tipo: 101 - GESTORES ID: NOME DO GESTOR"),
                                      QStringLiteral("Tipo: 109 - ORDENADORES DE DESPESAS ID: ARQUIVO OBRIGATÓRIO"),
                                      QStringLiteral("Tipo: 106 - CONTAS BANCÁRIAS DO MUNICÍPIO ID: CONTA BANCÁRIA")}));
        // Every row under its band, with its four texts (long ones wrap in their columns).
        const QString texto = corpo.join(u' ');
        const QStringList trechos{
            QStringLiteral("Tipo: 101 - GESTORES ID: CPF DO GESTOR Campo: 3 Valor do Campo: 123.456.789-00 Erro: CPF INVÁLIDO Solução: Corrija o CPF do gestor no cadastro de"),
            QStringLiteral("Campo: 3 Valor do Campo: 111.111.111-11 Erro: CPF INVÁLIDO Solução: Corrija o CPF do gestor no cadastro de"),
            QStringLiteral("Tipo: 101 - GESTORES ID: NOME DO GESTOR Campo: 5 Valor do Campo: JO Erro: TAMANHO MÍNIMO NÃO ATINGIDO (3"),
            QStringLiteral("Informe o nome completo"),
            QStringLiteral("diário oficial do município."),
            QStringLiteral("Tipo: 109 - ORDENADORES DE DESPESAS ID: ARQUIVO OBRIGATÓRIO Campo: 0 Valor do Campo: Erro: NENHUM REGISTRO"),
            QStringLiteral("Cadastre os ordenadores de despesas do mês."),
            QStringLiteral("Tipo: 106 - CONTAS BANCÁRIAS DO MUNICÍPIO ID: CONTA BANCÁRIA Campo: 7 Valor do Campo: 00012345-6 Erro: CONTA SEM CÓDIGO DO BANCO Solução:"),
        };
        // Each search starts behind the previous hit, so the pieces must appear in this order and
        // no text can satisfy two of them. The pieces end where a column wraps, because the
        // neighbouring columns are read in between.
        qsizetype desde = 0;
        for (const QString &trecho : trechos) {
            const qsizetype onde = texto.indexOf(trecho, desde);
            QVERIFY2(onde >= 0, qPrintable(trecho + QStringLiteral("\n") + corpo.join(u'\n')));
            desde = onde + trecho.size();
        }
    }

    // The heading's address line.
    void cabecalhoErros_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("com endereço") << QString("Rua Um, 5") << QString("Endereço: Rua Um, 5 - CNPJ: 1");
        // An empty address and one of blanks only are treated alike. The CNPJ still follows the
        // replacement text, so the line keeps its form.
        QTest::addRow("vazio") << QString() << QString("Endereço: Não Informado - CNPJ: 1");
        QTest::addRow("em branco") << QString("   ") << QString("Endereço: Não Informado - CNPJ: 1");
    }
    void cabecalhoErros()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, esperado);
        relatorios::Cliente c;
        c.endereco = endereco;
        c.cnpj = QStringLiteral("1");
        QCOMPARE(relatorios::cabecalhoErros(c, QStringLiteral("2013")).endereco, esperado);
    }

    // A long log runs onto further pages: the heading on every page, the
    // page numbers in the footer, and the grey band of a field title again
    // at the top of a page its rows run onto.
    void errosEmMuitasPaginas()
    {
        ds::Dataset log;
        // No index is set, so the rows print in the order they are appended. All 120 share one
        // TIPO and ID and thus form a single group, which makes every band after the first page a
        // repeated one.
        log.setFieldDefs(geracao::Gerador::camposLog());
        log.createDataSet();
        for (int i = 1; i <= 120; ++i) {
            log.append();
            log.field(QStringLiteral("SEQ")).setAsInteger(i);
            log.field(QStringLiteral("STATUS")).setAsString(QStringLiteral("ERRO"));
            log.field(QStringLiteral("TIPO")).setAsString(QStringLiteral("601 - NOTAS DE EMPENHOS"));
            log.field(QStringLiteral("ID")).setAsString(QStringLiteral("DATA DO EMPENHO"));
            log.field(QStringLiteral("ERRO")).setAsString(QStringLiteral("DATA FORA DO MÊS %1").arg(i));
            // CORRIGIR is the field printed as "Valor do Campo". The running number in it lets
            // each row be recognised again in the PDF.
            log.field(QStringLiteral("CORRIGIR")).setAsString(QStringLiteral("V%1").arg(i));
            log.post();
        }
        const QString arquivo = grava(relatorios::Relatorio(log, cabecalho()), QStringLiteral("erros-muitas-paginas"));
        const QStringList paginas = pdftext::pages(arquivo);
        QVERIFY(paginas.size() >= 3);
        QStringList valores;
        for (int p = 0; p < paginas.size(); ++p) {
            const QStringList linhas = pdftext::lines(paginas.at(p));
            QCOMPARE(linhas.value(0), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"));
            QCOMPARE(linhas.value(3), QStringLiteral("RELATORIO DE ERROS - EXPORTAÇÃO SIM"));
            QCOMPARE(linhas.value(4), QStringLiteral("Tipo: 601 - NOTAS DE EMPENHOS ID: DATA DO EMPENHO"));
            QCOMPARE(linhas.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()));
            // The blank after the digits makes sure the whole number is taken, since the next
            // column follows on the same line.
            static const QRegularExpression re(QStringLiteral("Valor do Campo: V(\\d+) "));
            for (const QString &l : linhas) {
                const auto m = re.match(l);
                if (m.hasMatch())
                    valores << m.captured(1);
            }
        }
        QStringList esperados;
        for (int i = 1; i <= 120; ++i)
            esperados << QString::number(i);
        // Equality with 1 to 120 in order shows that no row is lost, repeated or moved at a page
        // break.
        QCOMPARE(valores, esperados);
    }

    // --- from the generation window -------------------------------------------

    // After a run on the sample municipality, "Imprimir Oficio" reads the
    // cover-letter file the run left and shows the letter of that run, in
    // the client's city, with the addressee kept in TCMCEPARAM.ini.
    void botaoOficioDepoisDeUmaExecucao()
    {
        QTemporaryDir saida;
        // Written before the window is created, so the texts are in place whether the window reads
        // them when it opens or when the letter is printed.
        profile::IniFile ini(m_amb.arquivoParametros());
        ini.writeString(QStringLiteral("VARUR"), QStringLiteral("OFICIO_DESTINATARIO"), QStringLiteral("Aurélio Mendonça Tavares"));
        ini.writeString(QStringLiteral("VARUR"), QStringLiteral("OFICIO_CIDADE"), QStringLiteral("Fortaleza - CE"));
        auto w = janela();
        w->EdCaminho->setText(InstalacaoTeste::textoPasta(saida.path()));
        w->EdMunicipio->setText(QStringLiteral("63"));
        w->EdEmpresa->setText(QStringLiteral("1"));
        // Index 2 is month 02, since the list begins with entry 00 for the budget; the folder "02"
        // and "Fevereiro" below follow from it. The change handler is called directly, so it runs
        // whichever signal of the box the window listens to.
        w->CboMesSIM->setCurrentIndex(2);
        w->CboMesSIMChange();
        w->ComboResponsavel->setCurrentIndex(0);
        // Ticks one group and clears all the others, so the run delivers only BAS files and the
        // letter stays short.
        for (QCheckBox *c : w->caixasGrupos())
            c->setChecked(c == w->CheckBAS);
        QTest::mouseClick(w->BtnGeraArq, Qt::LeftButton);
        // The complete list of boxes is compared, so a warning or error raised during the run
        // fails here as well. The later checks for a count of 1 mean that printing adds no box of
        // its own.
        QCOMPARE(m_amb.caixas().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QVERIFY(w->BtnOficio->isEnabled());

        QTemporaryDir pdfs;
        // The window is never handed this object, so it has to exist before the click and outlive
        // it to receive the report. names(), saveAs() and files() each gain one entry per report:
        // 0 is the letter, 1 the labels.
        widgets::report::PdfReportPresenter apresentador(pdfs.path());
        QTest::mouseClick(w->BtnOficio, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(apresentador.names(), QStringList{QStringLiteral("RelOficio")});
        // Offered as a PDF file in the month folder of the run.
        const QString fevereiro = QDir(saida.path()).filePath(QStringLiteral("02"));
        QCOMPARE(apresentador.saveAs(), QStringList{QDir(fevereiro).filePath(QStringLiteral("Ofício SIM 02-2013.pdf"))});
        mantem(apresentador.files().value(0), QStringLiteral("oficio-da-execucao"));
        const QStringList linhas = todasAsLinhas(pdftext::pages(apresentador.files().value(0)));
        // dataPorExtenso puts a comma and a blank between city and date. Called without a city it
        // starts with those two characters, which mid(2) removes so the date can be joined to the
        // expected city.
        QVERIFY2(linhas.contains(QStringLiteral("São Bento do Jaguaribe, ")
                                 + relatorios::dataPorExtenso(QString(), QDate::currentDate()).mid(2)),
                 qPrintable(linhas.join('\n')));
        // The files of the run, from the cover-letter rows it left.
        ds::Dataset oficio;
        // Reads the same work file the button read, so the expected lines follow from what the run
        // really wrote and not from fixed numbers.
        oficio.loadFromFile(geracao::Gerador::caminhoArquivoTrabalho(geracao::ArquivoTrabalho::Oficio));
        QVERIFY(oficio.recordCount() > 0);
        for (oficio.first(); !oficio.eof(); oficio.next()) {
            // Builds the complete printed line, such as six digits, file name and description.
            // contains() on the list compares whole lines, so this also shows that these rows
            // print no value after the description.
            const QString linha = QStringLiteral("%1 %2 %3")
                                      .arg(oficio.field(QStringLiteral("LINHAS")).asInteger(), 6, 10, QLatin1Char('0'))
                                      .arg(oficio.field(QStringLiteral("ARQUIVO")).asString(),
                                           oficio.field(QStringLiteral("DESCRICAO")).asString());
            QVERIFY2(linhas.contains(linha), qPrintable(linha + "\n" + linhas.join('\n')));
        }
        QVERIFY(linhas.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE")));
        // Taken from the engine's state instead of a literal, so the check holds whatever batch
        // number the run used.
        QVERIFY(linhas.contains(QStringLiteral("Valor do Lote: ") + w->gerador().estado().NumeroLote));
        // The mayor of the client record signs; the addressee comes from the settings.
        QVERIFY(linhas.contains(QStringLiteral("Francisca Lúcia de Araújo Sobral")));
        QVERIFY(linhas.contains(QStringLiteral("Conselheiro Presidente Aurélio Mendonça Tavares")));
        QVERIFY(linhas.contains(QStringLiteral("Fortaleza - CE")));

        // The labels of the same run: the whole month name, not "Fevereir".
        QTest::mouseClick(w->BtnEtiqueta, Qt::LeftButton);
        QCOMPARE(apresentador.names().value(1), QStringLiteral("RelEtiqueta"));
        QCOMPARE(apresentador.saveAs().value(1), QDir(fevereiro).filePath(QStringLiteral("Etiquetas SIM 02-2013.pdf")));
        mantem(apresentador.files().value(1), QStringLiteral("etiqueta-da-execucao"));
        const QStringList etiqueta = pdftext::lines(pdftext::pages(apresentador.files().value(1)).value(0));
        QCOMPARE(etiqueta.count(QStringLiteral("Fevereiro/2013 Disco ORIGINAL 1/1")), 1);
        QCOMPARE(etiqueta.count(QStringLiteral("Fevereiro/2013 Disco BACKUP 1/1")), 1);
        QVERIFY(etiqueta.join(u' ').contains(QStringLiteral("GE.BAS")));
        QCOMPARE(m_amb.caixas().count(), 1);
    }

    // A cover-letter file that is gone ends in an error box and no letter.
    void botaoOficioSemArquivo()
    {
        auto w = janela();
        // An earlier test may have left the file behind. It is removed after the window was
        // created, so nothing done while opening can bring it back before the click.
        QFile::remove(geracao::Gerador::caminhoArquivoTrabalho(geracao::ArquivoTrabalho::Oficio));
        QTemporaryDir pdfs;
        widgets::report::PdfReportPresenter apresentador(pdfs.path());
        // No run took place in this window, so the button is enabled by hand; a disabled button
        // would ignore the click and the test would check nothing.
        w->BtnOficio->setEnabled(true);
        QTest::mouseClick(w->BtnOficio, Qt::LeftButton);
        QVERIFY(apresentador.names().isEmpty());
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Error);
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("DOC_OFICIO.XML")),
                 qPrintable(m_amb.caixas().last().text));
    }

    // The cover letter reads its file whatever its packet format (the run
    // saves it binary) and puts the rows in the order of the codes.
    void botaoOficioArquivoBinario()
    {
        auto w = janela();
        ds::Dataset oficio;
        carrega(oficio, QStringLiteral("rel_oficio.xml"));
        // Puts the fixture where the window looks for the result of a run, but in the binary
        // format, so this replaces a complete run.
        oficio.saveToFile(geracao::Gerador::caminhoArquivoTrabalho(geracao::ArquivoTrabalho::Oficio), ds::Dataset::Binary);
        // The letter takes its entities from the engine's dataset in memory and only its rows from
        // the file, so a test without a run has to fill both.
        carrega(*w->gerador().CdsEnt, QStringLiteral("rel_entidade.xml"));
        QTemporaryDir pdfs;
        widgets::report::PdfReportPresenter apresentador(pdfs.path());
        w->BtnOficio->setEnabled(true);
        QTest::mouseClick(w->BtnOficio, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().count(), 0);
        const QStringList linhas = pdftext::lines(pdftext::pages(apresentador.files().value(0)).value(0));
        const QStringList tabela = entre(linhas, QStringLiteral("Nº lin."), QStringLiteral("Unidades"));
        // Two samples are enough for the order: the first row has the lowest code, and row 3 is
        // the first line of a file with several rows, which must precede its further ones.
        QCOMPARE(tabela.value(0), QStringLiteral("000012 GE201303.BAS GESTORES"));
        QCOMPARE(tabela.value(3), QStringLiteral("000310 BD201303.BAL BALANCETES DE DESPESAS ORÇAMENTÁRIAS 1.234.567,89 Empenhado"));
    }

    // No label row: the warning, nothing printed.
    void botaoEtiquetaSemDados()
    {
        auto w = janela();
        QTemporaryDir pdfs;
        widgets::report::PdfReportPresenter apresentador(pdfs.path());
        // Enabled by hand so that the click gets through to the window's own check for label rows.
        // A new window has none, as no run has filled them.
        w->BtnEtiqueta->setEnabled(true);
        QTest::mouseClick(w->BtnEtiqueta, Qt::LeftButton);
        QVERIFY(apresentador.names().isEmpty());
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Warning);
        QCOMPARE(m_amb.caixas().last().text, QStringLiteral("Nenhuma Informação encontrada para Impressão da Etiqueta."));
    }

    // Clicking "CAMPO" twice sorts the log by field position, descending;
    // the printed list follows that order and its groups break where the
    // order changes them. The heading comes from the client record.
    void botaoErrosNaOrdemDaGrade()
    {
        auto w = janela();
        carrega(*w->gerador().CdsLOG, QStringLiteral("rel_log.xml"));
        // The header needs its page visible and current before its sections are measured and
        // clicked. The print button is shown for the same reason: no run has made it available.
        w->PageGeral->setTabVisible(TfrmGeraArquivoTXT::PaginaErros, true);
        w->PageGeral->setCurrentIndex(TfrmGeraArquivoTXT::PaginaErros);
        w->BtnVisualizar->show();
        QHeaderView *titulos = w->DBGrid1->horizontalHeader();
        // The column titled "CAMPO" is found by its field SEQ, so the test does not depend on the
        // column's position. The check that follows keeps a missing column from giving a
        // meaningless click point.
        const int coluna = w->DBGrid1->colunaDoCampo(QStringLiteral("SEQ"));
        QVERIFY(coluna >= 0);
        // The middle of the title, in the coordinates of the header's viewport that receives the
        // click. Near an edge the click could be taken for a resize of the column.
        const QPoint centro(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                            titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, centro);

        QTemporaryDir pdfs;
        widgets::report::PdfReportPresenter apresentador(pdfs.path());
        QTest::mouseClick(w->BtnVisualizar, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(apresentador.names(), QStringList{QStringLiteral("Relatorio")});
        mantem(apresentador.files().value(0), QStringLiteral("erros-pelo-campo"));
        const QStringList linhas = pdftext::lines(pdftext::pages(apresentador.files().value(0)).value(0));
        QCOMPARE(linhas.mid(0, 3),
                 (QStringList{QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"),
                              QStringLiteral("Endereço: Praça Coronel Firmino Belém, 100 - CNPJ: 07.123.456/0001-98"),
                              QStringLiteral("Exercício: 2013")}));
        QStringList grupos, campos;
        for (const QString &l : linhas) {
            // Keeps what follows " ID: ", a mark of five characters: "Tipo: 101 - GESTORES ID: CPF
            // DO GESTOR" gives "CPF DO GESTOR".
            if (l.startsWith(QStringLiteral("Tipo: ")))
                grupos << l.mid(l.indexOf(QStringLiteral(" ID: ")) + 5);
            // The second word of a row is the field's position: "Campo: 7 Valor do Campo: ..."
            // gives "7".
            if (l.startsWith(QStringLiteral("Campo: ")))
                campos << l.section(u' ', 1, 1);
        }
        // Five rows but four bands: the two rows of field 3 belong to the same document and title
        // and stay adjacent after sorting. In the log's own order the bands would begin with CPF
        // DO GESTOR, as the test erros shows.
        QCOMPARE(campos, (QStringList{"7", "5", "3", "3", "0"}));
        QCOMPARE(grupos, (QStringList{QStringLiteral("CONTA BANCÁRIA"), QStringLiteral("NOME DO GESTOR"),
                                      QStringLiteral("CPF DO GESTOR"), QStringLiteral("ARQUIVO OBRIGATÓRIO")}));
    }
};

// Supplies main() with the application object that the windows need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
