// The zip step of a run: which files the archive takes, the replacement
// question, and the removal of the generated files only once the archive
// holds them whole.

#include "geracao_teste.h"

#include "pastasemescrita.h"
#include "ziparchive.h"

#include <QtTest>

using namespace geracao;

namespace {

void escreve(const QString &caminho, const QByteArray &dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QStringList nomes(const QList<archive::ZipEntry> &entradas)
{
    QStringList lista;
    for (const archive::ZipEntry &e : entradas)
        lista << e.name;
    return lista;
}

const QString kNaoZipou = QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");

} // namespace

class TstZipGeracao : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeracaoTeste> base;

    Gerador &g() { return base->gerador(); }
    QString pastaMes() const { return QDir::cleanPath(caminhoNativo(base->estado.DiretorioSaida)); }

    // A document "written" by this run: its file in the month folder and its
    // cover-letter row, which lists it for removal after zipping.
    void documentoGerado(const QString &nome, const QByteArray &dados)
    {
        escreve(QDir(pastaMes()).filePath(nome), dados);
        base->estado.CodigoDocumento = QStringLiteral("101");
        base->estado.DescricaoDocumento = QStringLiteral("GESTORES");
        base->estado.NomeArquivo = nome;
        g().ESCREVE_OFICIO(1, QString(), 0);
    }

private slots:
    void init()
    {
        base = std::make_unique<GeracaoTeste>(Banco::nenhum());
        base->configura(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));
        g().escolhas.CkZipar = true;
        base->estado.NomeZip = Gerador::montaNomeZip(QStringLiteral("63"), QStringLiteral("201303"), QStringLiteral("P"),
                                                     QStringLiteral("1"));
    }

    void cleanup()
    {
        base.reset();
    }

    void arquivosDasMascaras()
    {
        const QString mes = pastaMes();
        escreve(mes + "/GE201303.BAS", "ge");
        escreve(mes + "/cb201303.bas", "cb");
        escreve(mes + "/LEIA.DOC", "doc");
        escreve(mes + "/notas.txt", "txt");
        escreve(mes + "/folha/AP201303.Cpf", "cpf");
        escreve(mes + "/063201303P000001.ZIP.old", "x");
        // Links out of the month folder are not followed.
        const QString fora = base->programa() + "/fora";
        escreve(fora + "/SEGREDO.BAS", "secret");
        QVERIFY(QFile::link(fora + "/SEGREDO.BAS", mes + "/LINK.BAS"));
        QVERIFY(QFile::link(fora, mes + "/pasta_fora"));

        QStringList membros;
        for (const ArquivoZip &a : Gerador::arquivosParaZipar(mes))
            membros << a.nome;
        QCOMPARE(membros, (QStringList{"LEIA.DOC", "GE201303.BAS", "cb201303.bas", "folha/AP201303.Cpf"}));

        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        const QString arquivo = mes + "/063201303P000001.zip";
        QCOMPARE(g().localizaArquivoZip(), arquivo);
        QCOMPARE(nomes(archive::readZip(arquivo)), membros);
        QCOMPARE(base->painel.titulo, base->caminhoSaida() + "03");
    }

    void apagaSoDepoisDoZipCompleto()
    {
        widgets::RecordingMessageService caixas;
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\",\"063\"\r\n");
        documentoGerado(QStringLiteral("XC201303.BAS"), "\"107\",\"063\"\r\n");
        // A file of another entity in the month folder is packed but stays.
        escreve(pastaMes() + "/GE201303_OUTRA.BAS", "outra");
        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        g().finalizaZip();
        QCOMPARE(caixas.count(), 0);
        QVERIFY(!QFile::exists(pastaMes() + "/GE201303.BAS"));
        QVERIFY(!QFile::exists(pastaMes() + "/XC201303.BAS"));
        QVERIFY(QFile::exists(pastaMes() + "/GE201303_OUTRA.BAS"));
        QCOMPARE(nomes(archive::readZip(g().localizaArquivoZip())),
                 (QStringList{"GE201303.BAS", "GE201303_OUTRA.BAS", "XC201303.BAS"}));
    }

    void arquivoAlteradoDepoisDoZipFica()
    {
        widgets::RecordingMessageService caixas;
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\"\r\n");
        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        // The file changes after the archive was written: the archive no
        // longer holds it as it is, so it must stay.
        escreve(pastaMes() + "/GE201303.BAS", "\"101\",\"063\"\r\n");
        g().finalizaZip();
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::Warning);
    }

