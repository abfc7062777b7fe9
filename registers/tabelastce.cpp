/*
 * Keeps the code tables as XML datasets and exchanges them with text files of fixed columns. An
 * import reads the text into lines, cuts and checks each one, and replaces the data file only when
 * all have passed. An export goes the other way: listed codes and product codes are merged into
 * padded lines and written as Windows-1252. File errors are turned into ErroArquivo with a message
 * for the user, so callers have one type to catch for them.
 */
#include "tabelastce.h"

#include "dataset.h"
#include "firebird.h"
#include "funcoes.h"
#include "motivos.h"
#include "pastas.h"
#include "safewrite.h"
#include "trataerros.h"
#include "win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace cadastros {

namespace {

const QString kCampoCodigo = QStringLiteral("CODIGO");
const QString kCampoDescricao = QStringLiteral("DESCRICAO");

QString semBrancosNasPontas(const QString &texto)
{
    return TrimEsquerda(TrimDireita(texto));
}

// The dataset holding the rows given, in the fields of a code table.
void preencheTabela(ds::Dataset &tabela, const QList<CodigoTCE> &codigos, bool larguraFixa)
{
    // The dataset is closed first because its field definitions are about to be replaced; any rows
    // it held are dropped.
    tabela.close();
    tabela.setFieldDefs(camposTabelaCodigos(larguraFixa));
    tabela.createDataSet();
    for (const CodigoTCE &c : codigos) {
        tabela.append();
        tabela.field(kCampoCodigo).setAsString(c.codigo);
        tabela.field(kCampoDescricao).setAsString(c.descricao);
        tabela.post();
    }
    // Makes the appended rows the table's base data, so that they don't remain as pending
    // insertions.
    tabela.mergeChangeLog();
    tabela.setIndexFieldNames(kCampoCodigo);
    tabela.first();
}

} // namespace

// Only two lists have a data file. For any other name the result is empty, and arquivoDaTabela
// then returns just the folder.
QString nomeArquivoTabela(const QString &lista)
{
    if (lista == kListaExtraOrc || lista == kListaFonteRecurso)
        return QStringLiteral("VARUR_") + lista + QStringLiteral(".XML");
    return {};
}

QString arquivoDaTabela(const QString &lista)
{
    return caminhoNativo(RetornaCaminho(QStringLiteral("D")) + nomeArquivoTabela(lista));
}

// Swaps the last three characters, so the name must end in a three-letter extension: a path ending
// in .XML becomes the same path ending in .TXT.
QString arquivoTextoDe(const QString &arquivoDados)
{
    return arquivoDados.left(arquivoDados.size() - 3) + QStringLiteral("TXT");
}

QList<ds::FieldDef> camposTabelaCodigos(bool larguraFixa)
{
    if (larguraFixa)
        return {ds::FieldDef::fixedText(kCampoCodigo, kLarguraCodigo),
                ds::FieldDef::fixedText(kCampoDescricao, kLarguraDescricao)};
    return {ds::FieldDef::text(kCampoCodigo, kLarguraCodigo), ds::FieldDef::text(kCampoDescricao, kLarguraDescricao)};
}

// Leaves the table open, ordered by code and on its first row. A missing file is not an error: an
// empty table is created and saved at once, which means that opening can also fail on writing.
// larguraFixa matters only in that case, since an existing file is loaded as it is.
void abreTabelaCodigos(ds::Dataset &tabela, const QString &arquivoDados, bool larguraFixa)
{
    if (!QFile::exists(arquivoDados)) {
        preencheTabela(tabela, {}, larguraFixa);
        gravaTabelaCodigos(tabela, arquivoDados);
        return;
    }
    tabela.close();
    try {
        tabela.loadFromFile(arquivoDados);
    } catch (const ds::FileError &e) {
        // The size is looked at only after loading has failed, to tell a file of 0 bytes, which
        // has its own advice, from other causes.
        if (QFileInfo(arquivoDados).size() == 0)
            throw ErroArquivo(QStringLiteral("O arquivo da tabela de códigos %1 está vazio (0 bytes): uma gravação "
                                           "anterior não chegou ao disco.\rImporte a tabela novamente pelo arquivo "
                                           "texto, ou apague o arquivo para recomeçá-la vazia.")
                                .arg(arquivoDados));
        throw ErroArquivo(QStringLiteral("Não foi possível abrir a tabela de códigos %1.\rMotivo: %2.")
                            .arg(arquivoDados, motivoDoArquivo(e)));
    }
    if (!tabela.hasField(kCampoCodigo) || !tabela.hasField(kCampoDescricao)) {
        // The file loaded well but holds other data, so it is closed before the error and the
        // caller is not left with an unrelated dataset open.
        tabela.close();
        throw ErroArquivo(QStringLiteral("O arquivo %1 não é uma tabela de códigos (campos CODIGO e DESCRICAO).")
                            .arg(arquivoDados));
    }
    tabela.setIndexFieldNames(kCampoCodigo);
    tabela.first();
}

