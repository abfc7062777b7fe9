// The court's code tables as files: the lines of the fixed-column text
// file, the import that refills a table, the export, and the data packets
// read and written (a missing one made empty).

#include "dataset.h"
#include "instalacao_teste.h"
#include "limitearquivo.h"
#include "tabelastce.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cadastros;

Q_DECLARE_METATYPE(CodigoTCE)

namespace {

QString dado(const QString &nome)
{
    return arquivoDados(QStringLiteral("registers/tabelas_tce/") + nome);
}

QByteArray bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of a data packet in the order the file keeps them.
QList<CodigoTCE> linhasDoPacote(const QString &arquivo)
{
    ds::Dataset d;
    d.loadFromFile(arquivo);
    QList<CodigoTCE> linhas;
    for (int r = 0; r < d.recordCount(); ++r)
        linhas << CodigoTCE{d.value(r, d.fieldIndex(QStringLiteral("CODIGO"))).toString(),
                            d.value(r, d.fieldIndex(QStringLiteral("DESCRICAO"))).toString()};
    return linhas;
}

// The message of the error that opening a table file raises; empty when
// the file opens.
QString erroAoAbrir(const QString &arquivo)
{
    ds::Dataset tabela;
    try {
        abreTabelaCodigos(tabela, arquivo);
    } catch (const ErroArquivo &e) {
        return e.message();
    }
    return {};
}

const QString kDescricaoInss = QStringLiteral("INSS - Contribuição à Previdência Social");

} // namespace