#ifdef Q_OS_LINUX
    // The archive is whole but the month folder no longer lets the files go:
    // the user is told which stayed and why (the first ten, then how many
    // more), and they stay whole.
    void arquivoQueNaoPodeSerApagadoDepoisDoZip_data()
    {
        QTest::addColumn<int>("arquivos");
        QTest::newRow("two files") << 2;
        QTest::newRow("twelve files") << 12;
    }

    void arquivoQueNaoPodeSerApagadoDepoisDoZip()
    {
        QFETCH(int, arquivos);
        widgets::RecordingMessageService caixas;
        QStringList nomes;
        for (int i = 0; i < arquivos; ++i) {
            nomes << QStringLiteral("X") + QChar(u'A' + i) + QStringLiteral("201303.BAS");
            documentoGerado(nomes.last(), "\"107\",\"063\"\r\n");
        }
        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        QString motivo;
        {
            const PastaSemEscrita fechada(pastaMes());
            QVERIFY(fechada.ok());
            g().finalizaZip();
            QFile arquivo(QDir(pastaMes()).filePath(nomes.first()));
            QVERIFY(!arquivo.remove());
            motivo = arquivo.errorString();
        }
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::Warning);
        QStringList linhas;
        for (const QString &nome : nomes.mid(0, 10))
            linhas << nome + QStringLiteral(": ") + motivo;
        if (arquivos > 10)
            linhas << QStringLiteral("e mais %1 arquivo(s).").arg(arquivos - 10);
        QCOMPARE(caixas.texts().constLast(),
                 QStringLiteral("O arquivo zip %1 foi gerado, mas estes arquivos gerados não puderam ser apagados "
                                "da pasta %2 e devem ser apagados manualmente:\r\r%3")
                     .arg(QDir::toNativeSeparators(g().localizaArquivoZip()),
                          QDir::toNativeSeparators(caminhoNativo(base->estado.DiretorioSaida)), linhas.join(u'\r')));
        for (const QString &nome : std::as_const(nomes))
            QVERIFY(QFile::exists(QDir(pastaMes()).filePath(nome)));
    }
#endif

    void semArquivoZipAvisa()
    {
        widgets::RecordingMessageService caixas;
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\"\r\n");
        // A run with errors never zips: the final step finds no archive.
        g().finalizaZip();
        QCOMPARE(caixas.texts(), QStringList{kNaoZipou});
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::None);
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
    }

    void arquivoExistenteEmOutraCaixa_data()
    {
        QTest::addColumn<bool>("substitui");
        QTest::newRow("Yes replaces it") << true;
        QTest::newRow("No keeps it") << false;
    }

    void arquivoExistenteEmOutraCaixa()
    {
        QFETCH(bool, substitui);
        widgets::RecordingMessageService caixas;
        const QString antigo = pastaMes() + "/063201303P000001.ZIP";
        escreve(antigo, "not a zip of this run");
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\"\r\n");
        caixas.answerNext(substitui ? widgets::MessageButton::Yes : widgets::MessageButton::No);
        QCOMPARE(g().ZIPAR_ARQUIVOS(base->estado.NomeZip), substitui);
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.at(0).text,
                 QStringLiteral("Substituir Arquivo Existente: ")
                     + caminhoNativo(base->estado.DiretorioSaida + QStringLiteral("063201303P000001.zip?")));
        QCOMPARE(caixas.at(0).buttons, widgets::Buttons::YesNo);
        g().finalizaZip();
        QCOMPARE(caixas.count(), 1);   // the archive exists either way: no "could not zip" box
        if (substitui) {
            QVERIFY(!QFile::exists(antigo));
            QCOMPARE(nomes(archive::readZip(pastaMes() + "/063201303P000001.zip")), QStringList{"GE201303.BAS"});
            QVERIFY(!QFile::exists(pastaMes() + "/GE201303.BAS"));
        } else {
            // The older archive is kept as it is, and so are the new files.
            QFile f(antigo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("not a zip of this run"));
            QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
        }
    }

    // "Sim" to the replacement, and the older archive cannot go (a folder
    // has taken its name meanwhile): the zip step stops naming the archive
    // and giving the system's reason; the name and the new files stay.
    void arquivoQueNaoPodeSerSubstituido()
    {
        widgets::RecordingMessageService caixas;
        const QString antigo = pastaMes() + "/063201303P000001.zip";
        escreve(antigo, "not a zip of this run");
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\"\r\n");
        caixas.setResponder([&antigo](const widgets::MessageRequest &) {
            QFile::remove(antigo);
            QDir().mkpath(antigo + "/x");
            return widgets::MessageButton::Yes;
        });
        try {
            g().ZIPAR_ARQUIVOS(base->estado.NomeZip);
            QFAIL("an archive was made where one cannot be replaced");
        } catch (const ErroGeracao &e) {
            QFile pasta(antigo);
            QVERIFY(!pasta.remove());
            QCOMPARE(e.message(), QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                                      .arg(caminhoNativo(base->estado.DiretorioSaida + "063201303P000001.zip"),
                                           pasta.errorString()));
        }
        QCOMPARE(caixas.count(), 1);
        QVERIFY(QFileInfo(antigo + "/x").isDir());
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
    }

    void arquivoSemExtensaoEApagado()
    {
        escreve(pastaMes() + "/063201303P000001", "same name without extension");
        escreve(pastaMes() + "/GE201303.BAS", "ge");
        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        QVERIFY(!QFile::exists(pastaMes() + "/063201303P000001"));
    }

    void nomeQueSaiDaPastaERecusado_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("parent folder") << "../063201303P000001";
        QTest::newRow("separator") << "sub\\x";
        QTest::newRow("empty") << "";
    }

    void nomeQueSaiDaPastaERecusado()
    {
        QFETCH(QString, nome);
        QVERIFY_THROWS_EXCEPTION(ErroGeracao, g().ZIPAR_ARQUIVOS(nome));
        QVERIFY(QDir(base->caminhoSaida()).entryList(QDir::Files).isEmpty());
    }

    void extensaoDoZip_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("fixado");
        QTest::newRow("no extension") << "C:\\SIM\\03\\063201303P000001" << "C:\\SIM\\03\\063201303P000001.zip";
        QTest::newRow("upper case") << "C:\\SIM\\03\\X.ZIP" << "C:\\SIM\\03\\X.ZIP";
        QTest::newRow("mixed case") << "C:\\SIM\\03\\X.Zip" << "C:\\SIM\\03\\X.Zip";
        QTest::newRow("other extension") << "C:\\SIM\\03\\X.BAS" << "C:\\SIM\\03\\X.BAS.zip";
    }

    void extensaoDoZip()
    {
        QFETCH(QString, caminho);
        QVERIFY(g().DEFINE_ARQUIVO_ZIP(caminho, false));
        QTEST(g().arquivoZip(), "fixado");
    }
