// The shared pieces of the expenditure documents (.DCD).

#include "despesa_comum.h"

#include "funcoes_tce.h"

namespace geracao::despesa {

using namespace Qt::StringLiterals;

QList<Campo> orgaoUnidade()
{
    return {campos::codigo(u"OR"_s, 2), campos::codigo(u"UO"_s, 2)};
}

Campo numeroEmpenho(const QString &coluna, int posicao)
{
    Campo numero = campos::digitos(coluna, 8, posicao, identificacao,
                                   u"O SIM ACEITA NO MÁXIMO 8 DÍGITOS NO NÚMERO DO EMPENHO: VERIFIQUE A NUMERAÇÃO DOS "
                                   u"EMPENHOS NO MODULO \"CONTAS\" > DESPESAS > EMPENHO."_s);
    // Replaces the writer that came with the field, so "105" goes out as 00000105. The column name
    // is captured by copy because the function outlives this call.
    numero.escreve = [coluna](const Linha &l) { return TextoSIM(ZerosEsquerda(8, SoNumeros(l.texto(coluna))), 8); };
    return numero;
}

QList<Campo> inicioEmpenho(const QString &data, const QString &numero)
{
    return QList<Campo>{campos::inicio()} + orgaoUnidade() + QList<Campo>{campos::data(data), numeroEmpenho(numero)};
}

QString anoMes(const Linha &linha)
{
    // EXTRACT gives March as 3, so without the padding the stamp would be 20133.
    return linha.texto(u"ANO"_s) + ZerosEsquerda(2, linha.texto(u"MES"_s));
}

Campo anoMesRegistro()
{
    return campos::calculado([](const Linha &l) { return anoMes(l); });
}

QString noMes(const QString &coluna)
{
    // The upper bound is open: for March 2013 it is before 2013-04-01, so 2013-03-31 23:59 still
    // counts.
    return u"%1 >= CAST(:DATA_INICIAL AS DATE) AND %1 < CAST(:DATA_FINAL AS DATE) + 1"_s.arg(coluna);
}

QString anoMesDe(const QString &coluna)
{
    return u"EXTRACT(YEAR FROM %1) AS ANO, EXTRACT(MONTH FROM %1) AS MES"_s.arg(coluna);
}

QString unidadesDaAlocacao(const QString &alocacao, const QString &orgao)
{
    // The aliases P and Z are fixed, so the query around it must not give them to other tables.
    return u"INNER JOIN TABPODER P ON P.PODER = %1.PODER\n"
           u"INNER JOIN TABORGAO %2 ON %2.PODER = %1.PODER AND %2.ORGAO = %1.ORGAO\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = %1.EMPRESA\n"_s.arg(alocacao, orgao);
}

QString identificacao(const Linha &linha)
{
    return u"EMPENHO: "_s + linha.texto(u"NEMPG"_s) + u" - ENTIDADE: "_s + linha.texto(u"EMPRESA"_s);
}

const QString kSolucaoComparacao302 = u" ---- "_s;

std::function<void(Linha &)> comGestor(QList<Campo> campos, std::function<void(Linha &)> verifica)
{
    // The lookup must come before the line, whose fields may read the manager. The check runs
    // last, so what it finds does not hold the line back.
    return [campos = std::move(campos), verifica = std::move(verifica)](Linha &l) {
        l.gerador().BUSCA_GESTOR(l.texto(u"CODLO"_s));
        l.gravaLinha(campos);
        if (verifica)
            verifica(l);
    };
}

} // namespace geracao::despesa
