/*
 * Takes payroll lines apart, checks their values and finds a type's file on disk. separaItens cuts
 * a line into items, TiraVirgula cleans an item, and motivoFormato checks its shape, relying on
 * leDataFolha and leValorFolha for dates and amounts. The checks share one contract: an empty text
 * means accepted, and any other text is the reason to show the user. No state is kept between
 * calls.
 */
#include "layoutfolha.h"

#include "field.h"
#include "funcoes.h"
#include "pastas.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace folha {

namespace {

// Control characters count as blanks along with the space, tabs and code 26 among them; a no-break
// space (160) does not.
bool branco(QChar c)
{
    return c.unicode() <= 32;
}

bool anoMesValido(const QString &texto)
{
    if (texto.size() != 6 || !temSoDigitos(texto))
        return false;
    const int mes = QStringView(texto).mid(4, 2).toInt();
    return mes >= 1 && mes <= 12;
}

// -123, 123, 123.4, 123.45, .5 is refused (the court writes a digit before the point).
bool valorValido(const QString &texto)
{
    QStringView t(texto);
    if (t.startsWith(u'-'))
        t = t.mid(1);
    // Cut at the first point only: 1.2.3 leaves 2.3 on the right, which is not all digits and is
    // refused.
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto < 0)
        return temSoDigitos(t);
    return temSoDigitos(t.left(ponto)) && temSoDigitos(t.mid(ponto + 1));
}

} // namespace

QStringList separaItens(const QString &linha)
{
    QStringList itens;
    separaItens(linha, itens);
    return itens;
}

void separaItens(const QString &linha, QStringList &itens)
{
    itens.clear();
    itens.reserve(linha.count(u',') + 1);   // at most one item per comma, and the last
    const QChar *const texto = linha.constData();
    const qsizetype n = linha.size();
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < n && branco(texto[i]))
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        if (texto[i] == u'"') {
            // Up to the next quote that is not doubled; a doubled one stands for one quote.
            const qsizetype inicio = ++i;
            // An item without doubled quotes is copied in one piece. When no closing quote follows
            // at all, the rest of the line, commas and blanks included, is the item.
            qsizetype aspas = linha.indexOf(u'"', i);
            if (aspas < 0) {
                itens << linha.mid(inicio);
                i = n;
            } else if (aspas + 1 >= n || texto[aspas + 1] != u'"') {
                itens << linha.mid(inicio, aspas - inicio);
                i = aspas + 1;
            } else {
                QString item;
                while (i < n) {
                    if (texto[i] == u'"') {
                        if (i + 1 < n && texto[i + 1] == u'"') {
                            item += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    item += texto[i++];
                }
                itens << item;
            }
        } else {
            // At a comma this takes no character and stores an empty item; the comma step below
            // then moves i, so the loop still advances.
            const qsizetype inicio = i;
            while (i < n && texto[i] != u',' && !branco(texto[i]))
                ++i;
            itens << linha.mid(inicio, i - inicio);
        }
        pulaBrancos();
        if (i < n && texto[i] == u',') {
            // Nothing is left to start another round, so the empty item after a final comma is
            // added here: "12," gives 12 and an empty item.
            if (i + 1 == n)
                itens << QString();
            ++i;
            pulaBrancos();
        }
    }
}

// Drops one mark, and only as the very last byte; others stay for motivoMarcaFimDeArquivo to
// report. The result is a view, so the bytes must outlive it.
QByteArrayView semMarcaFinal(QByteArrayView conteudo)
{
    if (!conteudo.isEmpty() && conteudo.back() == kMarcaFimDeArquivo)
        conteudo.chop(1);
    return conteudo;
}

// Needs the raw line: code 26 is a blank to separaItens and would vanish between items unnoticed.
QString motivoMarcaFimDeArquivo(const QString &linha)
{
    if (!linha.contains(QChar(kMarcaFimDeArquivo)))
        return {};
    return QString::fromUtf8("a linha contém a marca de fim de arquivo (caractere de código 26, Ctrl+Z), que só "
                             "pode vir depois da última linha do arquivo");
}

// Surplus items are tolerated while empty: with 3 columns, "1,2,3," passes and "1,2,3,4" is
// refused as having 4 fields. Too few items are not reported here.
QString motivoItensDeMais(const QStringList &itens, qsizetype colunas, const QString &tipo)
{
    for (qsizetype i = colunas; i < itens.size(); ++i)
        if (!TiraVirgula(itens.at(i)).isEmpty())
            return QString::fromUtf8("a linha tem %1 campos; o arquivo %2 deve ter %3 (um texto sem aspas com "
                                     "espaços, ou uma vírgula a mais, desloca os campos)")
                .arg(itens.size())
                .arg(tipo)
                .arg(colunas);
    return {};
}

// Removes the first comma only, then trims: "RUA A, 12" becomes "RUA A 12" and "1,2,3" becomes
// "12,3".
QString TiraVirgula(const QString &item)
{
    const qsizetype virgula = item.indexOf(u',');
    const qsizetype n = item.size();
    if (virgula < 0 && (n == 0 || (!branco(item.front()) && !branco(item.back()))))
        return item;   // nothing to remove: the text itself, shared
    QString texto = item;
    if (virgula >= 0)
        texto.remove(virgula, 1);
    return cortaBrancos(texto);
}

