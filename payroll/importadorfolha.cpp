/*
 * Loads one external payroll file into the table of its type, for the year and month set
 * beforehand with defineReferencia. importa finds the file, reads it whole, and then works in a
 * single transaction: it looks for rows of the same reference, deletes them if allowed, and checks
 * and inserts the file line by line. The first line that fails a check ends the import before the
 * commit. The ResultadoTipo is filled along the way, so at a failure it already holds the file,
 * line and field that mensagem puts into the text for the user.
 */
#include "importadorfolha.h"

#include "field.h"
#include "pastas.h"
#include "firebird.h"
#include "win1252.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace folha {

namespace {

// What the table's columns hold, in the order of the type's columns, as
// the database defines them.
struct ColunaTabela
{
    int largura = 0;                  // characters of a text column; 0: not a text column
    int casas = kCasasValorFolha;     // decimals an amount keeps in it
};

std::vector<ColunaTabela> colunasTabela(fb::Transaction &transacao, const TipoFolha &tipo)
{
    // The condition is never true, so no row is read; the statement serves only to learn the width
    // and scale of each column.
    fb::Statement consulta(transacao, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                          .arg(tipo.nomesColunas().join(QStringLiteral(", ")), tipo.tabela));
    std::vector<ColunaTabela> colunas;
    for (const fb::Column &c : consulta.columns()) {
        // The scale is negative for decimals: -1 gives one decimal and 0 gives none. The limits
        // keep a positive scale from giving a negative count and a finer one from exceeding
        // kCasasValorFolha.
        ColunaTabela coluna;
        coluna.largura = c.charLength();
        // A text column keeps the amount as the file wrote it; a number
        // column keeps the decimals of its scale, and the database would
        // round away any more.
        if (!c.isText())
            coluna.casas = std::min(kCasasValorFolha, std::max(0, -c.scale));
        colunas.push_back(coluna);
    }
    return colunas;
}

QString sqlInsercao(const TipoFolha &tipo)
{
    // One marker per column, so two columns give "?, ?". importa binds by position, so the names
    // must come in the order of tipo.colunas.
    QStringList marcas;
    for (qsizetype i = 0; i < tipo.colunas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tipo.tabela, tipo.nomesColunas().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

} // namespace

QString ResultadoTipo::mensagem() const
{
    QString texto = QStringLiteral("Erro ao importar arquivo. ") + tabela;
    QStringList detalhes;
    if (!arquivo.isEmpty())
        detalhes << QStringLiteral("Arquivo: ") + QDir::toNativeSeparators(arquivo);
    if (linha > 0)
        detalhes << QStringLiteral("Linha: ") + QString::number(linha);
    if (!campo.isEmpty())
        detalhes << QStringLiteral("Campo: ") + campo;
    if (!motivo.isEmpty())
        detalhes << QStringLiteral("Motivo: ") + motivo;
    if (!erroBanco.isEmpty())
        detalhes << QStringLiteral("Erro do banco de dados: ") + erroBanco;
    if (!detalhes.isEmpty())
        texto += QStringLiteral("\r\r") + detalhes.join(u'\r');
    return texto;
}

ImportadorFolha::ImportadorFolha(fb::Connection &conexao)
    : m_conexao(conexao)
{
}

void ImportadorFolha::defineReferencia(const QString &ano, const QString &mes)
{
    // Year and month are both checked before either is stored, so a refused reference leaves the
    // previous one in force.
    if (!anoValido(ano))
        throw ReferenciaInvalida(textoAnoInvalido(ano));
    bool ok = false;
    const int numero = mes.toInt(&ok);
    // toInt alone would accept a sign or a blank: "+1" has two characters and reads as 1, and only
    // the digit tests refuse it. The size is tested first, which keeps at(0) and at(1) within the
    // text.
    if (mes.size() != 2 || !ok || numero < 1 || numero > 12 || !mes.at(0).isDigit() || !mes.at(1).isDigit())
        throw ReferenciaInvalida(QString::fromUtf8("O mês \"%1\" não é válido: informe um mês de 01 a 12.").arg(mes));
    m_ano = ano;
    m_mes = mes;
}

QString ImportadorFolha::arquivoDoTipo(const TipoFolha &tipo, const QString &pasta) const
{
    return localizaArquivo(cortaBrancos(nomeArquivoFolha(pasta, tipo.tipo, m_ano, m_mes)));
}

ResultadoTipo ImportadorFolha::importa(const TipoFolha &tipo, const QString &pasta)
{
    // Calling importa before defineReferencia is an error of the caller and is thrown, not
    // reported in the result.
    if (m_ano.isEmpty())
        throw ReferenciaInvalida(QString::fromUtf8("O mês da importação não foi informado."));

    ResultadoTipo r;
    r.tabela = tipo.tabela;
    r.arquivo = arquivoDoTipo(tipo, pasta);
    // A file that is not there is no failure: the result goes back with an empty arquivo and its
    // initial situation.
    if (r.arquivo.isEmpty())
        return r;

    // Captures r by reference, so the line, field or database error set before the call is part of
    // the copy returned.
    auto falha = [&r](const QString &motivo) {
        r.situacao = ResultadoTipo::Falhou;
        r.registros = 0;
        r.motivo = motivo;
        return r;
    };

    QFile arquivo(r.arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(QString::fromUtf8("não foi possível abrir o arquivo (%1)").arg(arquivo.errorString()));
    // The whole content is in memory before the transaction starts, so a read error can no longer
    // interrupt it halfway.
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return falha(QString::fromUtf8("não foi possível ler o arquivo (%1)").arg(arquivo.errorString()));
    arquivo.close();

    const QString referencia = anoMes();
    const qsizetype quantidade = tipo.colunas.size();
    try {
        fb::Transaction transacao(m_conexao);
        const QVariant existe = fb::queryValue(
            transacao, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE DTREFEDOCU = ?").arg(tipo.tabela),
            {referencia});
        // Any row of this reference counts as an earlier import. Unless apagaImportados is set,
        // the rows stay and nothing is imported.
        if (existe.isValid()) {
            if (!apagaImportados) {
                transacao.rollback();
                return r;
            }
            // Deletion and insertions share the transaction, so the old rows are replaced by the
            // new ones in one commit.
            fb::Statement apaga(transacao, QStringLiteral("DELETE FROM %1 WHERE DTREFEDOCU = ?").arg(tipo.tabela));
            apaga.bind(0, referencia);
            apaga.execute();
        }

        const std::vector<ColunaTabela> colunas = colunasTabela(transacao, tipo);
        fb::Statement insere(transacao, sqlInsercao(tipo));
        int registros = 0;
        int numeroLinha = 0;
        QStringList itens;
        // An end-of-file mark after the last line is no line.
        const QByteArrayView texto = semMarcaFinal(conteudo);
        qsizetype inicio = 0;
        const qsizetype tamanho = texto.size();
        // Line ends may be "\n" or "\r\n", and the last line may have none. In "A\r\nB" the first
        // pass finds fim 2 and corte 1 and takes "A"; the second starts at 3 and runs to the end.
        // A final "\n" adds no empty line, because inicio then equals tamanho.
        while (inicio < tamanho) {
            qsizetype fim = texto.indexOf('\n', inicio);
            if (fim < 0)
                fim = tamanho;
            qsizetype corte = fim;
            // The first test keeps an empty line from looking at a byte before its own start.
            if (corte > inicio && texto.at(corte - 1) == '\r')
                --corte;
            const QString linha = fb::win1252::decode(texto.data() + inicio, corte - inicio);
            inicio = fim + 1;
            ++numeroLinha;
            // Set before the checks, so that a refusal or a database error from here on names this
            // line.
            r.linha = numeroLinha;

            if (QString motivo = motivoMarcaFimDeArquivo(linha); !motivo.isEmpty())
                return falha(motivo);
            separaItens(linha, itens);
            // With at least quantidade items, itens.at(c) is valid for each column in the loop
            // below.
            if (itens.size() < quantidade)
                return falha(QString::fromUtf8("a linha tem %1 campo(s); o arquivo %2 deve ter %3")
                                 .arg(itens.size())
                                 .arg(tipo.tipo)
                                 .arg(quantidade));
            if (QString motivo = motivoItensDeMais(itens, quantidade, tipo.tipo); !motivo.isEmpty())
                return falha(motivo);
            for (qsizetype c = 0; c < quantidade; ++c) {
                const ColunaFolha &coluna = tipo.colunas.at(c);
                QString valor = TiraVirgula(itens.at(c));
                // A date, month, number or amount is checked as the file wrote it:
                // the comma that the cleaning drops ("1,50" would become 150) is refused.
                const ColunaTabela &naTabela = colunas[size_t(c)];
                const QString lido = coluna.formato == Formato::Texto ? valor : cortaBrancos(itens.at(c));
                QString motivo = motivoFormato(coluna.formato, lido, referencia, naTabela.casas);
                // An amount of the layout that the table's column cannot keep says so.
                if (!motivo.isEmpty() && naTabela.casas < kCasasValorFolha
                    && motivoFormato(coluna.formato, lido, referencia).isEmpty())
                    motivo += QString::fromUtf8(" (a coluna %1 do banco de dados guarda %2)")
                                  .arg(coluna.nome,
                                       naTabela.casas == 0 ? QString::fromUtf8("só valores inteiros")
                                                           : QString::fromUtf8("%1 casa decimal").arg(naTabela.casas));
                // The cleaned value is measured, since that is what gets stored; a width of 0
                // means there is no limit to check. Testing here lets the message name the field:
                // 11 characters for a width of 10 are refused before the database sees them.
                const int largura = naTabela.largura;
                if (motivo.isEmpty() && largura > 0 && valor.size() > largura)
                    motivo = QString::fromUtf8("%1 tem %2 caracteres; o máximo é %3")
                                 .arg(ds::quoteValue(valor))
                                 .arg(valor.size())
                                 .arg(largura);
                if (!motivo.isEmpty()) {
                    // Fields are counted from 1 for the user, so index 0 shows as "1 - " and the
                    // column name.
                    r.campo = QStringLiteral("%1 - %2").arg(c + 1).arg(coluna.nome);
                    return falha(motivo);
                }
                // An empty field is stored as NULL. Otherwise valor is moved away here, so it must
                // not be used after this.
                insere.bind(int(c), valor.isEmpty() ? QVariant() : QVariant(std::move(valor)));
            }
            // The statement is prepared once and run per line; every column is bound again each
            // time, so no value of the previous line remains.
            insere.run();
            ++registros;
        }
        // A failure of the commit concerns the whole file. With the line back at 0, the handler
        // below picks the message about the file instead of the one about a line.
        r.linha = 0;
        transacao.commit();
        r.situacao = ResultadoTipo::Importado;
        r.registros = registros;
        return r;
    } catch (const fb::Error &e) {
        // The same handler serves errors before the first line, such as a failed deletion, where
        // linha is still 0.
        r.erroBanco = e.message();
        return falha(r.linha > 0 ? QString::fromUtf8("o banco de dados recusou a linha")
                                 : QString::fromUtf8("o banco de dados recusou a importação do arquivo"));
    }
}

} // namespace folha
