/*
 * Runs actions that throw through executaProtegido and checks its return value and the message
 * boxes the user gets for database, settings, data-file, report, archive and foreign exceptions.
 * The largest test is a table whose rows pair an action with the boxes expected in the default
 * mode and under ErrosDoBanco::Traduzidos. A RecordingMessageService must exist before the call,
 * because the boxes are read back from it although it is not passed as an argument. Other tests
 * take the error from the real packet readers or from a locked settings file, or compare the text
 * of textoDoErro without any box.
 */
#include "erros.h"
#include "bandreport.h"
#include "basedados.h"
#include "dataset.h"
#include "field.h"
#include "firebird.h"
#include "inifile.h"
#include "plainfile.h"
#include "recordingmessageservice.h"
#include "safewrite.h"
#include "trataerros.h"
#include "ziparchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

#include <ibase.h>

#include <functional>
#include <stdexcept>

using widgets::MessageIcon;
using widgets::RecordingMessageService;

// QTest keeps table cells by metatype, so the function type must be registered before addColumn
// and QFETCH can use it. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Caption of the boxes whose text is shown as it stands; the translated database errors are
// expected under "Erro" instead.
const QString kTitulo = QStringLiteral("VAR-UR [2012]");
// The boxes of TrataErro, as the user reads them.
const QString kChavePrimaria = QString::fromUtf8(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Expected alone, without the engine's words after it, unlike kChavePrimaria, which is followed by
// the original text in capitals.
const QString kObrigatorio =
    QString::fromUtf8("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");

// Kept in mixed case on purpose of the comparison: the translated box must hold it in capitals,
// the literal box exactly as written here.
const QString kViolacao = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"PK_VARUR_FOLHA\" on table \"VARUR_FOLHA\"");
// Thrown as a ds::Error, so it covers the dataset's side of the translation while kViolacao covers
// the engine's.
const QString kSemValor = QStringLiteral("Field 'NOME' must have a value");

// "caption|icon|text" of each box shown.
QStringList caixas(const RecordingMessageService &servico)
{
    // One string per box, in the order shown, lets a single list comparison check the number of
    // boxes, their order, captions, icons and texts.
    QStringList vistas;
    // An icon other than Error becomes "outro", which no expected string contains, so a wrong icon
    // fails the comparison.
    for (const widgets::RecordedMessage &m : servico.messages())
        vistas << m.caption + u'|' + (m.icon == MessageIcon::Error ? QStringLiteral("erro") : QStringLiteral("outro"))
                      + u'|' + m.text;
    return vistas;
}

// Expected form of a box under the application's caption: literal database errors, and the
// module's other errors in both modes.
QString caixaAplicacao(const QString &texto)
{
    return kTitulo + QStringLiteral("|erro|") + texto;
}

// Expected form of a translated database error. Just the key violation and the missing value use
// it, in the "traduzidos" column.
QString caixaErro(const QString &texto)
{
    return QStringLiteral("Erro|erro|") + texto;
}

// An XML data packet of one field, V, defined by `campo`, whose second row
// holds `valor`.
QByteArray xml(const QByteArray &campo, const QByteArray &valor)
{
    // The first row holds V="1", so a fault in `valor` is reported for record 2, unless the field
    // type refuses "1" as well. Both arguments go in unescaped: a quote, "<" or "&" in `valor`
    // would break the XML and test the parser instead of the field.
    return R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)" + campo
        + R"(</FIELDS><PARAMS/></METADATA><ROWDATA><ROW V="1"/><ROW V=")" + valor + R"("/></ROWDATA></DATAPACKET>)";
}

} // namespace

