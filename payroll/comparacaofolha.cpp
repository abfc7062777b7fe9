/*
 * Turns a month, the installation's parameters and an external payroll file into two totals that
 * can be compared, and copies that file to its delivery place. The caller takes the query from
 * sqlLiquidacoesFolha() and binds to it what periodoDoMes() and codigoMunicipio() give, while
 * leArquivoFolha() fills a list line by line through interpretaLinhaFolha(). totalDaLista() then
 * sums each list for comparaTotais(). Nothing but constant data is kept between calls, and trouble
 * is reported by exceptions, so the calling window decides what to show.
 */
#include "comparacaofolha.h"

#include "dataset.h"
#include "field.h"
#include "funcoes_tce.h"
#include "inifile.h"
#include "layoutfolha.h"
#include "motivos.h"
#include "pastas.h"
#include "safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace folha {

const QString kSemMunicipio = QString::fromUtf8(
    "O Código do Município não está definido.\r\n"
    "Informe o \"Cód. Município\" na janela de Geração dos Arquivos do SIM antes de pesquisar.");
const QString kConferem = QStringLiteral("Os Valores Conferem");
const QString kNaoConferem =
    QString::fromUtf8("Valores não Conferem - Analise com Atenção para Localizar as Diferênças");
const QString kOrigemNaoEncontrada = QString::fromUtf8("Arquivo de Origem Não Encontrado!");
const QString kSemPastaSaida = QString::fromUtf8(
    "A pasta de saída dos arquivos do SIM não está definida.\r\n"
    "Informe o \"Caminho\" na janela de Geração dos Arquivos do SIM antes de copiar.");

namespace {

// Width of the text fields of the file list.
constexpr int kLargura = 10;

// The start of a refusal, Linha 7 do arquivo "C:\FOLHA\FP201303.CPF", or
// without the file's name when it is not known.
QString localDaLinha(int numeroLinha, const QString &arquivo)
{
    if (arquivo.isEmpty())
        return QStringLiteral("Linha %1 do arquivo").arg(numeroLinha);
    // Both values go into one arg() call, so a "%1" or "%2" that happens to stand in the path is
    // left as it is and not taken for a place to fill.
    return QStringLiteral("Linha %1 do arquivo \"%2\"").arg(QString::number(numeroLinha),
                                                          QDir::toNativeSeparators(arquivo));
}

} // namespace