void gravaTabelaCodigos(const ds::Dataset &tabela, const QString &arquivoDados)
{
    try {
        tabela.saveToFile(arquivoDados, ds::Dataset::Xml);
    } catch (const ds::FileError &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1.\rMotivo: %2.")
                            .arg(arquivoDados, motivoDoArquivo(e)));
    } catch (const ds::Error &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1.\r%2").arg(arquivoDados, e.message()));
    }
}

// Cuts by position, not by separator: columns 1 to 20 are the code, 21 to 270 the description, and
// the rest is ignored. A line with 101, 17 spaces and CAIXA gives 101 and CAIXA. A line of 20
// characters or fewer gives an empty description. For a blank line the result is false and the
// output stays untouched.
bool leLinhaCodigo(const QString &linha, CodigoTCE *codigo)
{
    if (EstaEmBranco(linha))
        return false;
    codigo->codigo = semBrancosNasPontas(linha.left(kLarguraCodigo));
    codigo->descricao = semBrancosNasPontas(linha.mid(kLarguraCodigo, kLarguraDescricao));
    return true;
}

// Tests the raw line as well as the cut code, because trimming could already have removed the
// characters in question. The number counts from 1 and appears in the message.
void confereLinhaCodigo(const QString &linha, const CodigoTCE &codigo, int numero)
{
    // Only builds the exception; each test below throws it.
    const auto recusa = [numero](const QString &motivo) {
        return ErroArquivo(QStringLiteral("Linha %1 do arquivo: %2").arg(numero).arg(motivo));
    };
    // The three bytes of a UTF-8 mark read as Windows-1252 text.
    if (numero == 1 && linha.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        throw recusa(QStringLiteral("o arquivo começa com a marca de texto UTF-8 (BOM). Grave-o como texto "
                                    "ANSI (Windows-1252), sem a marca."));
    // Tested before the other control characters, since a tab (0x09) would also fail the next test
    // and get its less helpful message. A tab counts as one character and would shift the columns.
    if (linha.contains(QLatin1Char('\t')))
        throw recusa(QStringLiteral("tem um caractere de tabulação. O código ocupa as colunas 1 a 20 e a "
                                    "descrição as colunas 21 a 270, completadas com espaços."));
    for (const QChar c : linha)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw recusa(QStringLiteral("tem um caractere de controle (código %1), que a tabela não guarda.")
                             .arg(c.unicode()));
    if (codigo.codigo.isEmpty())
        throw recusa(QStringLiteral("o código (colunas 1 a 20) está em branco."));
}

// The inverse of leLinhaCodigo: 101 is followed by 17 spaces, so that the description starts at
// column 21.
QString linhaCodigo(const CodigoTCE &codigo)
{
    return CompletaEspacos(codigo.codigo, kLarguraCodigo) + CompletaEspacos(codigo.descricao, kLarguraDescricao);
}

QStringList leArquivoTexto(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível abrir o arquivo %1 (%2)").arg(arquivo, file.errorString()));
    const QByteArray conteudo = file.readAll();
    // readAll returns whatever it got before a failure, so without this test a partly read file
    // would pass for a shorter one.
    if (file.error() != QFileDevice::NoError)
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 (%2)").arg(arquivo, file.errorString()));
    QString texto = fb::win1252::decode(conteudo);
    // The pair has to be replaced before the single CR; otherwise each CR LF would become two
    // breaks, adding blank lines and falsifying the line numbers in messages. Blank lines inside
    // the file are kept for the same numbering.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (linhas.last().isEmpty())
        linhas.removeLast();   // the end of the last line, or an empty file
    return linhas;
}

// The whole content is encoded in memory first, so a line that Windows-1252 can't represent stops
// the export before the file is touched.
void gravaArquivoTexto(const QString &arquivo, const QStringList &linhas)
{
    QByteArray conteudo;
    for (const QString &linha : linhas) {
        bool ok = true;
        conteudo += fb::win1252::encode(linha, &ok);
        if (!ok)
            throw ErroArquivo(QStringLiteral("A linha \"%1\" tem caracteres que o arquivo texto (Windows-1252) não "
                                           "representa.")
                                .arg(linha.trimmed()));
        conteudo += "\r\n";
    }
    try {
        files::writeWhole(arquivo, conteudo);
    } catch (const files::WriteError &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1 (%2)").arg(arquivo, motivoDaGravacao(e)));
    }
}

// Returns the number of codes stored, which leaves out blank lines. A refused line throws before
// gravaTabelaCodigos is reached, so the existing data file stays as it was. Repeated codes are all
// kept.
int importaArquivoTexto(const QString &arquivoTexto, const QString &arquivoDados,
                        const std::function<void(int, int)> &progresso)
{
    const int total = ContaLinhas(arquivoTexto);
    const QStringList linhas = leArquivoTexto(arquivoTexto);
    QList<CodigoTCE> codigos;
    for (int i = 0; i < linhas.size(); ++i) {
        CodigoTCE c;
        if (leLinhaCodigo(linhas.at(i), &c)) {
            confereLinhaCodigo(linhas.at(i), c, i + 1);
            codigos << c;
        }
        // Called for blank lines too, so that the count advances with the file and not with the
        // codes found.
        if (progresso)
            progresso(i + 1, total);
    }
    ds::Dataset tabela;
    preencheTabela(tabela, codigos, true);
    gravaTabelaCodigos(tabela, arquivoDados);
    return int(codigos.size());
}

// BALCO is selected only because a DISTINCT query can order just by selected columns. It also lets
// one code and description come back once per BALCO: accounts 1 and 2 both with 101 CAIXA give two
// rows, which the contains test below reduces to one.
QList<CodigoTCE> codigosExtraDoProduto(fb::Connection &conexao)
{
    fb::Transaction leitura(conexao, fb::Transaction::ReadOnly);
    const QList<QVariantList> linhas = fb::queryAll(
        leitura,
        QStringLiteral("SELECT DISTINCT X.BALCO, X.BALCO_TCE, X.DESCRICAO FROM EXTRA X "
                       "JOIN DESDIS D ON D.FICHA_EXTRA = X.EXTRA AND D.EMPRESA = X.EMPRESA "
                       "JOIN RECDIS R ON R.FICHA_EXTRA = X.EXTRA AND R.EMPRESA = X.EMPRESA "
                       "WHERE R.EXTRA = 'S' AND D.EXTRA = 'S' AND X.BALCO_TCE IS NOT NULL "
                       "ORDER BY X.BALCO, X.BALCO_TCE, X.DESCRICAO"));
    // All rows are already in memory, so the read transaction ends before they are processed.
    leitura.commit();
    QList<CodigoTCE> codigos;
    for (const QVariantList &linha : linhas) {
        const CodigoTCE c{linha.value(1).toString(), linha.value(2).toString()};
        if (!codigos.contains(c))
            codigos << c;
    }
    return codigos;
}

// Listed codes come first and win: a product code is added only if the list lacks it, whatever its
// description. With 101 listed, the product's 101 is skipped and its 205 is appended at the end.
QStringList linhasExportacao(const QList<CodigoTCE> &listados, const QList<CodigoTCE> &doProduto)
{
    QStringList linhas;
    QSet<QString> codigos;
    for (const CodigoTCE &c : listados) {
        linhas << linhaCodigo(c);
        codigos.insert(c.codigo);
    }
    for (const CodigoTCE &c : doProduto)
        if (!codigos.contains(c.codigo))
            linhas << linhaCodigo(c);
    return linhas;
}

} // namespace cadastros
