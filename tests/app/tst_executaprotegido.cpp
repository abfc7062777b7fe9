#include "erros.h"
#include "bandreport.h"
#include "basedados.h"
#include "field.h"
#include "firebird.h"
#include "inifile.h"
#include "plainfile.h"
#include "recordingmessageservice.h"
#include "safewrite.h"
#include "trataerros.h"
#include "ziparchive.h"

#include <QWidget>
#include <QtTest>

#include <ibase.h>

#include <functional>
#include <stdexcept>

using widgets::MessageIcon;
using widgets::RecordingMessageService;

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const QString kTitulo = QStringLiteral("VAR-UR [2012]");
// The boxes of TrataErro, as the user reads them.
const QString kChavePrimaria = QString::fromUtf8(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
const QString kObrigatorio =
    QString::fromUtf8("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");

const QString kViolacao = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"PK_VARUR_FOLHA\" on table \"VARUR_FOLHA\"");
const QString kSemValor = QStringLiteral("Field 'NOME' must have a value");

// "caption|icon|text" of each box shown.
QStringList caixas(const RecordingMessageService &servico)
{
    QStringList vistas;
    for (const widgets::RecordedMessage &m : servico.messages())
        vistas << m.caption + u'|' + (m.icon == MessageIcon::Error ? QStringLiteral("erro") : QStringLiteral("outro"))
                      + u'|' + m.text;
    return vistas;
}

QString caixaAplicacao(const QString &texto)
{
    return kTitulo + QStringLiteral("|erro|") + texto;
}

QString caixaErro(const QString &texto)
{
    return QStringLiteral("Erro|erro|") + texto;
}

} // namespace