QStringList itensMeses()
{
    // The position follows the month (index 0 is month 1), and each item has to begin with its
    // two-digit number, because mesDaReferencia() reads only those two characters.
    return {QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QString::fromUtf8("03 - Março"),
            QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
            QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
            QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
}

int mesDaReferencia(const QString &texto)
{
    // Nothing is trimmed before the cut: "03 - Março" gives "03", but " 03" gives " 0" and "3"
    // stays "3", and both of these are refused.
    const QString mes = texto.left(2);
    static const QRegularExpression doisDigitos(QStringLiteral("^[0-9]{2}$"));
    // A text that fails the pattern becomes 0, which the range check below refuses together with
    // numbers such as "00" and "13".
    const int numero = doisDigitos.match(mes).hasMatch() ? mes.toInt() : 0;
    if (numero < 1 || numero > 12)
        throw MesInvalido(QString::fromUtf8("Mês de referência inválido: \"%1\".\r\nEscolha um mês de 01 a 12 na lista.")
                              .arg(texto.trimmed()));
    return numero;
}

Periodo periodoDoMes(int ano, int mes)
{
    Periodo p;
    // For 2013, month 1 gives 2 to 31 January and month 3 gives 1 to 31 March. Both ends belong to
    // the period.
    p.inicio = QDate(ano, mes, mes == 1 ? 2 : 1);
    p.fim = QDate(ano, mes, UltimoDiaMes(mes, ano));
    return p;
}

QString sqlLiquidacoesFolha()
{
    // The upper bound is "before the day after DTFIM", so a liquidation with a time of day on the
    // last day still counts. Each join is an inner one: a liquidation without a match drops out,
    // and one that matched twice would be summed twice. VARUR_FOLHA thus acts as the filter for
    // payroll, by CATEC and type, where an expense without a type counts as '00'. The column names
    // are the ones the window's field list and grid use.
    return QStringLiteral(
        "SELECT D.CATEC, Z.CODIGO_ORG, Z.EMPRESA, D.DATAE, D.NEMPG, A.DATAE AS DTLIQ,\n"
        "       EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES,\n"
        "       CAST('000' AS CHAR(3)) AS NUMSUB,\n"
        "       CAST(COALESCE(SUBSTRING(D.VARUR_TIPOFOLHA FROM 1 FOR 2), '00') AS VARCHAR(2)) AS TIPO,\n"
        "       SUM(A.VADEM) AS VADEM\n"
        "FROM VIEWLIQ A\n"
        "JOIN DESPES D ON D.PKEMP = A.PKEMP\n"
        "JOIN DESDIS B ON B.FICHA = D.FICHA\n"
        "JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA\n"
        "JOIN ORGAO_PRESTACAO O ON O.CODIGO_ORG = Z.CODIGO_ORG\n"
        "JOIN DESFOR C ON C.CODIF = D.CODIF\n"
        "JOIN VARUR_FOLHA F ON F.CATEC = D.CATEC\n"
        "    AND F.TIPO = CAST(COALESCE(SUBSTRING(D.VARUR_TIPOFOLHA FROM 1 FOR 2), '00') AS VARCHAR(2))\n"
        "WHERE A.DATAE >= CAST(:DTINI AS DATE) AND A.DATAE < CAST(:DTFIM AS DATE) + 1\n"
        "  AND B.EXTRA = 'N'\n"
        "  AND A.VADEM > 0\n"
        "  AND O.CODIGO_MUN_ORG = CAST(:MUNICIPIO AS INTEGER)\n"
        "GROUP BY D.CATEC, Z.CODIGO_ORG, Z.EMPRESA, D.DATAE, D.NEMPG, A.DATAE, D.VARUR_TIPOFOLHA");
}

int codigoMunicipio(const QString &arquivoParametros)
{
    const QString texto =
        profile::IniFile(arquivoParametros).readString(kSecaoVarur, QStringLiteral("UNIDADE")).trimmed();
    // An empty value gets its own message, since the user has to fill in the code; a value that is
    // present but unusable is quoted in the second message instead.
    if (texto.isEmpty())
        throw ErroAplicacao(kSemMunicipio);
    // The court's code of a municipality as the run writes it, not zero.
    const QString codigo = CodigoMunicipioSIM(texto);
    if (codigo.isEmpty() || codigo == u"000")
        throw ErroAplicacao(
            QString::fromUtf8("O valor %1 da chave UNIDADE (seção VARUR) do arquivo \"%2\" não é um Código do Município "
                              "válido: o código tem de 1 a 3 dígitos e não é zero.\r\n"
                              "Informe o \"Cód. Município\" na janela de Geração dos Arquivos do SIM antes de pesquisar.")
                .arg(ds::quoteValue(texto), QDir::toNativeSeparators(arquivoParametros)));
    // The conversion is decimal, so leading zeros only disappear: "057" becomes 57, the number
    // that the query's MUNICIPIO parameter takes.
    return codigo.toInt();
}

QList<ds::FieldDef> camposArquivoFolha()
{
    using ds::FieldDef;
    // leArquivoFolha(), referenciasForaDoMes() and the window's grid find these fields by name, so
    // a renamed field must change there too. The text widths match the cuts made in
    // interpretaLinhaFolha(). VALOR is the field that totalDaLista() sums for the file's side.
    return {FieldDef::fixedText(QStringLiteral("ARQ"), kLargura).setLabel(QStringLiteral("ARQUIVO")),
            FieldDef::fixedText(QStringLiteral("MUN"), kLargura).setLabel(QStringLiteral("MUNICIPIO")),
            FieldDef::fixedText(QStringLiteral("ORGAO"), kLargura).setLabel(QString::fromUtf8("ÓRGÃO")),
            FieldDef::fixedText(QStringLiteral("UNID"), kLargura).setLabel(QStringLiteral("UNIDADE")),
            FieldDef::fixedText(QStringLiteral("REF"), kLargura).setLabel(QString::fromUtf8("REFÊRENCIA")),
            FieldDef::fixedText(QStringLiteral("TIPO"), 2),
            FieldDef::date(QStringLiteral("DATA")).setFormat(QStringLiteral("dd/mm/yyyy")),
            FieldDef::currency(QStringLiteral("VALOR")).setFormat(QStringLiteral("###,##0.00"))};
}

LinhaFolha interpretaLinhaFolha(const QString &linha, int numeroLinha)
{
    // With an empty name the refusal reads "Linha 7 do arquivo: ..." and gives no path.
    return interpretaLinhaFolha(linha, numeroLinha, QString());
}

LinhaFolha interpretaLinhaFolha(const QString &linha, int numeroLinha, const QString &arquivo)
{
    // Built once and captured by reference in the two lambdas below, which therefore must not
    // outlive this call.
    const QString local = localDaLinha(numeroLinha, arquivo);
    const auto linhaInvalida = [&local](const QString &motivo) {
        return LinhaInvalida(local + QStringLiteral(": ") + motivo + u'.');
    };
    // Builds the refusal for one item. The item number is the position in the file's line, counted
    // from 1, as in the item() calls below.
    const auto invalido = [&local](int numeroItem, const char *nome, const QString &motivo) {
        return LinhaInvalida(local + QStringLiteral(", item %1 (%2): ").arg(numeroItem).arg(QLatin1String(nome))
                             + motivo + u'.');
    };
    // Checked on the raw line before it is split, so the mark is reported as such and not as part
    // of a bad date or amount.
    if (const QString motivo = motivoMarcaFimDeArquivo(linha); !motivo.isEmpty())
        throw linhaInvalida(motivo);

    // Split as the payroll import splits: a quoted item ends at its closing
    // quote, so a comma inside it stays in it.
    const QStringList itens = separaItens(linha);
    // Items past the layout's last one mean the items were shifted, as the
    // import refuses them: the amount would be read from another item.
    static const TipoFolha &fp = *tipoPorTabela(QStringLiteral("SIM958"));
    // The layout entry is looked up once, at the first line read, and the limit is its number of
    // columns, so a change of the layout moves this check along with it.
    if (const QString motivo = motivoItensDeMais(itens, fp.colunas.size(), fp.tipo); !motivo.isEmpty())
        throw linhaInvalida(motivo);
    // Item n (from 1), empty when the line has fewer items.
    const auto item = [&itens](int n) { return n <= itens.size() ? itens.at(n - 1) : QString(); };
    // A text keeps no double quote, as the list has always shown it.
    const auto texto = [&item](int n, int largura) {
        // Quotes go before the cut, so they take no room: a quoted ten-character text keeps all
        // ten characters.
        QString t = item(n);
        t.remove(u'"');
        return t.left(largura);
    };

    LinhaFolha l;
    l.ARQ = texto(1, kLargura);
    l.MUN = texto(2, kLargura);
    l.ORGAO = texto(4, kLargura);
    l.UNID = texto(5, kLargura);
    l.TIPO = texto(7, 2);
    if (!item(6).isEmpty()) {
        const QString ref = item(6);
        // The item holds year then month: "201303" gives "03" from position 4 and "2013" from the
        // left, hence "03/2013". referenciasForaDoMes() relies on the month standing first.
        l.REF = (ref.mid(4, 2) + u'/' + ref.left(4)).left(kLargura);
    }

    // Date and amount are read as the payroll import reads them: a file that
    // imports is compared, and an amount is shown only when it is shown exactly.
    if (const QString motivo = leDataFolha(item(8), &l.DATA); !motivo.isEmpty())
        throw invalido(8, "DTEMISFPAG", motivo);
    std::optional<fb::Decimal> valor;
    if (const QString motivo = leValorFolha(item(10), kCasasValorFolha, &valor); !motivo.isEmpty())
        throw invalido(10, "TTPROVORCA", motivo);
    // Four decimals match the running total in leArquivoFolha(). An absent amount stays absent and
    // does not become zero, so the list shows an empty cell.
    if (valor)
        l.VALOR = valor->rescaled(4);
    return l;
}

void leArquivoFolha(const QString &arquivo, ds::Dataset &lista)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QString::fromUtf8("Não foi possível abrir o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    // The whole file is in memory before the first row is appended, so a failed read leaves the
    // list untouched.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivo(QString::fromUtf8("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    QStringDecoder ansi("windows-1252");
    // An end-of-file mark after the last line is no line.
    const QString conteudo = ansi.decode(semMarcaFinal(bytes));

    // A line ends at CR LF, LF or a lone CR.
    static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
    // The pattern tries CR LF first; otherwise each such line end would count twice and open an
    // empty line between two rows. Only one empty piece is dropped at the end, so an empty file
    // gives no rows, while "A\n\n" still gives two lines, the second one blank.
    QStringList linhas = conteudo.split(fimDeLinha);
    // A line end after the last line opens no further line.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    int numero = 0;
    // Kept only to notice an overflow at the line that causes it; the total shown on screen is
    // summed again from the list by totalDaLista().
    fb::Decimal total(0, 4);
    for (const QString &linha : std::as_const(linhas)) {
        ++numero;
        const LinhaFolha l = interpretaLinhaFolha(linha, numero, arquivo);
        if (l.VALOR) {
            try {
                // The sum is tried before the row is appended, so the refused line itself never
                // enters the list.
                total = total + *l.VALOR;
            } catch (const fb::DecimalOverflow &) {
                throw TotalExcedido(localDaLinha(numero, arquivo)
                                    + QString::fromUtf8(": com o valor %1 o total do arquivo passa do maior valor "
                                                        "que a comparação soma.")
                                          .arg(l.VALOR->toString()));
            }
        }
        lista.append();
        const auto texto = [&lista](const char *campo, const QString &valor) {
            // An empty text is not written, so the field stays unset in the new row.
            if (!valor.isEmpty())
                lista.field(QLatin1String(campo)).setAsString(valor);
        };
        texto("ARQ", l.ARQ);
        texto("MUN", l.MUN);
        texto("ORGAO", l.ORGAO);
        texto("UNID", l.UNID);
        texto("REF", l.REF);
        texto("TIPO", l.TIPO);
        if (l.DATA.isValid())
            lista.field(QStringLiteral("DATA")).setAsDate(l.DATA);
        if (l.VALOR)
            lista.field(QStringLiteral("VALOR")).setAsDecimal(*l.VALOR);
        lista.post();
    }
}

QStringList referenciasForaDoMes(const ds::Dataset &lista, int mes)
{
    QStringList fora;
    if (!lista.isActive())
        return fora;
    // The slash is part of the prefix: month 3 looks for "03/", which "03/2013" has and "04/2013"
    // has not. The year is not compared, so "03/2012" passes for month 3 as well.
    const QString mm = QStringLiteral("%1/").arg(mes, 2, 10, QLatin1Char('0'));
    const int f = lista.fieldIndex(QStringLiteral("REF"));
    for (int r = 0; r < lista.recordCount(); ++r) {
        const QString ref = lista.value(r, f).toString().trimmed();
        if (!ref.isEmpty() && !ref.startsWith(mm) && !fora.contains(ref))
            fora << ref;
    }
    return fora;
}

QStringList referenciasDoArquivoForaDoMes(const QString &arquivo, int mes)
{
    // A private list that ends with the call, so a file can be checked without disturbing what a
    // window shows.
    ds::Dataset lista;
    lista.setFieldDefs(camposArquivoFolha());
    lista.createDataSet();
    leArquivoFolha(arquivo, lista);
    return referenciasForaDoMes(lista, mes);
}

Comparacao comparaTotais(const std::optional<fb::Decimal> &liquidacoes, const std::optional<fb::Decimal> &arquivo)
{
    if (!liquidacoes || !arquivo)
        return Comparacao::SemResultado;
    // The file's side carries four decimals and the liquidations two, so both are brought to cents
    // first: 1500.0000 and 1500.00 agree.
    return liquidacoes->rescaled(2) == arquivo->rescaled(2) ? Comparacao::Conferem : Comparacao::NaoConferem;
}

std::optional<fb::Decimal> totalDaLista(const ds::Dataset &lista, const QString &campo)
{
    if (!lista.isActive() || lista.isEmpty())
        return std::nullopt;
    // Past the check above there is at least one row, so an invalid sum means that no row has a
    // value. That is a total of zero, which can be compared, unlike the missing total of an empty
    // list.
    const QVariant soma = lista.sum(campo);
    if (!soma.isValid())
        return fb::Decimal(0, 2);
    // Exact fields sum to a decimal; the lists here hold no other amounts.
    if (soma.userType() != qMetaTypeId<fb::Decimal>())
        throw ErroAplicacao(QStringLiteral("O campo %1 não é um valor exato.").arg(campo));
    return soma.value<fb::Decimal>();
}

QString destinoDaCopia(const QString &pastaSaida, int mes, const QString &origem)
{
    if (pastaSaida.trimmed().isEmpty())
        throw CopiaFalhou(kSemPastaSaida);
    // Either kind of slash may end the folder part. Without one both searches give -1, and the
    // name then starts at 0, which takes the whole text.
    const qsizetype barra = std::max(origem.lastIndexOf(u'\\'), origem.lastIndexOf(u'/'));
    const QString nome = origem.mid(barra + 1);
    // The month is joined straight to pastaSaida, which must therefore end in its own separator:
    // "C:\SIM\", month 3 and "D:\FP201303.CPF" give "C:\SIM\03\FP201303.CPF" on Windows.
    return pastaSaida + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QDir::separator() + nome;
}

void copiaArquivo(const QString &origem, const QString &destino)
{
    const QString de = caminhoNativo(origem);
    const QString para = caminhoNativo(destino);
    // The origin is tested before the destination, so a missing origin creates no folder. A folder
    // given as origin is refused here too.
    if (origem.trimmed().isEmpty() || !QFileInfo(de).isFile())
        throw CopiaFalhou(kOrigemNaoEncontrada);

    const QFileInfo alvo(para);
    // A destination without its folder would land beside the program.
    if (alvo.isRelative())
        throw CopiaFalhou(QString::fromUtf8("O destino \"%1\" não é um caminho completo: informe a pasta de "
                                            "destino.")
                              .arg(destino));
    if (alvo.fileName().isEmpty() || alvo.isDir())
        throw CopiaFalhou(QString::fromUtf8("O destino \"%1\" não nomeia um arquivo.").arg(destino));
    const QString pasta = alvo.absolutePath();
    // mkdir() makes just the last level and fails when the parent is missing, so a mistyped path
    // does not grow a whole tree of folders.
    if (!QFileInfo(pasta).isDir() && !QDir().mkdir(pasta))
        throw CopiaFalhou(QString::fromUtf8("Não é possível criar o diretório: ") + QDir::toNativeSeparators(pasta));

    QFile entrada(de);
    if (!entrada.open(QIODevice::ReadOnly))
        throw CopiaFalhou(QString::fromUtf8("Não foi possível ler o arquivo de origem \"%1\": %2")
                              .arg(origem, entrada.errorString()));
    // Read completely before anything is written: a read that fails halfway leaves an earlier file
    // at the destination as it was.
    const QByteArray conteudo = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        throw CopiaFalhou(QString::fromUtf8("Não foi possível ler o arquivo de origem \"%1\": %2")
                              .arg(origem, entrada.errorString()));
    entrada.close();
    try {
        files::writeWhole(para, conteudo);
    } catch (const files::WriteError &e) {
        // Turned into CopiaFalhou so that callers have one exception type to expect for a copy
        // that did not happen.
        throw CopiaFalhou(QString::fromUtf8("Não foi possível copiar o arquivo para \"%1\": %2").arg(destino, motivoDaGravacao(e)));
    }
}

} // namespace folha