// QTest pairs a slot with the slot of the same name plus "_data" and runs it once per row. The
// tests share no members; those that look at boxes make their own service.
class TstExecutaProtegido : public QObject
{
    Q_OBJECT

private slots:
    // What each kind of failure shows, with the database errors shown as
    // they are and through TrataErro.
    void caixas_data()
    {
        // Cells must be streamed in the order of the columns and with their exact types. That is
        // why the rows wrap the lambdas in std::function<void()>: a bare lambda has a type of its
        // own and would not match the column.
        QTest::addColumn<std::function<void()>>("acao");
        QTest::addColumn<QStringList>("literais");
        QTest::addColumn<QStringList>("traduzidos");

        // The one row for which executaProtegido must return true. The two silent rows at the end
        // of the table also show no box, but must return false.
        QTest::newRow("nothing fails") << std::function<void()>([] {}) << QStringList() << QStringList();
        // The same exception gives two different boxes: the engine's text under the application's
        // caption, or the key violation message under "Erro" with the engine's text appended in
        // capitals.
        QTest::newRow("a statement the database refuses")
            << std::function<void()>([] { throw fb::Error(kViolacao, -803); })
            << QStringList{caixaAplicacao(kViolacao)}
            << QStringList{caixaErro(kChavePrimaria + kViolacao.toUpper())};
        // The translated box drops the field's name: 'NOME' appears in the literal text but not in
        // kObrigatorio.
        QTest::newRow("a record the dataset refuses")
            << std::function<void()>([] { throw ds::Error(kSemValor); }) << QStringList{caixaAplicacao(kSemValor)}
            << QStringList{caixaErro(kObrigatorio)};
        const QString arquivo = QString::fromUtf8("O arquivo \"TCMCEPARAM.ini\" não pode ser lido.");
        // The lambda copies `arquivo` because it is stored in the table and runs after this
        // function has returned; a reference would dangle. Both columns are equal, since the
        // translation concerns database errors and leaves the module's own text alone.
        QTest::newRow("the module's own error")
            << std::function<void()>([arquivo] { throw ErroArquivo(arquivo); }) << QStringList{caixaAplicacao(arquivo)}
            << QStringList{caixaAplicacao(arquivo)};
        // A settings file: which, whether read or written, and the system's reason, in Portuguese.
        const QString gravar = QString::fromUtf8("Não foi possível gravar o arquivo de configuração /tmp/TCMCEPARAM.ini."
                                                 "\rMotivo: No space left on device.");
        // Given no direction and no cause, the error must read as a failed write, with the
        // system's reason passed through and a full stop added. The first argument, the English
        // summary, does not reach the box.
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
        // The cause LockHeld replaces the English reason, so the "20 seconds" in it must not show
        // up. The lock's path is also passed on its own as the last argument, and the box names it
        // in brackets.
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
        // The last argument carries the offending text itself, which the box quotes. Ł and ź are
        // the letters that Windows-1252 lacks; ó it does have.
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
        // Without a cause the reason is the system's and stays in its own language. The wording
        // says "o arquivo", not "o arquivo de configuração", which sets a files::WriteError apart
        // from a ProfileError.
        QTest::newRow("a document on a full disk")
            << std::function<void()>([] {
                   throw files::WriteError(QStringLiteral("/tmp/03/GE201303.BAS"),
                                           QStringLiteral("No space left on device"));
               })
            << QStringList{caixaAplicacao(documento)} << QStringList{caixaAplicacao(documento)};
        const QString trava = QString::fromUtf8(
            "Não foi possível gravar o arquivo /tmp/03/VARUR.TRAVA.\rMotivo: o arquivo de trava foi trocado seguidas "
            "vezes enquanto era obtido; outro programa pode estar usando a pasta.");
        // With a cause as third argument, the Portuguese sentence is chosen by that value and the
        // English reason is left out of the box.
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
        // The path named is the file that was refused, in folder 04, not the journal it should
        // have belonged to.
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
        // Here the file named in the box is the journal, because that is the path the error
        // carries.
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
        // This error has no reason text, just a path and a kind, so the whole explanation must
        // come from Kind::Link. The name is shown complete, with its suffix after ".BAS".
        QTest::newRow("a name of the month folder that is a link")
            << std::function<void()>([] {
                   throw files::NotPlainFileError(QStringLiteral("/tmp/03/GE201303.BAS.~0123abcd"),
                                                  files::NotPlainFileError::Kind::Link);
               })
            << QStringList{caixaAplicacao(link)} << QStringList{caixaAplicacao(link)};
        const QString ler = QString::fromUtf8("Não foi possível ler o arquivo de configuração /tmp/velk.ini."
                                              "\rMotivo: Permission denied.");
        // ProfileError::Read turns "gravar" into "ler"; the system's reason is kept, as it is for
        // a write.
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
        // ds::FileError takes the direction first: Save gives "gravar", Load in the next rows
        // gives "ler". No cause is given, so the system's reason is shown.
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
        // The sentence is built from the MisfitValue, not from the English reason: {3, CODIGO, 25,
        // 20} becomes record 3, field CODIGO, a text of 25 characters in a field of width 20.
        QTest::newRow("a data file with a code too long")
            << std::function<void()>([] {
                   throw ds::FileError(ds::FileError::Load, QStringLiteral("/tmp/VARUR_EXTRA_ORC.XML"),
                                       QStringLiteral("row 3, field 'CODIGO': a text of 25 characters, ..."),
                                       ds::FileError::Misfit, ds::MisfitValue{3, QStringLiteral("CODIGO"), 25, 20});
               })
            << QStringList{caixaAplicacao(pacoteLargo)} << QStringList{caixaAplicacao(pacoteLargo)};
        const QString relatorio = QString::fromUtf8("Não foi possível gravar o arquivo PDF.");
        // A ReportError already carries its Portuguese sentence, so the box repeats it without a
        // file name or a "Motivo" part.
        QTest::newRow("a report")
            << std::function<void()>([relatorio] { throw widgets::report::ReportError(relatorio); })
            << QStringList{caixaAplicacao(relatorio)} << QStringList{caixaAplicacao(relatorio)};
        const QString zip = QString::fromUtf8("O arquivo compactado não pôde ser gravado.");
        // Like the report error, a ZipError is shown with its own text, unchanged in both modes.
        QTest::newRow("an archive")
            << std::function<void()>([zip] { throw archive::ZipError(zip); }) << QStringList{caixaAplicacao(zip)}
            << QStringList{caixaAplicacao(zip)};
        // what() is a plain byte string. Reading it in another encoding than UTF-8 would garble
        // the "ç" and "ã" of "geração", which is why the sample has accents.
        QTest::newRow("any other exception, its text in UTF-8")
            << std::function<void()>([] { throw std::runtime_error("falha na geração"); })
            << QStringList{caixaAplicacao(QString::fromUtf8("falha na geração"))}
            << QStringList{caixaAplicacao(QString::fromUtf8("falha na geração"))};
        // An int has no text to show and does not match a handler for std::exception, so a fixed
        // sentence is expected.
        QTest::newRow("not an exception class")
            << std::function<void()>([] { throw 42; })
            << QStringList{caixaAplicacao(QString::fromUtf8("Ocorreu um erro inesperado."))}
            << QStringList{caixaAplicacao(QString::fromUtf8("Ocorreu um erro inesperado."))};
        // A lost connection is said in Portuguese, whatever the engine's words.
        const QString perdida = QString::fromUtf8(
            "A conexão com a Base de Dados foi perdida. A operação não foi concluída (uma geração de arquivos em "
            "andamento ficou incompleta); a conexão será refeita na próxima ação.\r\r"
            "Error reading data from the connection.");
        // Although this is an fb::Error, the translated mode must also keep the application's
        // caption and this wording. The engine's own text follows after a blank line.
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
        // The SQL code is -902 here as in the row above, so that code alone cannot tell the two
        // situations apart; the lists of engine codes differ. The engine's English text is left
        // out of this box.
        QTest::newRow("the database held by another copy of the module")
            << std::function<void()>([] {
                   throw fb::Error(QStringLiteral("I/O error during \"lock\" operation for file \"VELK2013.FDB\"\n"
                                                  "-Database already opened with engine instance, incompatible with "
                                                  "current"),
                                   -902, QList<qint64>{isc_io_error, isc_already_opened});
               })
            << QStringList{caixaAplicacao(emUso)} << QStringList{caixaAplicacao(emUso)};
        // No box, yet the action counts as failed: executaProtegido must return false so that the
        // caller does not go on.
        QTest::newRow("the connection refused: the module is ending")
            << std::function<void()>([] { throw ConexaoCancelada(); }) << QStringList() << QStringList();
        // The text "stopped" given to the exception must not be shown.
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
        // The action runs here unprotected to learn whether it throws, then twice more below.
        // Actions in the table must therefore be repeatable and leave nothing behind.
        try {
            acao();
        } catch (...) {
            // Catching everything is needed for the row that throws an int.
            falha = true;
        }

        // Serves as the parent handed to executaProtegido; it is not shown.
        QWidget janela;
        {
            // Each mode has a service in a scope of its own, so the first one is gone before the
            // second is made and its boxes cannot be counted twice.
            RecordingMessageService servico;
            // Without the third argument, database errors are expected as they are. The return
            // value must be true exactly when the action did not throw.
            QCOMPARE(executaProtegido(&janela, acao), !falha);
            // The "::" is needed: inside this slot the plain name `caixas` finds the slot itself
            // and hides the helper above.
            QCOMPARE(::caixas(servico), literais);
            // A box must belong to the window given. For rows without boxes the loop has nothing
            // to check.
            for (const widgets::RecordedMessage &m : servico.messages())
                QVERIFY(m.hasParent);
        }
        {
            // A fresh service starts with an empty list, so `traduzidos` is compared with the
            // boxes of this call alone.
            RecordingMessageService servico;
            QCOMPARE(executaProtegido(&janela, acao, ErrosDoBanco::Traduzidos), !falha);
            QCOMPARE(::caixas(servico), traduzidos);
        }
    }