class TstExecutaProtegido : public QObject
{
    Q_OBJECT

private slots:
    // What each kind of failure shows, with the database errors shown as
    // they are and through TrataErro.
    void caixas_data()
    {
        QTest::addColumn<std::function<void()>>("acao");
        QTest::addColumn<QStringList>("literais");
        QTest::addColumn<QStringList>("traduzidos");

        QTest::newRow("nothing fails") << std::function<void()>([] {}) << QStringList() << QStringList();
        QTest::newRow("a statement the database refuses")
            << std::function<void()>([] { throw fb::Error(kViolacao, -803); })
            << QStringList{caixaAplicacao(kViolacao)}
            << QStringList{caixaErro(kChavePrimaria + kViolacao.toUpper())};
        QTest::newRow("a record the dataset refuses")
            << std::function<void()>([] { throw ds::Error(kSemValor); }) << QStringList{caixaAplicacao(kSemValor)}
            << QStringList{caixaErro(kObrigatorio)};
        const QString arquivo = QString::fromUtf8("O arquivo \"TCMCEPARAM.ini\" não pode ser lido.");
        QTest::newRow("the module's own error")
            << std::function<void()>([arquivo] { throw ErroArquivo(arquivo); }) << QStringList{caixaAplicacao(arquivo)}
            << QStringList{caixaAplicacao(arquivo)};
        // A settings file: which, whether read or written, and the system's reason, in Portuguese.
        const QString gravar = QString::fromUtf8("Não foi possível gravar o arquivo de configuração /tmp/TCMCEPARAM.ini."
                                                 "\rMotivo: No space left on device.");
        QTest::newRow("a settings file not written")
            << std::function<void()>([] {
                   throw profile::ProfileError(QStringLiteral("Unable to write to /tmp/TCMCEPARAM.ini"),
                                               QStringLiteral("/tmp/TCMCEPARAM.ini"),
                                               QStringLiteral("No space left on device"));
               })
            << QStringList{caixaAplicacao(gravar)} << QStringList{caixaAplicacao(gravar)};
        // What the settings layer found itself, never in its own English.
        const QString travado = QString::fromUtf8(
            "Não foi possível gravar o arquivo de configuração /tmp/TCMCEPARAM.ini.\rMotivo: outro programa está "
            "gravando o arquivo e não o liberou a tempo (trava /tmp/TCMCEPARAM.ini.lock).");
        QTest::newRow("a settings file another program keeps locked")
            << std::function<void()>([] {
                   throw profile::ProfileError(
                       QStringLiteral("Unable to write to /tmp/TCMCEPARAM.ini"), QStringLiteral("/tmp/TCMCEPARAM.ini"),
                       QStringLiteral("another program has been writing the file for 20 seconds (/tmp/TCMCEPARAM.ini.lock)"),
                       profile::ProfileError::Write, profile::ProfileError::LockHeld,
                       QStringLiteral("/tmp/TCMCEPARAM.ini.lock"));
               })
            << QStringList{caixaAplicacao(travado)} << QStringList{caixaAplicacao(travado)};
        const QString caractere = QString::fromUtf8(
            "Não foi possível gravar o arquivo de configuração /tmp/TCMCEPARAM.ini.\rMotivo: o texto \"C:\\Łódź\\\" "
            "contém caracteres que o código de página Windows-1252 não representa.");
        QTest::newRow("a setting Windows-1252 cannot hold")
            << std::function<void()>([] {
                   throw profile::ProfileError(QStringLiteral("Unable to write to /tmp/TCMCEPARAM.ini"),
                                               QStringLiteral("/tmp/TCMCEPARAM.ini"),
                                               QStringLiteral("the value \"C:\\Łódź\\\" holds a character that "
                                                              "Windows-1252 cannot store"),
                                               profile::ProfileError::Write, profile::ProfileError::Unencodable,
                                               QStringLiteral("C:\\Łódź\\"));
               })
            << QStringList{caixaAplicacao(caractere)} << QStringList{caixaAplicacao(caractere)};
        // A file of the month folder: the system's reason as it stands, or
        // what the file layer found, in Portuguese.
        const QString documento = QString::fromUtf8("Não foi possível gravar o arquivo /tmp/03/GE201303.BAS."
                                                    "\rMotivo: No space left on device.");
        QTest::newRow("a document on a full disk")
            << std::function<void()>([] {
                   throw files::WriteError(QStringLiteral("/tmp/03/GE201303.BAS"),
                                           QStringLiteral("No space left on device"));
               })
            << QStringList{caixaAplicacao(documento)} << QStringList{caixaAplicacao(documento)};
        const QString trava = QString::fromUtf8(
            "Não foi possível gravar o arquivo /tmp/03/VARUR.TRAVA.\rMotivo: o arquivo de trava foi trocado seguidas "
            "vezes enquanto era obtido; outro programa pode estar usando a pasta.");
        QTest::newRow("a lock file that keeps changing")
            << std::function<void()>([] {
                   throw files::WriteError(QStringLiteral("/tmp/03/VARUR.TRAVA"),
                                           QStringLiteral("the lock file keeps changing"),
                                           files::WriteError::LockKeepsChanging);
               })
            << QStringList{caixaAplicacao(trava)} << QStringList{caixaAplicacao(trava)};
        const QString foraDaPasta = QString::fromUtf8(
            "Não foi possível gravar o arquivo /tmp/04/GE201304.BAS.\rMotivo: o arquivo não está na pasta do diário "
            "do seu conjunto de arquivos.");
        QTest::newRow("a file outside the folder of its set's journal")
            << std::function<void()>([] {
                   throw files::WriteError(QStringLiteral("/tmp/04/GE201304.BAS"),
                                           QStringLiteral("the file is not in the folder of its set's journal"),
                                           files::WriteError::OutsideJournalFolder);
               })
            << QStringList{caixaAplicacao(foraDaPasta)} << QStringList{caixaAplicacao(foraDaPasta)};
        const QString diarioGrande = QString::fromUtf8(
            "Não foi possível gravar o arquivo /tmp/03/VARUR.DIARIO.\rMotivo: o conjunto de arquivos é grande demais "
            "para o seu diário.");
        QTest::newRow("a set too large for its journal")
            << std::function<void()>([] {
                   throw files::WriteError(QStringLiteral("/tmp/03/VARUR.DIARIO"),
                                           QStringLiteral("the set has too many files for its journal"),
                                           files::WriteError::SetTooLargeForJournal);
               })
            << QStringList{caixaAplicacao(diarioGrande)} << QStringList{caixaAplicacao(diarioGrande)};
        const QString link = QString::fromUtf8(
            "Não foi possível gravar o arquivo /tmp/03/GE201303.BAS.~0123abcd.\rMotivo: o nome é um link simbólico, e "
            "nada é gravado através de um link.");
        QTest::newRow("a name of the month folder that is a link")
            << std::function<void()>([] {
                   throw files::NotPlainFileError(QStringLiteral("/tmp/03/GE201303.BAS.~0123abcd"),
                                                  files::NotPlainFileError::Kind::Link);
               })
            << QStringList{caixaAplicacao(link)} << QStringList{caixaAplicacao(link)};
        const QString ler = QString::fromUtf8("Não foi possível ler o arquivo de configuração /tmp/velk.ini."
                                              "\rMotivo: Permission denied.");
        QTest::newRow("a settings file not read")
            << std::function<void()>([] {
                   throw profile::ProfileError(QStringLiteral("Unable to read /tmp/velk.ini"),
                                               QStringLiteral("/tmp/velk.ini"), QStringLiteral("Permission denied"),
                                               profile::ProfileError::Read);
               })
            << QStringList{caixaAplicacao(ler)} << QStringList{caixaAplicacao(ler)};
        // A data file: which, whether read or written, and its fault, in Portuguese.
        const QString pacoteCheio = QString::fromUtf8("Não foi possível gravar o arquivo /tmp/VARUR_FOLHA.XML."
                                                      "\rMotivo: No space left on device.");
        QTest::newRow("a data file not written")
            << std::function<void()>([] {
                   throw ds::FileError(ds::FileError::Save, QStringLiteral("/tmp/VARUR_FOLHA.XML"),
                                       QStringLiteral("No space left on device"));
               })
            << QStringList{caixaAplicacao(pacoteCheio)} << QStringList{caixaAplicacao(pacoteCheio)};
        const QString pacoteCortado = QString::fromUtf8("Não foi possível ler o arquivo /tmp/VARUR_EXTRA_ORC.XML."
                                                        "\rMotivo: o conteúdo do arquivo está danificado ou "
                                                        "incompleto (não é um pacote de dados legível).");
        QTest::newRow("a data file cut short")
            << std::function<void()>([] {
                   throw ds::FileError(ds::FileError::Load, QStringLiteral("/tmp/VARUR_EXTRA_ORC.XML"),
                                       QStringLiteral("line 12, column 3: Premature end of document"),
                                       ds::FileError::Damaged);
               })
            << QStringList{caixaAplicacao(pacoteCortado)} << QStringList{caixaAplicacao(pacoteCortado)};
        const QString pacoteLargo = QString::fromUtf8("Não foi possível ler o arquivo /tmp/VARUR_EXTRA_ORC.XML."
                                                      "\rMotivo: o registro 3 tem no campo CODIGO um texto de 25 "
                                                      "caracteres, maior que a largura do campo (20).");
        QTest::newRow("a data file with a code too long")
            << std::function<void()>([] {
                   throw ds::FileError(ds::FileError::Load, QStringLiteral("/tmp/VARUR_EXTRA_ORC.XML"),
                                       QStringLiteral("row 3, field 'CODIGO': a text of 25 characters, ..."),
                                       ds::FileError::Misfit, ds::MisfitValue{3, QStringLiteral("CODIGO"), 25, 20});
               })
            << QStringList{caixaAplicacao(pacoteLargo)} << QStringList{caixaAplicacao(pacoteLargo)};
        const QString relatorio = QString::fromUtf8("Não foi possível gravar o arquivo PDF.");
        QTest::newRow("a report")
            << std::function<void()>([relatorio] { throw widgets::report::ReportError(relatorio); })
            << QStringList{caixaAplicacao(relatorio)} << QStringList{caixaAplicacao(relatorio)};
        const QString zip = QString::fromUtf8("O arquivo compactado não pôde ser gravado.");
        QTest::newRow("an archive")
            << std::function<void()>([zip] { throw archive::ZipError(zip); }) << QStringList{caixaAplicacao(zip)}
            << QStringList{caixaAplicacao(zip)};
        QTest::newRow("any other exception, its text in UTF-8")
            << std::function<void()>([] { throw std::runtime_error("falha na geração"); })
            << QStringList{caixaAplicacao(QString::fromUtf8("falha na geração"))}
            << QStringList{caixaAplicacao(QString::fromUtf8("falha na geração"))};
        QTest::newRow("not an exception class")
            << std::function<void()>([] { throw 42; })
            << QStringList{caixaAplicacao(QString::fromUtf8("Ocorreu um erro inesperado."))}
            << QStringList{caixaAplicacao(QString::fromUtf8("Ocorreu um erro inesperado."))};
        // A lost connection is said in Portuguese, whatever the engine's words.
        const QString perdida = QString::fromUtf8(
            "A conexão com a Base de Dados foi perdida. A operação não foi concluída (uma geração de arquivos em "
            "andamento ficou incompleta); a conexão será refeita na próxima ação.\r\r"
            "Error reading data from the connection.");
        QTest::newRow("the connection lost")
            << std::function<void()>([] {
                   throw fb::Error(QStringLiteral("Error reading data from the connection."), -902,
                                   QList<qint64>{isc_network_error, isc_net_read_err});
               })
            << QStringList{caixaAplicacao(perdida)} << QStringList{caixaAplicacao(perdida)};
        // Another copy of the module took the database (embedded) just before this one connected.
        const QString emUso = QString::fromUtf8(
            "A Base de Dados está em uso por outra cópia do módulo (ou por outro programa que abre o arquivo sem um "
            "servidor de banco de dados, o que só um programa por vez pode fazer). Feche a outra cópia e abra o "
            "módulo novamente.");
        QTest::newRow("the database held by another copy of the module")
            << std::function<void()>([] {
                   throw fb::Error(QStringLiteral("I/O error during \"lock\" operation for file \"VELK2013.FDB\"\n"
                                                  "-Database already opened with engine instance, incompatible with "
                                                  "current"),
                                   -902, QList<qint64>{isc_io_error, isc_already_opened});
               })
            << QStringList{caixaAplicacao(emUso)} << QStringList{caixaAplicacao(emUso)};
        QTest::newRow("the connection refused: the module is ending")
            << std::function<void()>([] { throw ConexaoCancelada(); }) << QStringList() << QStringList();
        QTest::newRow("a silent stop")
            << std::function<void()>([] { throw ParadaSilenciosa("stopped"); }) << QStringList() << QStringList();
    }
    void caixas()
    {
        QFETCH(std::function<void()>, acao);
        QFETCH(QStringList, literais);
        QFETCH(QStringList, traduzidos);
        // A failure of `acao` is any exception, even one that shows nothing.
        bool falha = false;
        try {
            acao();
        } catch (...) {
            falha = true;
        }

        QWidget janela;
        {
            RecordingMessageService servico;
            QCOMPARE(executaProtegido(&janela, acao), !falha);
            QCOMPARE(::caixas(servico), literais);
            for (const widgets::RecordedMessage &m : servico.messages())
                QVERIFY(m.hasParent);
        }
        {
            RecordingMessageService servico;
            QCOMPARE(executaProtegido(&janela, acao, ErrosDoBanco::Traduzidos), !falha);
            QCOMPARE(::caixas(servico), traduzidos);
        }
    }

    // What ran before the failure stays done; nothing after it runs.
    void paraNaFalha()
    {
        RecordingMessageService servico;
        QStringList passos;
        const bool ok = executaProtegido(nullptr, [&passos] {
            passos << QStringLiteral("lê");
            throw ErroPasta(QStringLiteral("Não é possível criar o diretório: C:\\SIM\\03"));
            passos << QStringLiteral("grava");
        });
        QVERIFY(!ok);
        QCOMPARE(passos, QStringList{QStringLiteral("lê")});
        QCOMPARE(servico.count(), 1);
        QVERIFY(!servico.last().hasParent);
    }

    // A change refused while applying is read as the engine's error, with its text.
    void textoDeUmaRecusa()
    {
        ds::RefusedChange recusa;
        recusa.message = kViolacao;
        const ds::ApplyError erro(recusa, ds::ApplyResult());
        QCOMPARE(textoDoErro(erro), kViolacao);
    }
};

QTEST_MAIN(TstExecutaProtegido)
#include "tst_executaprotegido.moc"
