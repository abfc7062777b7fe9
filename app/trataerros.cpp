/*
 * Turns exceptions and database error texts into the message boxes the user reads. The guard
 * executaProtegidoEm runs a handler's work, sorts what escapes by its type and answers with true
 * or false. Wording comes from textoDoErro, which asks motivoDoArquivo about data files. A
 * database text goes either unchanged into the application's box or through TrataErro, which
 * searches it for keywords and puts one of the fixed introductions before it. Order matters
 * throughout: the handlers, the type tests and the keyword rules are tried from top to bottom.
 */
#include "trataerros.h"

#include "erros.h"
#include "basedados.h"
#include "bandreport.h"
#include "field.h"
#include "firebird.h"
#include "funcoes.h"
#include "inifile.h"
#include "mensagem.h"
#include "messageservice.h"
#include "motivos.h"
#include "pastas.h"
#include "safewrite.h"

#include <QApplication>
#include <QDir>
#include <QMetaObject>
#include <QRegularExpression>
#include <QWidget>

#include <optional>

using widgets::MessageIcon;

namespace {

// In these texts \r breaks the line, and each introduction ends exactly where the caller appends
// the error text or a name, so its last characters are part of the layout.
const QString kDeadlockIntro = QString::fromUtf8(
    "Ocorreram Problemas e o sistema será finalizado!\r\r"
    "Tente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, "
    "informando o problema abaixo.\r\rDescrição do problema: \r");
// No line break at the end, here and in the foreign key text: extraiNome puts a line feed before
// the name it returns.
const QString kAnnulledIntro = QString::fromUtf8(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
    "uma anulação! \rA Operação será cancelada.\r\r Checagem:");
const QString kForeignKeyIntro = QString::fromUtf8(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir..."
    "\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
const QString kPrimaryKeyIntro = QString::fromUtf8(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// A complete text, shown as it stands; nothing of the engine's message is appended.
const QString kRequiredText = QString::fromUtf8(
    "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
const QString kUnknownColumnIntro = QString::fromUtf8(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF..."
    "\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
const QString kBlockedIntro = QString::fromUtf8(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
    "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ");
const QString kGenericIntro = QStringLiteral("Ocorreram Problemas...\r");
// What the guard shows for an exception that is no std::exception.
const QString kErroDesconhecido = QString::fromUtf8("Ocorreu um erro inesperado.");

// The product writes these in mixed case; with only a..z upper-cased the
// accented letters stay lower case.
const QString kBlockedKeyword = QString::fromUtf8("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
const QString kCatastrophicKeyword = QString::fromUtf8("FALHA CATASTRóFICA");

// A line feed and the error text from `index` (0-based) up to and including
// the first double quote at or after it, or to the end of the text.
QString extraiNome(const QString &erro, qsizetype index)
{
    // For the text "FK_A" on table "B", quotes included, and index 1, the closing quote is at 5
    // and end becomes 6, so five characters are taken: FK_A and its closing quote. Starting at the
    // keyword leaves the opening quote out.
    const qsizetype quote = erro.indexOf(u'"', index);
    const qsizetype end = quote < 0 ? erro.size() : quote + 1;
    return u'\n' + erro.mid(index, end - index);
}

// The text the generic box shows: an exception raised by a trigger or a
// procedure is its own message, without the exception's number and name
// and without the engine's position ("At trigger 'X' line: 6, col: 9").
QString textoDoBanco(const QString &erro)
{
    // The engine's lines, each without the "-" that continues a message.
    QStringList linhas;
    // Example: the lines "exception 5", "-E_SALDO", "-Saldo insuficiente" and "-At trigger 'X'
    // line: 6, col: 9" come out as "Saldo insuficiente".
    for (const QString &linha : erro.split(u'\n')) {
        // Trimming comes before the test for the dash, so leading blanks cannot hide it, and a
        // carriage return left by the split cannot keep the pattern below from matching.
        const QString limpa = linha.trimmed();
        linhas << (limpa.startsWith(u'-') ? limpa.mid(1) : limpa);
    }
    // Only a text whose whole first line is "exception" and a number is rewritten, and it needs at
    // least a third line to hold a message. Other texts go back as they came, with their dashes,
    // since the cleaned lines are then dropped.
    static const QRegularExpression excecao(QStringLiteral("^exception [0-9]+$"));
    if (linhas.size() < 3 || !excecao.match(linhas.first()).hasMatch())
        return erro;
    linhas = linhas.mid(2);
    static const QRegularExpression posicao(QStringLiteral("^At (trigger|procedure|function|block)\\b"));
    // Position lines are removed wherever they stand, because nested triggers and procedures can
    // each add one; the rest of a message of several lines stays.
    linhas.removeIf([](const QString &linha) { return posicao.match(linha).hasMatch(); });
    const QString texto = linhas.join(u'\n').trimmed();
    // An exception without a message of its own leaves nothing after the removal; the full text is
    // then returned so that the box is not blank.
    return texto.isEmpty() ? erro : texto;
}

// processEvents delivers whatever is queued, so other handlers may run before the box appears.
// Call this only when the caller's data can stand that.
void showBox(MessageIcon icon, const QString &caption, const QString &text, QWidget *owner = nullptr)
{
    // Let the windows behind repaint before the box comes up.
    QCoreApplication::processEvents();
    widgets::MessageRequest r;
    r.caption = caption;
    r.icon = icon;
    r.text = text;
    r.parent = owner;
    widgets::showMessage(r);
}

// These boxes have no owner window; of the boxes of TrataErro, only the deadlock warning is given
// the active one.
void showError(const QString &text)
{
    showBox(MessageIcon::Error, QStringLiteral("Erro"), text);
}

// Who blocked the database and why, from the year's database over a
// connection of its own. Raises whatever the way there raises.
QString blockedDatabaseText(const QString &erro, const LoginBanco &login)
{
    // With the year 2013 in velk.ini the file is VELK2013.FDB. It is joined directly to the result
    // of RetornaCaminho, so that has to end with a separator.
    const VelkIni ini = VelkIni::ler();
    const QString database = RetornaCaminho(QStringLiteral("B")) + QStringLiteral("VELK") + ini.ano
                             + QStringLiteral(".FDB");

    fb::ConnectParams params;
    // A remote path is meant for the server's machine and goes through unchanged; only a local one
    // is put into this system's form.
    params.database = fb::isRemotePath(database) ? database : caminhoNativo(database);
    params.user = login.usuario;
    params.password = login.senha;
    params.clientLibrary = ini.DLL;

    fb::Connection connection;
    connection.open(params);
    QString bloqBanco, bloqNome, bloqMsg;
    {
        // The inner block ends the statement and the transaction before the connection is closed.
        // The three strings are declared outside it because the message is built afterwards.
        fb::Transaction tx(connection, fb::Transaction::ReadOnly);
        fb::Statement query(tx, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        query.open();
        // One row is enough. When CADCLI is empty the strings stay empty, and the test on
        // BLOQBANCO below then takes the unblocked way.
        if (query.fetch()) {
            bloqBanco = query.value(0).toString();
            bloqNome = query.value(1).toString();
            bloqMsg = query.value(2).toString();
            query.closeCursor();
        }
        tx.commit();
    }
    connection.close();

    // Without the "S" mark nobody is named: the original text is returned and TrataErro shows it
    // without an introduction.
    if (bloqBanco != QLatin1String("S"))
        return erro;
    return kBlockedIntro + bloqNome + u'\r' + QString::fromUtf8("Mensagem do usuário: ") + bloqMsg + u'\r' + u'\r'
           + QStringLiteral("Erro:") + erro;
}

} // namespace

void TrataErro(const QString &erro, const OpcoesTrataErro &opcoes)
{
    // Only a..z change, so the length stays the same and a position found in `u` is also valid in
    // `erro`, from which the names are cut in their original spelling.
    const QString u = Maiusculas(erro);
    bool shown = false;

    if (u.contains(QLatin1String("DEADLOCK"))) {
        showBox(MessageIcon::Warning, QString::fromUtf8("Atenção"), kDeadlockIntro + erro,
                QApplication::activeWindow());
        shown = true;
        // Asking for the end does not leave this function: the rules below are still tested
        // against the same text.
        if (opcoes.encerraAplicacao)
            opcoes.encerraAplicacao();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    if (const qsizetype at = u.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); at >= 0) {
        showError(kAnnulledIntro + extraiNome(erro, at));
        shown = true;
    }
    if (const qsizetype at = u.indexOf(QLatin1String("FK_")); at >= 0) {
        showError(kForeignKeyIntro + extraiNome(erro, at));
        shown = true;
    }
    // Either mark is enough, since a violated key may be reported by its constraint name alone,
    // without the words "unique index".
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_"))) {
        showError(kPrimaryKeyIntro + u);
        shown = true;
    }
    if (u.contains(QLatin1String("MUST HAVE A VALUE"))) {
        showError(kRequiredText);
        shown = true;
    }
    if (u.contains(QLatin1String("COLUMN UNKNOWN"))) {
        showError(kUnknownColumnIntro + u);
        shown = true;
    }
    if (u.contains(kBlockedKeyword) || u.contains(kCatastrophicKeyword)) {
        // Stays empty when reading the details fails. The box is shown after the try block, so the
        // catch covers the reading alone.
        std::optional<QString> text;
        try {
            text = blockedDatabaseText(erro, opcoes.login);
        } catch (...) {
            // No velk.ini, no database, no table: the generic box tells the
            // user, even when an earlier rule showed a box already.
            shown = false;
        }
        if (text) {
            showError(*text);
            shown = true;
        }
    }
    if (!shown)
        showError(kGenericIntro + textoDoBanco(erro));
}

// ---------------------------------------------------------------------------
// The windows' guard

namespace {

const QString kConexaoPerdida = QString::fromUtf8(
    "A conexão com a Base de Dados foi perdida. A operação não foi concluída (uma geração de arquivos em "
    "andamento ficou incompleta); a conexão será refeita na próxima ação.\r\r");

// Unlike showBox it handles no pending events first, and the box belongs to the window whose
// action failed.
void mostraErroAplicacao(QWidget *janela, const QString &texto)
{
    widgets::MessageRequest r;
    r.caption = kTituloAplicacao;
    r.icon = MessageIcon::Error;
    r.text = texto;
    r.parent = janela;
    widgets::showMessage(r);
}

// The type of a data-packet field, as the messages name it.
QString nomeDoTipo(ds::FieldType tipo)
{
    switch (tipo) {
    case ds::FieldType::SmallInt: return QString::fromUtf8("inteiro pequeno");
    case ds::FieldType::Integer: return QString::fromUtf8("inteiro");
    case ds::FieldType::LargeInt: return QString::fromUtf8("inteiro grande");
    case ds::FieldType::Float: return QString::fromUtf8("número real");
    case ds::FieldType::Currency: return QString::fromUtf8("valor monetário");
    case ds::FieldType::Numeric: return QString::fromUtf8("número decimal");
    case ds::FieldType::String:
    case ds::FieldType::FixedChar:
    case ds::FieldType::Memo: return QString::fromUtf8("texto");
    case ds::FieldType::Blob: return QString::fromUtf8("binário");
    case ds::FieldType::Date: return QString::fromUtf8("data");
    case ds::FieldType::DateTime: return QString::fromUtf8("data e hora");
    case ds::FieldType::Time: return QString::fromUtf8("hora");
    case ds::FieldType::Boolean: return QString::fromUtf8("lógico");
    }
    // Reached only by a type without a case above; the sentence then lacks the type's name.
    return {};
}

} // namespace

QString motivoDoArquivo(const ds::FileError &erro)
{
    // The phrases start in lower case and have no full stop, because textoDoErro sets them into
    // "Motivo: %1.".
    switch (erro.fault()) {
    case ds::FileError::Damaged:
        return QString::fromUtf8("o conteúdo do arquivo está danificado ou incompleto (não é um pacote de dados "
                                 "legível)");
    case ds::FileError::Misfit: {
        const ds::FileError::MisfitValue &m = erro.misfit();
        // The common start of the sentences below. Their arg calls act on the second half alone,
        // before the two are joined, so a percent sign in a field name is not taken for a
        // placeholder.
        const QString onde = QString::fromUtf8("o registro %1 tem no campo %2").arg(m.row).arg(m.field);
        // A length of zero or more marks a text that is too wide and decides before `why` is
        // looked at: length 45 and width 40 give "um texto de 45 caracteres, maior que a largura
        // do campo (40)". A negative length leaves the choice to the switch.
        if (m.length >= 0)
            return onde + QString::fromUtf8(" um texto de %1 caracteres, maior que a largura do campo (%2)")
                              .arg(m.length)
                              .arg(m.width);
        switch (m.why) {
        case ds::MisfitValue::DecimalComma:
            return onde + QString::fromUtf8(" o número %1, escrito com vírgula, mas o arquivo separa as casas "
                                            "decimais com ponto")
                              .arg(m.value);
        // The value 1.234 with a limit of 2 reads "o número 1.234, com mais casas decimais do que
        // o campo guarda (2)".
        case ds::MisfitValue::TooManyDecimals:
            return onde + QString::fromUtf8(" o número %1, com mais casas decimais do que o campo guarda (%2)")
                              .arg(m.value)
                              .arg(m.limit);
        case ds::MisfitValue::TooManyDigits:
            return onde + QString::fromUtf8(" o número %1, com mais dígitos do que o campo comporta (%2)")
                              .arg(m.value)
                              .arg(m.limit);
        case ds::MisfitValue::OutOfRange:
            return onde + QString::fromUtf8(" o número %1, fora dos limites de um campo do tipo %2")
                              .arg(m.value, nomeDoTipo(m.type));
        case ds::MisfitValue::NotOfType:
            // The value can be any text here, so both places are filled in one pass and a "%2"
            // inside the value stays as it is.
            return onde + QString::fromUtf8(" o valor %1, que não é válido num campo do tipo %2")
                              .arg(m.value, nomeDoTipo(m.type));
        case ds::MisfitValue::OutsideCalendar:
            return onde + QString::fromUtf8(" uma data fora dos anos 1 a 9999 (dia juliano %1)").arg(m.value);
        // A text with a known length has returned above; without one it gets the general sentence
        // below.
        case ds::MisfitValue::TooLong:
        case ds::MisfitValue::Unknown:
            break;
        }
        return onde + QString::fromUtf8(" um valor que o campo não comporta");
    }
    case ds::FileError::System:
        break;
    }
    return erro.reason();
}

QString textoDoErro(const std::exception &erro)
{
    // A cast that does not fit gives null, so the first matching type decides the wording and
    // what() is left for the types not named here.
    if (const auto *e = dynamic_cast<const ErroAplicacao *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const fb::Error *>(&erro))
        return e->message();
    // Keep this ahead of the test for ds::Error: an error that is both must get the sentence with
    // the path and the reason.
    if (const auto *e = dynamic_cast<const ds::FileError *>(&erro))
        return (e->operation() == ds::FileError::Load ? QString::fromUtf8("Não foi possível ler o arquivo %1.")
                                                      : QString::fromUtf8("Não foi possível gravar o arquivo %1."))
                   .arg(QDir::toNativeSeparators(e->path()))
               + QString::fromUtf8("\rMotivo: %1.").arg(motivoDoArquivo(*e));
    if (const auto *e = dynamic_cast<const ds::Error *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const profile::ProfileError *>(&erro)) {
        // The file and the system's reason, in a sentence of our own.
        QString texto = (e->operation() == profile::ProfileError::Read
                             ? QString::fromUtf8("Não foi possível ler o arquivo de configuração %1.")
                             : QString::fromUtf8("Não foi possível gravar o arquivo de configuração %1."))
                            .arg(QDir::toNativeSeparators(e->path()));
        const QString motivo = motivoDaConfiguracao(*e);
        // Without a known reason the whole second line is left out, rather than ending in an empty
        // "Motivo".
        if (!motivo.isEmpty())
            texto += QString::fromUtf8("\rMotivo: %1.").arg(motivo);
        return texto;
    }
    if (const auto *e = dynamic_cast<const files::WriteError *>(&erro))
        return QString::fromUtf8("Não foi possível gravar o arquivo %1.\rMotivo: %2.")
            .arg(QDir::toNativeSeparators(e->path()), motivoDaGravacao(*e));
    if (const auto *e = dynamic_cast<const widgets::report::ReportError *>(&erro))
        return e->message();
    // The other errors of the platform (zip) carry their message as UTF-8.
    return QString::fromUtf8(erro.what());
}

bool executaProtegido(QWidget *janela, const std::function<void()> &acao, ErrosDoBanco banco)
{
    // `dm` is read at the moment of the call; if it is null there is simply no connection to drop.
    return executaProtegidoEm(dm, janela, acao, banco);
}

bool executaProtegidoEm(Tdm *modulo, QWidget *janela, const std::function<void()> &acao, ErrosDoBanco banco)
{
    // Only texts sent through here depend on `banco`. A lost connection, a database held elsewhere
    // and file errors get the application's box in both modes.
    const auto erroDoBanco = [&](const QString &texto) {
        if (banco == ErrosDoBanco::Traduzidos)
            TrataErro(texto);
        else
            mostraErroAplicacao(janela, texto);
    };
    // The first handler that fits is taken, so the specific types stand before std::exception, and
    // the catch-all comes last.
    try {
        acao();
        return true;
    } catch (const ParadaSilenciosa &) {
        // the user has been told already, or asked for the stop
    } catch (const fb::Error &e) {
        if (e.isConnectionLost()) {
            // The attachment is dropped, so the next action connects again.
            if (modulo) {
                // An exception raised inside a handler is not caught by the handlers beside it, so
                // without this inner try a failing disconnect would leave the guard. The
                // disconnect comes before the box, so the dead attachment is gone while the user
                // reads.
                try {
                    modulo->Desconecta();
                } catch (const fb::Error &) {
                    // a connection already gone: it is closed all the same
                }
            }
            mostraErroAplicacao(janela, kConexaoPerdida + e.message());
        } else if (e.isHeldByAnotherProcess()) {
            // A connection opened while another copy of the module took the database.
            mostraErroAplicacao(janela, textoFalhaConexao(e));
        } else {
            erroDoBanco(e.message());
        }
    } catch (const ds::FileError &e) {
        mostraErroAplicacao(janela, textoDoErro(e));
    } catch (const ds::Error &e) {
        erroDoBanco(e.message());
    } catch (const std::exception &e) {
        mostraErroAplicacao(janela, textoDoErro(e));
    } catch (...) {
        mostraErroAplicacao(janela, kErroDesconhecido);
    }
    // Every handler ends here, the silent stop included: false means that `acao` did not finish,
    // not that a box was shown.
    return false;
}