QString cortaBrancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && branco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// A blank item is accepted and leaves valor empty, which keeps it apart from a zero. A refused
// item leaves it empty too, since it is set only after the last check.
QString leValorFolha(const QString &item, int casas, std::optional<fb::Decimal> *valor)
{
    valor->reset();
    const QString texto = cortaBrancos(item);
    if (texto.isEmpty())
        return {};
    if (!valorValido(texto))
        return QString::fromUtf8("valor %1 não é um número com ponto decimal (ex.: 1234.56)").arg(ds::quoteValue(texto));
    const qsizetype ponto = texto.indexOf(u'.');
    const qsizetype sinal = texto.startsWith(u'-') ? 1 : 0;
    // For -1234.50 the point is at index 5 and the sign takes 1, giving 4 digits. Leading zeros
    // count as well.
    const qsizetype inteiros = (ponto < 0 ? texto.size() : ponto) - sinal;
    if (inteiros > kDigitosInteirosValorFolha)
        return QString::fromUtf8("valor %1 tem %2 dígitos antes do ponto; o máximo é %3")
            .arg(ds::quoteValue(texto))
            .arg(inteiros)
            .arg(kDigitosInteirosValorFolha);
    // The decimals that count: trailing zeros change no amount.
    qsizetype decimais = ponto < 0 ? 0 : texto.size() - ponto - 1;
    // 1.230 comes down to 2 decimals and fits casas 2; 1.239 keeps 3 and is refused rather than
    // rounded.
    while (decimais > 0 && texto.at(ponto + decimais) == u'0')
        --decimais;
    if (decimais > casas)
        return QString::fromUtf8("valor %1 tem %2; o máximo é %3 (seria lido como outro valor)")
            .arg(ds::quoteValue(texto),
                 decimais == 1 ? QString::fromUtf8("1 casa decimal")
                               : QString::fromUtf8("%1 casas decimais").arg(decimais))
            .arg(casas);
    fb::Decimal lido;
    if (!fb::Decimal::parseExact(texto, &lido))
        return QString::fromUtf8("valor %1 não é um número com ponto decimal (ex.: 1234.56)").arg(ds::quoteValue(texto));
    *valor = lido;
    return {};
}

// Blank, 0 and 00000000 mean no date: accepted, with data null. Eight digits that name no real
// day, such as 20130230, are refused, and data is null then too.
QString leDataFolha(const QString &item, QDate *data)
{
    *data = QDate();
    const QString texto = cortaBrancos(item);
    if (texto.isEmpty() || texto == u"0" || texto == u"00000000")
        return {};
    if (texto.size() == 8 && temSoDigitos(texto)) {
        const QStringView t(texto);
        *data = QDate(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
        if (data->isValid())
            return {};
        *data = QDate();
    }
    return QString::fromUtf8("data inválida %1 (esperada no formato AAAAMMDD)").arg(ds::quoteValue(texto));
}

// An empty valor passes each format but Referencia, which wants the very text of anoMes. Data and
// Valor trim the text themselves; Versao, AnoMes and Numero test it as given, so it should arrive
// trimmed. Only Valor uses casas.
QString motivoFormato(Formato formato, const QString &valor, const QString &anoMes, int casas)
{
    switch (formato) {
    case Formato::Texto:
        return {};
    case Formato::Data: {
        QDate data;
        return leDataFolha(valor, &data);
    }
    case Formato::Versao:
        // The exercise stamp (201300) or a date: written back as stored, never read as a date.
        if (valor.isEmpty() || valor == u"0" || ((valor.size() == 6 || valor.size() == 8) && temSoDigitos(valor)))
            return {};
        return QString::fromUtf8("versão do orçamento inválida %1 (esperado o exercício no formato AAAA00 "
                                 "ou uma data no formato AAAAMMDD)")
            .arg(ds::quoteValue(valor));
    case Formato::AnoMes:
        if (valor.isEmpty() || anoMesValido(valor))
            return {};
        return QString::fromUtf8("mês inválido %1 (esperado no formato AAAAMM)").arg(ds::quoteValue(valor));
    case Formato::Numero:
        if (valor.isEmpty() || temSoDigitos(valor))
            return {};
        return QString::fromUtf8("valor %1 não é um número (apenas dígitos)").arg(ds::quoteValue(valor));
    case Formato::Valor: {
        std::optional<fb::Decimal> lido;
        return leValorFolha(valor, casas, &lido);
    }
    case Formato::Referencia:
        if (valor == anoMes)
            return {};
        return QString::fromUtf8("referência %1 diferente do mês importado (%2)").arg(ds::quoteValue(valor), anoMes);
    }
    return {};
}

// pasta must end with its separator, as nothing is put between the parts: C:\SIM\01\, AB, 2013 and
// 01 give C:\SIM\01\AB201301.CPF.
QString nomeArquivoFolha(const QString &pasta, const QString &tipo, const QString &ano, const QString &mes)
{
    return pasta + tipo + ano + mes + QStringLiteral(".CPF");
}

QString localizaArquivo(const QString &caminhoTexto)
{
    const QString nativo = caminhoNativo(caminhoTexto);
    const QFileInfo info(nativo);
    if (info.fileName().isEmpty())
        return {};
    // Only the name's case is forgiven: wildcards in it are plain characters.
    if (info.fileName().contains(u'*') || info.fileName().contains(u'?'))
        return info.isFile() ? nativo : QString();
    const QDir pasta = info.dir();
    const QStringList nomes = arquivosDaMascara(pasta.path(), info.fileName());
    if (nomes.isEmpty())
        return {};
    // When several names differ only in case, the exact spelling wins; without it, the first one
    // listed is taken.
    const QString escolhido = nomes.contains(info.fileName()) ? info.fileName() : nomes.first();
    return pasta.filePath(escolhido);
}

} // namespace folha