#ifdef Q_OS_UNIX
    // A file of the masks whose name would leave the folder where the
    // archive is extracted on Windows is refused with its name: no archive
    // (an older one of the name stays as it is, no question asked), the
    // "could not zip" message with the reason, and the files stay.
    void nomeQueSairiaDaPastaNaoEntraNoZip_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("zipAntigo");
        QTest::newRow("backslashes and parents") << "X\\..\\..\\..\\Windows\\evil.BAS" << false;
        QTest::newRow("backslashes, an older archive") << "X\\..\\..\\..\\Windows\\evil.BAS" << true;
        QTest::newRow("in a sub-folder") << "folha/X\\..\\..\\evil.CPF" << false;
        QTest::newRow("control character") << "GE\x07" "201303.BAS" << false;
    }

    void nomeQueSairiaDaPastaNaoEntraNoZip()
    {
        QFETCH(QString, nome);
        QFETCH(bool, zipAntigo);
        widgets::RecordingMessageService caixas;
        const QString antigo = pastaMes() + "/063201303P000001.zip";
        if (zipAntigo)
            escreve(antigo, "older archive");
        documentoGerado(QStringLiteral("GE201303.BAS"), "\"101\"\r\n");
        const QString ruim = QDir(pastaMes()).filePath(nome);
        escreve(ruim, "evil");
        QVERIFY(!g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        QCOMPARE(caixas.count(), 0);
        QVERIFY2(g().motivoFalhaZip().contains(nome), qPrintable(g().motivoFalhaZip()));
        g().finalizaZip();
        QCOMPARE(caixas.texts(), QStringList{kNaoZipou + QStringLiteral("\r\r") + g().motivoFalhaZip()});
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
        QVERIFY(QFile::exists(ruim));
        if (zipAntigo) {
            QFile f(antigo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("older archive"));
        } else {
            QVERIFY(g().localizaArquivoZip().isEmpty());
        }
    }
#endif

    // A month folder without a file of the masks gives an empty archive,
    // in its place under its name.
    void zipVazio()
    {
        widgets::RecordingMessageService caixas;
        escreve(pastaMes() + "/notas.txt", "txt");
        QVERIFY(g().ZIPAR_ARQUIVOS(base->estado.NomeZip));
        const QString arquivo = pastaMes() + "/063201303P000001.zip";
        QCOMPARE(g().localizaArquivoZip(), arquivo);
        QCOMPARE(archive::readZip(arquivo).size(), 0);
        QCOMPARE(QDir(pastaMes()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"063201303P000001.zip", "notas.txt"}));
        g().finalizaZip();
        QCOMPARE(caixas.count(), 0);
    }
};

QTEST_MAIN(TstZipGeracao)
#include "tst_zip_geracao.moc"