class TstTabelasTce : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString caminho(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

private slots:
    void nomesDosArquivos()
    {
        QCOMPARE(nomeArquivoTabela(kListaExtraOrc), QStringLiteral("VARUR_EXTRA_ORC.XML"));
        QCOMPARE(nomeArquivoTabela(kListaFonteRecurso), QStringLiteral("VARUR_FONTE_RECURSO.XML"));
        QCOMPARE(nomeArquivoTabela(QStringLiteral("OUTRA")), QString());
        QCOMPARE(arquivoTextoDe(QStringLiteral("/dados/ARQ2013/VARUR_FONTE_RECURSO.XML")),
                 QStringLiteral("/dados/ARQ2013/VARUR_FONTE_RECURSO.TXT"));
    }

    void leLinha_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("lida");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");

        const QString codigo20 = QStringLiteral("218810101           ");
        QTest::newRow("code and description") << codigo20 + QStringLiteral("INSS retido") << true << "218810101"
                                              << "INSS retido";
        QTest::newRow("short: code only") << "218810102" << true << "218810102" << "";
        QTest::newRow("exactly the code column") << codigo20 << true << "218810101" << "";
        QTest::newRow("empty") << "" << false << "" << "";
        QTest::newRow("blanks") << "      " << false << "" << "";
        // A tab is no blank: the line is a code made of a tab.
        QTest::newRow("tab only") << "\t" << true << "\t" << "";
        QTest::newRow("over-long: past column 270 ignored")
            << codigo20 + QString(249, QLatin1Char('D')) + QStringLiteral("EFGH") << true << "218810101"
            << QString(249, QLatin1Char('D')) + QStringLiteral("E");
        QTest::newRow("blanks around and inside")
            << QStringLiteral("  2188 101          Conta   com espaços   ") << true << "2188 101"
            << "Conta   com espaços";
        QTest::newRow("no code, a description") << QString(20, QLatin1Char(' ')) + QStringLiteral("Sem código")
                                                << true << "" << "Sem código";
        QTest::newRow("code over 20 characters runs into the description")
            << QStringLiteral("1234567890123456789012 Nome") << true << "12345678901234567890" << "12 Nome";
    }

    void leLinha()
    {
        QFETCH(QString, linha);
        QFETCH(bool, lida);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        CodigoTCE c;
        QCOMPARE(leLinhaCodigo(linha, &c), lida);
        if (lida) {
            QCOMPARE(c.codigo, codigo);
            QCOMPARE(c.descricao, descricao);
        }
    }

    void linhaDeUmCodigo()
    {
        const QString linha = linhaCodigo({QStringLiteral("218810101"), QStringLiteral("INSS")});
        QCOMPARE(linha.size(), 270);
        QCOMPARE(linha.left(24), QStringLiteral("218810101           INSS"));
        QVERIFY(linha.mid(24).trimmed().isEmpty());
        // Longer than the columns: cut to them.
        const QString cortada = linhaCodigo({QString(25, QLatin1Char('1')), QString(300, QLatin1Char('x'))});
        QCOMPARE(cortada, QString(20, QLatin1Char('1')) + QString(250, QLatin1Char('x')));
    }

    // The fixture: CR LF lines in Windows-1252, a blank line, a line of
    // blanks, a tab-only line, a short line, a code listed twice, an
    // over-long line and a last line without a line end.
    void importaSubstituiATabela()
    {
        const QString xml = caminho(QStringLiteral("VARUR_EXTRA_ORC.XML"));
        QVERIFY(QFile::copy(dado(QStringLiteral("extra_utf8.xml")), xml));
        QList<QPair<int, int>> avisos;
        const int importados = importaArquivoTexto(dado(QStringLiteral("importacao.txt")), xml,
                                                   [&avisos](int lidas, int total) { avisos << qMakePair(lidas, total); });
        const QList<CodigoTCE> esperado{
            {QStringLiteral("218810101"), QStringLiteral("INSS - Contribuição à Previdência")},
            {QStringLiteral("218810102"), QString()},
            {QStringLiteral("218810101"), QStringLiteral("INSS repetido")},
            {QStringLiteral("218810199"), QString(250, QLatin1Char('X'))},
            {QStringLiteral("2188 10104"), QStringLiteral("Código com espaço interno")},
        };
        QCOMPARE(importados, 5);
        QCOMPARE(linhasDoPacote(xml), esperado);
        QCOMPARE(avisos.size(), 7);
        QCOMPARE(avisos.first(), qMakePair(1, 7));
        QCOMPARE(avisos.last(), qMakePair(7, 7));
        QFile::remove(xml);
    }

    // A text file that cannot be read leaves the table as it was.
    void importaComFalhaNaoMexeNaTabela()
    {
        const QString xml = caminho(QStringLiteral("VARUR_FONTE_RECURSO.XML"));
        QVERIFY(QFile::copy(dado(QStringLiteral("fonte.xml")), xml));
        const QByteArray antes = bytes(xml);
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, importaArquivoTexto(m_dir.path(), xml));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, importaArquivoTexto(caminho(QStringLiteral("nenhum.txt")), xml));
        QCOMPARE(bytes(xml), antes);
        QFile::remove(xml);
    }

    // A line that is no entry of the table stops the import with its
    // number, in Portuguese; the table keeps its content.
    void importaRecusaLinhaComSeuNumero_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("mensagem");
        const QByteArray boa = "218810101           INSS retido\r\n";
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + boa
                                    << "Linha 1 do arquivo: o arquivo começa com a marca de texto UTF-8 (BOM)";
        QTest::newRow("tab-separated") << boa + "218810102\tISS retido\r\n"
                                       << "Linha 2 do arquivo: tem um caractere de tabulação";
        QTest::newRow("blank code") << boa + boa + QByteArray(20, ' ') + "Sem código\r\n"
                                    << "Linha 3 do arquivo: o código (colunas 1 a 20) está em branco";
        QTest::newRow("control character") << boa + "218810103\x01          Outro\r\n"
                                           << "Linha 2 do arquivo: tem um caractere de controle (código 1)";
    }

    void importaRecusaLinhaComSeuNumero()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, mensagem);
        const QString xml = caminho(QStringLiteral("RECUSA.XML"));
        const QString txt = caminho(QStringLiteral("RECUSA.TXT"));
        QVERIFY(QFile::copy(dado(QStringLiteral("fonte.xml")), xml));
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        const QByteArray antes = bytes(xml);
        try {
            importaArquivoTexto(txt, xml);
            QFAIL("imported");
        } catch (const ErroArquivo &e) {
            QVERIFY2(e.message().startsWith(mensagem), qPrintable(e.message()));
        }
        QCOMPARE(bytes(xml), antes);
        QFile::remove(xml);
        QFile::remove(txt);
    }

    // An empty table file (a save that never reached the disk) is named in
    // Portuguese, with what to do.
    void tabelaVaziaExplicada()
    {
        const QString xml = caminho(QStringLiteral("VAZIA.XML"));
        QFile f(xml);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString erro = erroAoAbrir(xml);
        QVERIFY2(erro.startsWith(QStringLiteral("O arquivo da tabela de códigos %1 está vazio").arg(xml)),
                 qPrintable(erro));
        QFile::remove(xml);
    }

    // A damaged table file is named with its fault in Portuguese: a packet
    // cut short, a code longer than its field.
    void tabelaDanificadaExplicada_data()
    {
        QTest::addColumn<QString>("troca");       // replaced in the sample packet...
        QTest::addColumn<QString>("por");         // ...by this
        QTest::addColumn<QString>("motivo");
        const QString kDanificado =
            QStringLiteral("o conteúdo do arquivo está danificado ou incompleto (não é um pacote de dados legível)");
        QTest::newRow("cut short") << "  </ROWDATA>\n</DATAPACKET>\n" << ""
                                   << kDanificado;
        QTest::newRow("a code longer than its field")
            << "CODIGO=\"218810102\"" << "CODIGO=\"2188101020000000000000000\""
            << "o registro 2 tem no campo CODIGO um texto de 25 caracteres, maior que a largura do campo (20)";
        QTest::newRow("a field of an unknown type")
            << "fieldtype=\"fixed\" WIDTH=\"250\"" << "fieldtype=\"strange\""
            << kDanificado;
    }

    void tabelaDanificadaExplicada()
    {
        QFETCH(QString, troca);
        QFETCH(QString, por);
        QFETCH(QString, motivo);
        QString pacote = QString::fromUtf8(bytes(dado(QStringLiteral("extra_utf8.xml"))));
        QVERIFY(pacote.contains(troca));
        pacote.replace(troca, por);
        const QString xml = caminho(QStringLiteral("DANIFICADA.XML"));
        QFile f(xml);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(pacote.toUtf8());
        f.close();
        QCOMPARE(erroAoAbrir(xml), QStringLiteral("Não foi possível abrir a tabela de códigos %1.\rMotivo: %2.").arg(xml, motivo));
        QFile::remove(xml);
    }

    // Export, then import: the same codes and descriptions, accents included.
    void exportaEImportaDeVolta()
    {
        const QList<CodigoTCE> codigos{
            {QStringLiteral("100000101"), QStringLiteral("Depósitos e Cauções - Executivo")},
            {QStringLiteral("218810101"), kDescricaoInss},
            {QString(20, QLatin1Char('9')), QString(250, QChar(0x00C7))},   // Ç
            {QStringLiteral("218810101"), QStringLiteral("Repetido")},
        };
        const QString txt = caminho(QStringLiteral("VARUR_EXTRA_ORC.TXT"));
        const QString xml = caminho(QStringLiteral("VARUR_EXTRA_ORC.XML"));
        gravaArquivoTexto(txt, linhasExportacao(codigos, {}));
        const QByteArray escrito = bytes(txt);
        QCOMPARE(escrito.count("\r\n"), 4);
        QCOMPARE(escrito.size(), 4 * 272);
        QVERIFY(escrito.contains("Dep\xF3sitos e Cau\xE7\xF5" "es"));   // Windows-1252

        ds::Dataset vazia;
        abreTabelaCodigos(vazia, xml);
        QCOMPARE(importaArquivoTexto(txt, xml), 4);
        QCOMPARE(linhasDoPacote(xml), codigos);
        QFile::remove(txt);
        QFile::remove(xml);
    }

    // The extra-budget export adds the product's codes the list lacks (an
    // exact match of the code), each once.
    void exportacaoComCodigosDoProduto()
    {
        const QList<CodigoTCE> listados{{QStringLiteral("218810101"), QStringLiteral("INSS")}};
        const QList<CodigoTCE> doProduto{{QStringLiteral("218810101"), QStringLiteral("INSS do produto")},
                                         {QStringLiteral("218810101 "), QStringLiteral("Com um espaço")},
                                         {QStringLiteral("218819001"), QStringLiteral("Consignações")}};
        const QStringList linhas = linhasExportacao(listados, doProduto);
        QCOMPARE(linhas.size(), 3);
        QVERIFY(linhas.at(0).startsWith(QStringLiteral("218810101           INSS ")));
        QVERIFY(linhas.at(1).startsWith(QStringLiteral("218810101           Com um espaço ")));
        QVERIFY(linhas.at(2).startsWith(QStringLiteral("218819001           Consignações ")));
    }

    void textoForaDoWindows1252NaoGrava()
    {
        const QString txt = caminho(QStringLiteral("fora.txt"));
        gravaArquivoTexto(txt, {QStringLiteral("antes")});
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, gravaArquivoTexto(txt, {QStringLiteral("Código ✓")}));
        QCOMPARE(bytes(txt), QByteArray("antes\r\n"));
    }

    // A missing data file is created empty and saved at once: fixed-width
    // fields for the code dialog, plain text for the resource-source window.
    void tabelaAusenteNasceVazia_data()
    {
        QTest::addColumn<bool>("larguraFixa");
        QTest::addColumn<QByteArray>("tipo");
        QTest::newRow("fixed width") << true << QByteArray("fieldtype=\"fixed\" WIDTH=\"20\"");
        QTest::newRow("plain text") << false << QByteArray("fieldtype=\"string\" WIDTH=\"20\"");
    }

    void tabelaAusenteNasceVazia()
    {
        QFETCH(bool, larguraFixa);
        QFETCH(QByteArray, tipo);
        const QString xml = caminho(QStringLiteral("VARUR_FONTE_RECURSO.XML"));
        QFile::remove(xml);
        ds::Dataset tabela;
        abreTabelaCodigos(tabela, xml, larguraFixa);
        QVERIFY(tabela.isActive());
        QCOMPARE(tabela.recordCount(), 0);
        QVERIFY(QFile::exists(xml));
        const QByteArray conteudo = bytes(xml);
        QVERIFY(conteudo.contains("<DATAPACKET"));
        QVERIFY2(conteudo.contains(tipo), conteudo.constData());
        QVERIFY(conteudo.contains("attrname=\"DESCRICAO\""));
        ds::Dataset relida;
        abreTabelaCodigos(relida, xml);
        QCOMPARE(relida.fieldCount(), 2);
        QFile::remove(xml);
    }

    // Packets of the data folder with accented descriptions written as
    // character references (no declared encoding) or as UTF-8.
    void pacotesComAcentos_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("character references") << "extra_referencias.xml";
        QTest::newRow("UTF-8") << "extra_utf8.xml";
    }

    void pacotesComAcentos()
    {
        QFETCH(QString, arquivo);
        ds::Dataset tabela;
        abreTabelaCodigos(tabela, dado(arquivo));
        QCOMPARE(tabela.recordCount(), 4);
        QVERIFY(tabela.locate(QStringLiteral("CODIGO"), QStringLiteral("218810101")));
        QCOMPARE(tabela.field(QStringLiteral("DESCRICAO")).asString(), kDescricaoInss);
        QVERIFY(tabela.locate(QStringLiteral("CODIGO"), QStringLiteral("218810199")));
        QCOMPARE(tabela.field(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Pensão Alimentícia"));
        // Saved again and read back, the accents stay.
        const QString copia = caminho(QStringLiteral("copia.xml"));
        gravaTabelaCodigos(tabela, copia);
        QVERIFY(linhasDoPacote(copia).contains(CodigoTCE{QStringLiteral("218810101"), kDescricaoInss}));
        QFile::remove(copia);
    }

    void pacoteQueNaoETabela()
    {
        ds::Dataset tabela;
        const QString amostra = arquivoDados(QStringLiteral("platform/dataset/datapacket_sample.xml"));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, abreTabelaCodigos(tabela, amostra));
        QVERIFY(!tabela.isActive());
    }

    // A table that cannot be written raises, naming the file; the file in
    // place is not touched.
    void gravacaoQueFalha()
    {
        ds::Dataset tabela;
        abreTabelaCodigos(tabela, dado(QStringLiteral("extra_utf8.xml")));
        const QDir pasta(caminho(QStringLiteral("falha")));
        QVERIFY(QDir().mkpath(pasta.path()));
        const QString semPasta = pasta.filePath(QStringLiteral("nao_existe/VARUR_EXTRA_ORC.XML"));
        try {
            gravaTabelaCodigos(tabela, semPasta);
            QFAIL("no error");
        } catch (const ErroArquivo &e) {
            QVERIFY2(e.message().contains(semPasta), qPrintable(e.message()));
        }
        // A folder in the file's place: the write cannot replace it.
        const QString ocupado = pasta.filePath(QStringLiteral("OCUPADO.XML"));
        QVERIFY(QDir().mkpath(ocupado));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, gravaTabelaCodigos(tabela, ocupado));
        QVERIFY(QFileInfo(ocupado).isDir());
        QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden), QStringList());   // no temporary file left
    }