    // What ran before the failure stays done; nothing after it runs.
    void paraNaFalha()
    {
        // The null window passed below must be accepted: the box is still shown and recorded, just
        // without a parent.
        RecordingMessageService servico;
        QStringList passos;
        const bool ok = executaProtegido(nullptr, [&passos] {
            passos << QStringLiteral("lê");
            // Leaves the lambda at once, so "grava" below must stay out of `passos`.
            throw ErroPasta(QStringLiteral("Não é possível criar o diretório: C:\\SIM\\03"));
            passos << QStringLiteral("grava");
        });
        QVERIFY(!ok);
        // "lê" was noted before the throw and remains: executaProtegido stops the action but
        // undoes nothing.
        QCOMPARE(passos, QStringList{QStringLiteral("lê")});
        QCOMPARE(servico.count(), 1);
        // Counterpart of the hasParent check in `caixas`, where a real window was given.
        QVERIFY(!servico.last().hasParent);
    }

    // A value of a data file that its field cannot hold, refused by the
    // real readers: the row, the field, the value and why, in Portuguese.
    void valorRecusadoDeUmPacote_data()
    {
        // `motivo` holds just the middle of the message; the test adds the sentence before it and
        // the full stop after it.
        QTest::addColumn<QByteArray>("pacote");
        QTest::addColumn<QString>("motivo");

        // Shared by the two comma rows. The field itself allows two decimals, so "1,5" is refused
        // for its comma and not for its size.
        const QByteArray bcd2 = R"(<FIELD attrname="V" fieldtype="bcd" DECIMALS="2" WIDTH="15"/>)";
        QTest::newRow("decimal comma")
            << xml(bcd2, "1,5")
            << QString::fromUtf8("o registro 2 tem no campo V o número \"1,5\", escrito com vírgula, mas o arquivo "
                                 "separa as casas decimais com ponto");
        QTest::newRow("Brazilian notation")
            << xml(bcd2, "1.234,56") << QString::fromUtf8("o registro 2 tem no campo V o número \"1.234,56\", escrito "
                                                         "com vírgula, mas o arquivo separa as casas decimais com ponto");
        // Five decimals in a field with DECIMALS="4". The number is refused rather than rounded,
        // and quoted as it was written.
        QTest::newRow("more decimals than the field keeps")
            << xml(R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="4" WIDTH="18"/>)", "1.12345")
            << QString::fromUtf8("o registro 2 tem no campo V o número \"1.12345\", com mais casas decimais do que o "
                                 "campo guarda (4)");
        // The digits are counted after filling up to the field's two decimals: 14 before the point
        // plus 2 after it make 16, more than 15. As written, "12345678901234.5" has just 15. The
        // message quotes the filled-up form, ending in ".50".
        QTest::newRow("more digits than the field holds")
            << xml(R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="2" WIDTH="15"/>)", "12345678901234.5")
            << QString::fromUtf8("o registro 2 tem no campo V o número \"12345678901234.50\", com mais dígitos do "
                                 "que o campo comporta (15)");
        // A 16-bit integer ends at 32767, so 100000 does not fit.
        QTest::newRow("a small integer beyond its range")
            << xml(R"(<FIELD attrname="V" fieldtype="i2"/>)", "100000")
            << QString::fromUtf8("o registro 2 tem no campo V o número \"100000\", fora dos limites de um campo do "
                                 "tipo inteiro pequeno");
        // One more than 2147483647, the largest 32-bit signed integer, which tests the limit
        // itself.
        QTest::newRow("an integer beyond 32 bits")
            << xml(R"(<FIELD attrname="V" fieldtype="i4"/>)", "2147483648")
            << QString::fromUtf8("o registro 2 tem no campo V o número \"2147483648\", fora dos limites de um campo "
                                 "do tipo inteiro");
        // What cannot be read as a number is called "valor"; the rows for numbers out of range or
        // with too many digits say "número".
        QTest::newRow("letters in a number")
            << xml(R"(<FIELD attrname="V" fieldtype="i4"/>)", "x1")
            << QString::fromUtf8("o registro 2 tem no campo V o valor \"x1\", que não é válido num campo do tipo "
                                 "inteiro");
        // Record 1 is named, not 2: the "1" that xml() puts in the first row is no date either, so
        // the reading stops before it reaches "20130305".
        QTest::newRow("a number in a date field")
            << xml(R"(<FIELD attrname="V" fieldtype="date"/>)", "20130305")
            << QString::fromUtf8("o registro 1 tem no campo V o valor \"1\", que não é válido num campo do tipo data");
        // The message gives the length, 7, and the width, 5, but does not quote the text. The "1"
        // of the first row fits, so record 2 is the one refused.
        QTest::newRow("a text longer than its field")
            << xml(R"(<FIELD attrname="V" fieldtype="string" WIDTH="5"/>)", "abcdefg")
            << QString::fromUtf8("o registro 2 tem no campo V um texto de 7 caracteres, maior que a largura do campo "
                                 "(5)");

        // A binary packet whose date-time lies on the Julian day 10^11.
        ds::Dataset dados;
        // Starting from a valid record written by the dataset itself gives a packet that is well
        // formed apart from the day changed below.
        dados.setFieldDefs({ds::FieldDef::dateTime("MOMENTO")});
        dados.createDataSet();
        dados.append();
        dados.field("MOMENTO").setAsDate(QDate(2013, 3, 5));
        dados.post();
        QByteArray binario = dados.toBinary();
        // Takes the 32 bytes of the SHA-256 digest off the end, so that the new digest is computed
        // over the content alone.
        binario.chop(32);
        // The field's definition ends at 35, the row count takes 4, the null bitmap 1: the day.
        qToLittleEndian<qint64>(100000000000, binario.data() + 40);
        // The digest must be made after the day is changed. With the old one the packet would no
        // longer match its own checksum, and the test would not be about the date.
        binario += QCryptographicHash::hash(binario, QCryptographicHash::Sha256);
        // The day is given as a Julian number because it has no year, month and day to print
        // within the years 1 to 9999.
        QTest::newRow("a date outside the calendar")
            << binario
            << QString::fromUtf8("o registro 1 tem no campo MOMENTO uma data fora dos anos 1 a 9999 (dia juliano "
                                 "100000000000)");
    }
    void valorRecusadoDeUmPacote()
    {
        QFETCH(QByteArray, pacote);
        QFETCH(QString, motivo);
        ds::Dataset dados;
        // Just ds::FileError is caught; an exception of another type leaves the slot and fails the
        // test.
        try {
            // The content comes from memory; the path is the name that the message must give to
            // the packet.
            dados.loadFromData(pacote, QStringLiteral("/tmp/VARUR_FOLHA.XML"));
            QFAIL("the packet must be refused");
        } catch (const ds::FileError &e) {
            // Rebuilds the full message around `motivo` and compares it whole, so a missing full
            // stop or a changed opening also fails.
            QCOMPARE(textoDoErro(e), QString::fromUtf8("Não foi possível ler o arquivo /tmp/VARUR_FOLHA.XML.\rMotivo: ")
                                         + motivo + u'.');
        }
    }

