// The credit documents (.CRD) of a monthly run: the additional credits
// opened by decree in the reference month (701), the allocations annulled
// to fund them (702), and the amounts moved out of (703) and into (704)
// allocations by reallocations, transpositions and transfers. One line per
// allocation movement, numbered within its date.

#include "escritores_crd.h"

#include "basedados.h"
#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

namespace creditos {

QString tipoCredito(const fb::Decimal &dotacao, const QString &credito)
{
    if (aparaBrancos(credito) == u"EX")
        return u"X"_s;
    return dotacao.mantissa() == 0 ? u"E"_s : u"S"_s;
}

QString tipoRecurso(int movimento)
{
    switch (movimento) {
    case 3:
    case 5:
        return u"S"_s;
    case 2:
        return u"E"_s;
    case 4:
        return u"O"_s;
    case 1:
        return u"A"_s;
    default:
        return QString();
    }
}

QString numeroAno(const QString &numero, const QDate &data)
{
    return numero + u'/' + AnoAA(data);
}

} // namespace creditos

using namespace campos;
using namespace creditos;

namespace {

// The allocation movements of the month (entries on its last day at any
// time of day included) that a decree made, on the allocations of the run's
// entities, ordered by power, budget unit and date, then as entered.
// `colunas` follow the allocation's classification; `filtro` picks the movements.
QString sqlMovimentos(const QString &colunas, const QString &filtro)
{
    return u"SELECT P.CODTCE AS \"OR\", O.CODTCE AS UO, S.DTLAN, Z.EMPRESA, I.FUNCAO, I.SUBFUNCAO, I.PROGRAMA,\n"
           u"       SUBSTRING(I.PROJATIV FROM 1 FOR 1) AS PROJTIP, SUBSTRING(I.PROJATIV FROM 2 FOR 3) AS PROJATIV,\n"
           u"       I.ACAO, I.CATEC, %1\n"
           u"FROM DESALD S\n"
           u"INNER JOIN CADDECRETO C ON C.DECRETO = S.DECRETO\n"
           u"INNER JOIN DESDIS I ON I.FICHA = S.FICHA\n"
           u"INNER JOIN TABPODER P ON P.PODER = I.PODER\n"
           u"INNER JOIN TABORGAO O ON O.PODER = I.PODER AND O.ORGAO = I.ORGAO\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = I.EMPRESA\n"
           u"WHERE S.DTLAN >= :DATA_INICIAL AND S.DTLAN < CAST(:DATA_FINAL AS DATE) + 1\n"
           u"  AND Z.EMPRESA IN ({ENTIDADES}) AND %2\n"
           u"ORDER BY 1, 2, 3, S.NLANC"_s.arg(colunas, filtro);
}

const QString kAnoMes = u"EXTRACT(YEAR FROM S.DTLAN) AS ANO, EXTRACT(MONTH FROM S.DTLAN) AS MES, "_s;

// Fields 1 to 14, the same in the four documents: the date, the line's
// number within it (Sequencia) and the allocation's classification.
const QList<Campo> kMovimento{
    inicio(),         data("DTLAN"),
    calculado([](const Linha &l) { return QString::number(l.estado().Sequencia); }),
    codigo("OR", 2),  codigo("UO", 2),
    codigo("FUNCAO", 2), codigo("SUBFUNCAO", 3),
    codigo("PROGRAMA", 4), texto("PROJTIP", 1),
    codigo("PROJATIV", 3), codigo("ACAO", 4),
    digitos("CATEC", 8)};

// Field 15 of 701, 703 and 704: year and month of the movement.
const Campo kAnoMesMovimento = calculado([](const Linha &l) { return l.texto("ANO") + ZerosEsquerda(2, l.texto("MES")); });
// Field 16 of 701 and 703: the law that allows the decree.
const Campo kLei = calculado([](const Linha &l) { return TextoSIM(numeroAno(l.texto("LEI"), l.data("DTLEI")), 10); });

// A document with one line per movement of its query, numbered within its
// date; `depois` adds the line's amount to the document's totals.
Documento movimentos(const QString &codigo, const QString &colunas, const QString &filtro, const QList<Campo> &campos,
                     std::function<void(Linha &)> depois = {})
{
    const QList<Campo> linha = kMovimento + campos;
    return Documento{
        .codigo = codigo,
        .sql = sqlMovimentos(colunas, filtro),
        .escreve =
            [linha, depois](Linha &l) {
                const QString data = DataAAAAMMDD(l.data("DTLAN"));
                EstadoGeracao &e = l.estado();
                e.Sequencia = numeroNaData(e.DataSequencia.isNull() ? 0 : e.Sequencia, e.DataSequencia, data);
                e.DataSequencia = data;
                l.gravaLinha(linha);
                if (depois)
                    depois(l);
            },
    };
}

// 701: the resource of the credit, by the movement's kind.
QString recurso(const Linha &l)
{
    return tipoRecurso(l.texto("IE").toInt());
}

// Fields 20 to 23 of 701: the amount in the field of its resource, 0.00 in the others.
Campo valorDoRecurso(const QString &letra)
{
    return calculado([letra](const Linha &l) { return ValorComPonto(recurso(l) == letra ? l.numero("VALOR") : 0.0, 2); });
}

const Documento k701 = [] {
    Documento d = movimentos(
        u"701"_s, kAnoMes + u"C.LEI, C.DTLEI, C.DECRETO, I.DOTAC, I.CREDITO, S.IE, S.VALOR"_s, u"S.VALOR > 0"_s,
        {kAnoMesMovimento, kLei,
         calculado([](const Linha &l) { return TextoSIM(numeroAno(l.texto("DECRETO"), l.data("DTLAN")), 10); }),
         calculado([](const Linha &l) { return TextoSIM(tipoCredito(l.decimal("DOTAC"), l.texto("CREDITO")), 1); }),
         // A movement of another kind has no resource letter of its own.
         calculado([](const Linha &l) { return TextoSIM(recurso(l), 1); }), valorDoRecurso(u"S"_s),
         valorDoRecurso(u"E"_s), valorDoRecurso(u"O"_s), valorDoRecurso(u"A"_s)},
        [](Linha &l) {
            const QString r = recurso(l);
            if (r == u"O")
                l.soma(l.decimal("VALOR"));
            else if (r == u"E")
                l.soma(l.decimal("VALOR"), &EstadoGeracao::ValorDocumento2);
            else if (r == u"A")
                l.soma(l.decimal("VALOR"), &EstadoGeracao::ValorDocumento3);
        });
    d.oficio = [](Gerador &g) {
        const EstadoGeracao &e = g.estado();
        g.ESCREVE_OFICIO(2, u"Crédito total"_s, e.ValorDocumento);
        g.ESCREVE_OFICIO(3, u"Suplementar"_s, e.ValorDocumento2);
        g.ESCREVE_OFICIO(4, u"Por anulação"_s, e.ValorDocumento3);
    };
    return d;
}();

const Documento k702 = movimentos(u"702"_s, u"S.VALOR"_s, u"S.IE = 1 AND S.VALOR > 0"_s,
                                  {valor("VALOR"), calculado([](const Linha &l) { return l.estado().ExercicioMes; })},
                                  [](Linha &l) { l.soma(l.decimal("VALOR")); });

const Documento k703 = [] {
    Documento d = movimentos(u"703"_s, kAnoMes + u"C.LEI, C.DTLEI, S.VALOR"_s, u"S.IE IN (8, 9) AND S.VALOR < 0"_s,
                             {kAnoMesMovimento, kLei, fixo(TextoSIM(u"R"_s, 1)), valor("VALOR")});
    d.oficio = oficioSemValor;
    return d;
}();

const Documento k704 = [] {
    Documento d = movimentos(u"704"_s, kAnoMes + u"S.VALOR"_s, u"S.IE IN (8, 9) AND S.VALOR > 0"_s,
                             {kAnoMesMovimento, valor("VALOR")});
    d.oficio = oficioSemValor;
    return d;
}();

const RegistraEscritores registro{k701, k702, k703, k704};

} // namespace

} // namespace geracao