#ifdef Q_OS_UNIX
    // A disk that fills up during the save: the table and the text file in
    // place keep their content, and the failure is raised.
    void discoCheioNaoEstragaATabela()
    {
        const QString xml = caminho(QStringLiteral("CHEIO.XML"));
        const QString txt = caminho(QStringLiteral("CHEIO.TXT"));
        QVERIFY(QFile::copy(dado(QStringLiteral("extra_utf8.xml")), xml));
        QVERIFY(QFile::copy(dado(QStringLiteral("importacao.txt")), txt));
        const QByteArray tabelaAntes = bytes(xml);
        const QByteArray textoAntes = bytes(txt);
        ds::Dataset tabela;
        abreTabelaCodigos(tabela, xml);
        tabela.append();
        tabela.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("300000101"));
        tabela.field(QStringLiteral("DESCRICAO")).setAsString(QString(250, QLatin1Char('D')));
        tabela.post();
        {
            FileSizeLimit limite(512);
            QVERIFY(limite.ok());
            QVERIFY_THROWS_EXCEPTION(ErroArquivo, gravaTabelaCodigos(tabela, xml));
            QVERIFY_THROWS_EXCEPTION(ErroArquivo, gravaArquivoTexto(txt, QStringList(4, QString(270, QLatin1Char('x')))));
            QVERIFY_THROWS_EXCEPTION(ErroArquivo, importaArquivoTexto(txt, xml));
        }
        QCOMPARE(bytes(xml), tabelaAntes);
        QCOMPARE(bytes(txt), textoAntes);
        QFile::remove(xml);
        QFile::remove(txt);
    }
#endif
};

QTEST_GUILESS_MAIN(TstTabelasTce)
#include "tst_tabelastce.moc"