    // A settings file whose lock another program keeps while a window
    // writes it: after the write's wait, the box says so in Portuguese.
    void configuracaoTravadaPorOutroPrograma()
    {
        // Declared before the lock, so it is destroyed after it: the lock is released before the
        // folder is removed.
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("TCMCEPARAM.ini"));
        // The name has to be the settings file's plus ".lock", the one the writer waits for and
        // the box names; another name would not hold the write back.
        QLockFile outro(arquivo + QStringLiteral(".lock"));
        // A wait of zero is enough, since nobody else uses the new folder. If the lock were not
        // obtained, the write below would succeed and prove nothing.
        QVERIFY(outro.tryLock(0));

        RecordingMessageService servico;
        QWidget janela;
        // Capturing by reference is fine here, because the action runs before executaProtegido
        // returns.
        QVERIFY(!executaProtegido(&janela, [&arquivo] {
            profile::IniFile(arquivo).writeString(QStringLiteral("VARUR"), QStringLiteral("UNIDADE"),
                                                  QStringLiteral("063"));
        }));
        // "%1" stands twice in the text and arg() fills both, so the file and its lock show the
        // same path, with the platform's separators.
        QCOMPARE(::caixas(servico),
                 QStringList{caixaAplicacao(
                     QString::fromUtf8("Não foi possível gravar o arquivo de configuração %1.\rMotivo: outro programa "
                                       "está gravando o arquivo e não o liberou a tempo (trava %1.lock).")
                         .arg(QDir::toNativeSeparators(arquivo)))});
        // A refused write must not leave an empty or partial settings file behind.
        QVERIFY(!QFile::exists(arquivo));
    }

    // A change refused while applying is read as the engine's error, with its text.
    void textoDeUmaRecusa()
    {
        // Only the message is set; the ApplyResult passed along is empty, so the text can come
        // from nowhere but the refusal.
        ds::RefusedChange recusa;
        recusa.message = kViolacao;
        const ds::ApplyError erro(recusa, ds::ApplyResult());
        // textoDoErro gives the bare text. Caption, icon and translation belong to the box and
        // play no part here.
        QCOMPARE(textoDoErro(erro), kViolacao);
    }
};

// The tests create a QWidget, which needs a QApplication; this macro sets one up when the test is
// built with Qt Widgets. The .moc include below is needed because the Q_OBJECT class is declared
// in a .cpp.
QTEST_MAIN(TstExecutaProtegido)
#include "tst_executaprotegido.moc"
