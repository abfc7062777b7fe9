// The procurement documents (.LCO): processes homologated in the month with
// the members of their commissions (501), their publications (502), the
// commissions (503) and their members (504), the participants of the
// processes (505), the winning items (506), the allocations that pay the
// items of the month's processes (507), and the contracts published in the
// month (511) with their contracted parties (513).
//
// Every query is ordered, so that two runs over the same data write the
// same file (502 numbers its lines). 511 and 513 write each contract once,
// however many commitments refer to it: the manager they report is the one
// of the unit of the contract's first commitment; a contract without
// commitment has no manager, and is logged.

#include "escritores_lco.h"

#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

#include <utility>

namespace geracao {

using namespace campos;

namespace licitacoes {

namespace {

// A map from the product's texts to the court's codes, in the order the
// texts are tried.
using Tabela = QList<std::pair<QString, QString>>;

const Tabela &modalidades()
{
    static const Tabela t{{u"CCO2"_s, u"1"_s}, {u"TOM3"_s, u"2"_s}, {u"CON4"_s, u"3"_s}, {u"CCO5"_s, u"1"_s},
                          {u"TOM6"_s, u"2"_s}, {u"CON7"_s, u"3"_s}, {u"PP01"_s, u"6"_s}, {u"PE01"_s, u"6"_s}};
    return t;
}

const Tabela &criterios()
{
    static const Tabela t{{u"Menor Preco Unitario"_s, u"1"_s},
                          {u"Menor Preco Global"_s, u"1"_s},
                          {u"Melhor Tecnica"_s, u"2"_s},
                          {u"Tecnica e Preco"_s, u"3"_s}};
    return t;
}

// "Jornal Regional" shares the municipal gazette's code.
const Tabela &veiculos()
{
    static const Tabela t{{u"Diário Oficial da União"_s, u"1"_s},     {u"Diário Oficial do Estado"_s, u"2"_s},
                          {u"Diário Oficial do Município"_s, u"3"_s}, {u"Jornal de Grande Circulação"_s, u"4"_s},
                          {u"Jornal Regional"_s, u"3"_s},             {u"Quadro de Aviso"_s, u"5"_s},
                          {u"Outros"_s, u"9"_s}};
    return t;
}

const Tabela &cargos()
{
    static const Tabela t{{u"PRESIDENTE"_s, u"1"_s}, {u"MEMBRO"_s, u"2"_s}, {u"SUPLENTE"_s, u"3"_s}};
    return t;
}

QString codigoExato(const Tabela &tabela, const QString &valor)
{
    for (const auto &[texto, codigo] : tabela) {
        if (texto == valor)
            return codigo;
    }
    return {};
}

// The texts a map knows, for the solution of the error an unknown value logs.
QString textos(const Tabela &tabela)
{
    QStringList lista;
    for (const auto &par : tabela)
        lista << par.first;
    return lista.join(u", "_s);
}

} // namespace

QString codigoModalidade(const QString &modlic)
{
    return codigoExato(modalidades(), modlic);
}

QString codigoCriterio(const QString &discr7)
{
    return codigoExato(criterios(), discr7);
}

QString codigoVeiculo(const QString &tipopubl)
{
    return codigoExato(veiculos(), tipopubl);
}

QString codigoCargo(const QString &cargo)
{
    const QString texto = Maiusculas(cargo);
    for (const auto &[palavra, codigo] : cargos()) {
        if (texto.contains(palavra))
            return codigo;
    }
    return {};
}

QString sequenciaPublicacao(int sequencia)
{
    return TextoSIM(u"%1"_s.arg(sequencia, 2, 10, QLatin1Char('0')), 2);
}

std::optional<qint64> codigoMunicipio(const QString &municipio)
{
    bool ok = false;
    const qint64 codigo = SoDigitos(municipio).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return codigo;
}

} // namespace licitacoes

namespace {

using namespace licitacoes;

// --- fields and checks shared by the documents ---------------------------------

// A column's digits zero-padded to the width and quoted (CPFs, the commission).
Campo zerosDigitos(const QString &coluna, int largura)
{
    return calculado([coluna, largura](const Linha &l) {
        return TextoSIM(ZerosEsquerda(largura, SoNumeros(l.texto(coluna))), largura);
    });
}

// A fixed text, quoted and cut to the width when the line is written.
Campo textoFixo(const QString &texto, int largura)
{
    return calculado([texto, largura](const Linha &) { return TextoSIM(texto, largura); });
}

// The CPF of the manager that BUSCA_GESTOR found, eleven zeros without one.
const Campo kCpfGestor = calculado(
    [](const Linha &l) { return TextoSIM(ZerosEsquerda(11, SoNumeros(l.estado().GestorCPF)), 11); });

const Campo kNomeGestor = calculado([](const Linha &l) { return TextoSIM(l.estado().GestorNome, 40); });

// Field 3 of 511 and 513: the CPF of the manager of the contract's unit. A
// contract that no commitment refers to has no unit, so no manager: eleven
// zeros, and the record is logged.
const Campo kCpfGestorContrato{kCpfGestor.escreve, [](Linha &l) {
                                   if (!l.nulo(u"CODLO"_s))
                                       return;
                                   l.erro(3, u"CPF DO GESTOR DA UNIDADE DO CONTRATO"_s,
                                          u"O CONTRATO NÃO TEM EMPENHO: SEM A UNIDADE DO EMPENHO, O GESTOR NÃO FOI "
                                          u"INFORMADO."_s,
                                          kCampoVazio,
                                          u"INFORME O CONTRATO NOS EMPENHOS QUE O PAGAM, NO MODULO \"CONTAS\" > "
                                          u"DESPESAS > EMPENHO."_s);
                               }};

// A telephone (field `posicao`) of a record named by `registro` and a column.
Campo telefoneDe(const QString &coluna, int posicao, const QString &registro, const QString &colunaRegistro)
{
    return telefone(coluna, 11, posicao,
                    [registro, colunaRegistro](const Linha &l) { return registro + l.texto(colunaRegistro); });
}

// Exercicio followed by the reference month, unquoted.
const Campo kExercicioMes = calculado([](const Linha &l) { return l.estado().ExercicioMes; });

// The column's date from the first to the last day of the month, whole days.
QString noMes(const QString &coluna)
{
    return coluna + u" >= :DATA_INICIAL AND "_s + coluna + u" < CAST(:DATA_FINAL AS DATE) + 1"_s;
}

// A text of the product that a map does not know: the field stays empty
// and the record is logged with the texts the map knows.
void exigeCodigoMapeado(Linha &l, const QString &codigo, const QString &valor, int posicao,
                        const QString &titulo, const QString &solucao)
{
    if (!codigo.isEmpty())
        return;
    l.erro(posicao, titulo, u"VALOR SEM CÓDIGO CORRESPONDENTE NO SIM."_s,
           EstaEmBranco(valor) ? kCampoVazio : u'"' + valor + u'"', solucao);
}

// --- 501 and 502: the processes homologated in the month --------------------------

// The unit whose manager answers for the legal opinion and the homologation.
const QString kUnidadeLicitacoes = u"030110"_s;

const QString kProcessosHomologados = u"A.DTADJ IS NOT NULL AND "_s + noMes(u"A.DTHOM"_s);

const Documento k501{
    .codigo = u"501"_s,
    // One row per member of each commission of the process.
    .sql = u"SELECT A.NUMLIC, A.MODLIC, A.DISCR7, A.DTPUB, A.NROPUBL, A.DISCR, A.NUMPRO,\n"
           u"       EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, A.VALOR, A.DTHOM,\n"
           u"       A.DTENV, A.DATAE, A.HORABE, M.CODCOMISS, M.DATA, B.CPF, B.NOME\n"
           u"FROM CADLIC A\n"
           u"LEFT JOIN LICITCOMISS C ON C.NUMLIC = A.NUMLIC\n"
           u"INNER JOIN COMISSAO M ON M.CODCOMISS = C.CODCOMISS\n"
           u"INNER JOIN MEMBROS B ON B.CODCOMISS = M.CODCOMISS\n"
           u"WHERE "_s
        + kProcessosHomologados
        + u"\n"
          u"ORDER BY A.NUMLIC, M.CODCOMISS, B.CPF"_s,
    .campos = {documento(), municipio(), data(u"DTENV"_s), texto(u"NUMLIC"_s, 15), textoFixo(u"1"_s, 1),
               texto(u"DISCR"_s, 512), valor(u"VALOR"_s), kCpfGestor, kNomeGestor, zerosDigitos(u"CPF"_s, 11),
               data(u"DATA"_s), zerosDigitos(u"CODCOMISS"_s, 2), kCpfGestor, kNomeGestor, data(u"DTHOM"_s),
               calculado([](const Linha &l) {
                   const QTime hora = l.hora(u"HORABE"_s);
                   return TextoSIM(hora.isValid() ? hora.toString(u"hh:mm"_s) : QString(), 5);
               }),
               data(u"DATAE"_s),
               calculado([](const Linha &l) { return TextoSIM(codigoModalidade(l.texto(u"MODLIC"_s)), 1); }),
               calculado([](const Linha &l) { return TextoSIM(codigoCriterio(l.texto(u"DISCR7"_s)), 1); }),
               calculado([](const Linha &) { return ValorComPonto(0, 2); }), textoFixo({}, 510), textoFixo({}, 510),
               textoFixo({}, 255), textoFixo({}, 255), kExercicioMes},
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(6, u"Descrição do Objeto do Processo Admin."_s, l.texto(u"DISCR"_s));
            l.tamanhoMinimo(9, u"Nome do Responsável pelo Parecer Jurídico"_s, l.estado().GestorNome);
            l.tamanhoMinimo(14, u"Nome do Responsável pela Homol. Ratif."_s, l.estado().GestorNome);
            const QString modalidade = l.texto(u"MODLIC"_s);
            exigeCodigoMapeado(l, codigoModalidade(modalidade), modalidade, 18,
                               u"CÓDIGO DA MODALIDADE DO PROCESSO"_s,
                               u"INFORME NA LICITAÇÃO UMA DAS MODALIDADES: "_s + textos(modalidades()));
            const QString criterio = l.texto(u"DISCR7"_s);
            exigeCodigoMapeado(l, codigoCriterio(criterio), criterio, 19, u"CÓDIGO DO CRITÉRIO DE JULGAMENTO"_s,
                               u"INFORME NA LICITAÇÃO UM DOS CRITÉRIOS DE JULGAMENTO: "_s + textos(criterios()));
        },
    // The manager is the same on every line: looked up once.
    .aposConsulta =
        [](Gerador &g) {
            if (!g.aux().isEmpty())
                g.BUSCA_GESTOR(kUnidadeLicitacoes);
        },
};

const Documento k502{
    .codigo = u"502"_s,
    .sql = u"SELECT A.NUMLIC, A.DATAE, A.TIPOPUBL, A.NOMPUBL, A.DTPUB\n"
           u"FROM CADLIC A\n"
           u"WHERE "_s
        + kProcessosHomologados
        + u"\n"
          u"ORDER BY A.NUMLIC"_s,
    .campos = {documento(), municipio(), data(u"DATAE"_s), texto(u"NUMLIC"_s, 15),
               calculado([](const Linha &l) { return sequenciaPublicacao(l.estado().Sequencia); }),
               calculado([](const Linha &l) { return TextoSIM(codigoVeiculo(l.texto(u"TIPOPUBL"_s)), 1); }),
               texto(u"NOMPUBL"_s, 255), data(u"DTPUB"_s), kExercicioMes},
    .verifica =
        [](Linha &l) {
            const QString veiculo = l.texto(u"TIPOPUBL"_s);
            exigeCodigoMapeado(l, codigoVeiculo(veiculo), veiculo, 6, u"CÓDIGO DO VEÍCULO DE PUBLICAÇÃO"_s,
                               u"INFORME NA LICITAÇÃO UM DOS VEÍCULOS DE PUBLICAÇÃO: "_s + textos(veiculos()));
            l.tamanhoMinimo(7, u"DESCRIÇÃO DO VEICULO DE PUBLICAÇÃO"_s, l.texto(u"NOMPUBL"_s));
            // The sequence numbers the lines of the file.
            l.estado().Sequencia += 1;
        },
};

// --- 503 and 504: every commission member, whatever the month ---------------------

const Documento k503{
    .codigo = u"503"_s,
    .sql = u"SELECT M.CPF, C.DATA, C.CODCOMISS, C.PORTARIA, C.TIPO, C.DT_FIM_PI\n"
           u"FROM COMISSAO C\n"
           u"INNER JOIN MEMBROS M ON M.CODCOMISS = C.CODCOMISS\n"
           u"ORDER BY C.CODCOMISS, M.CPF"_s,
    .campos = {documento(), municipio(), zerosDigitos(u"CPF"_s, 11), data(u"DATA"_s), codigo(u"CODCOMISS"_s, 2),
               texto(u"PORTARIA"_s, 15),
               // Permanent ("P") or special commission.
               calculado([](const Linha &l) { return TextoSIM(l.texto(u"TIPO"_s) == u"P" ? u"1"_s : u"2"_s, 1); }),
               data(u"DT_FIM_PI"_s), texto(u"PORTARIA"_s, 15), kExercicioMes},
};

const Documento k504{
    .codigo = u"504"_s,
    .sql = u"SELECT M.CPF, C.DATA, C.CODCOMISS, M.NOME, M.ENDERECO, M.TELEFONE, M.CARGO, C.DT_INI_PI, C.DT_FIM_PI\n"
           u"FROM MEMBROS M\n"
           u"INNER JOIN COMISSAO C ON M.CODCOMISS = C.CODCOMISS\n"
           u"ORDER BY C.CODCOMISS, M.CPF"_s,
    .campos = {documento(), municipio(), zerosDigitos(u"CPF"_s, 11), data(u"DATA"_s), codigo(u"CODCOMISS"_s, 2),
               zerosDigitos(u"CPF"_s, 11), texto(u"NOME"_s, 60), texto(u"ENDERECO"_s, 255),
               telefoneDe(u"TELEFONE"_s, 9, u"TELEFONE DO MEMBRO - CPF: "_s, u"CPF"_s),
               calculado([](const Linha &l) { return TextoSIM(codigoCargo(l.texto(u"CARGO"_s)), 1); }),
               data(u"DT_INI_PI"_s), data(u"DT_FIM_PI"_s), kExercicioMes},
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(7, u"NOME DO MEMBRO DA COMISSÃO DE LICITAÇÃO"_s, l.texto(u"NOME"_s));
            l.tamanhoMinimo(8, u"ENDEREÇO DO MEMBRO DA COMISSÃO DE LICITAÇÃO"_s, l.texto(u"ENDERECO"_s));
            const QString cargo = l.texto(u"CARGO"_s);
            exigeCodigoMapeado(l, codigoCargo(cargo), cargo, 10, u"CÓDIGO DO CARGO DO MEMBRO DA COMISSÃO"_s,
                               u"INFORME NO CARGO DO MEMBRO DA COMISSÃO UMA DAS PALAVRAS: "_s + textos(cargos()));
        },
};

// --- 505 and 506: participants and winning items --------------------------------------

const Documento k505{
    .codigo = u"505"_s,
    .sql = u"SELECT P.NUMLIC, A.DATAE, CAST(F.TIPO_EMPRESA AS INTEGER) AS TIPO_EMPRESA, F.INSMF, P.NOME, F.ENDER,\n"
           u"       F.TELEF, F.CEP, F.CEPCI, F.UF\n"
           u"FROM PROLIC P\n"
           u"INNER JOIN CADLIC A ON A.NUMLIC = P.NUMLIC\n"
           u"INNER JOIN DESFOR F ON F.CODIF = P.CODIF\n"
           u"WHERE A.DTHOM IS NOT NULL AND "_s
        + noMes(u"A.DTHOM"_s)
        + u"\n"
          u"ORDER BY P.NUMLIC, F.NOME"_s,
    .campos = {documento(), municipio(), data(u"DATAE"_s), texto(u"NUMLIC"_s, 15), texto(u"TIPO_EMPRESA"_s, 1),
               digitos(u"INSMF"_s, 25), texto(u"NOME"_s, 60), texto(u"ENDER"_s, 255),
               telefoneDe(u"TELEF"_s, 9, u"TELEFONE DO LICITANTE - CNPJ/CPF: "_s, u"INSMF"_s), texto(u"CEP"_s, 8),
               texto(u"CEPCI"_s, 30), texto(u"UF"_s, 2), kExercicioMes},
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(7, u"NOME DO LICITANTE OU FORNECEDOR"_s, l.texto(u"NOME"_s));
            l.tamanhoMinimo(8, u"ENDEREÇO DO LICITANTE OU FORNECEDOR"_s, l.texto(u"ENDER"_s));
        },
};

const Documento k506{
    .codigo = u"506"_s,
    .sql = u"SELECT A.DATAE, P.NUMLIC, F.INSMF, P.ITEM, E.DISC1, CAST(F.CODTIP AS INTEGER) AS TIPO_EMPRESA, E.UNID1,\n"
           u"       P.QUAN1, P.VAUN1, COALESCE(P.QUAN1 * P.VAUN1, 0) AS VALOR\n"
           u"FROM CADPRO P\n"
           u"INNER JOIN CADLIC A ON A.NUMLIC = P.NUMLIC\n"
           u"INNER JOIN CADEST E ON E.CADPRO = P.CADPRO\n"
           u"INNER JOIN DESFOR F ON F.CODIF = P.CODIF\n"
           u"WHERE A.DTADJ IS NOT NULL AND P.SUBEM = 1 AND "_s
        + noMes(u"A.DTHOM"_s)
        + u"\n"
          u"ORDER BY A.DATAE, P.NUMLIC, F.INSMF, P.ITEM, E.DISC1, F.TIPO_EMPRESA, F.INSMF"_s,
    .campos = {documento(), municipio(), data(u"DATAE"_s), texto(u"NUMLIC"_s, 15), bruto(u"ITEM"_s),
               texto(u"DISC1"_s, 255), texto(u"UNID1"_s, 10), valor(u"QUAN1"_s), valor(u"VAUN1"_s), valor(u"VALOR"_s),
               texto(u"TIPO_EMPRESA"_s, 1), digitos(u"INSMF"_s, 25), kExercicioMes},
    .verifica =
        [](Linha &l) { l.tamanhoMinimo(6, u"DESCRIÇÃO DO ITEM QUE COMPÕE O BEM OU SERVIÇO"_s, l.texto(u"DISC1"_s)); },
};

// --- 507: the allocations of the items of the month's processes ----------------------

const Documento k507{
    .codigo = u"507"_s,
    // Only the entities of the window's municipality, whatever the entity list.
    .sql = u"SELECT T.CODTCE AS \"OR\", G.CODTCE AS UO, E.EMPRESA, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA,\n"
           u"       SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS PROJTIP, SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS PROJATIV,\n"
           u"       D.ACAO, D.CATEC, P.NUMLIC, A.DATAE, P.FICHA, SUM(P.VATO1) AS VALOR\n"
           u"FROM CADPRO P\n"
           u"INNER JOIN CADLIC A ON A.NUMLIC = P.NUMLIC\n"
           u"INNER JOIN DESDIS D ON D.FICHA = P.FICHA\n"
           u"INNER JOIN TABPODER T ON T.PODER = D.PODER\n"
           u"INNER JOIN TABORGAO G ON G.PODER = D.PODER AND G.ORGAO = D.ORGAO\n"
           u"INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
           u"INNER JOIN TABPROJATIV J ON J.PROJATIV = D.PROJATIV\n"
           u"WHERE "_s
        + noMes(u"A.DATAE"_s)
        + u" AND E.CODMUNTCE = CAST(:MUNICIPIO_TCE AS BIGINT)\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13\n"
          u"ORDER BY 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13"_s,
    // The run's municipality code as a number; a code without one matches no entity.
    .parametros =
        [](const Gerador &g) {
            const std::optional<qint64> numero = codigoMunicipio(g.estado().CodigoMunicipio);
            return QList<QPair<QString, QVariant>>{
                {u"MUNICIPIO_TCE"_s, numero ? QVariant::fromValue(*numero) : QVariant()}};
        },
    .campos = {documento(), municipio(), data(u"DATAE"_s), texto(u"NUMLIC"_s, 15),
               calculado([](const Linha &l) { return l.estado().Exercicio + u"00"_s; }), codigo(u"OR"_s, 2),
               codigo(u"UO"_s, 2),
               codigo(u"FUNCAO"_s, 2), codigo(u"SUBFUNCAO"_s, 3), codigo(u"PROGRAMA"_s, 4), texto(u"PROJTIP"_s, 1),
               codigo(u"PROJATIV"_s, 3), codigo(u"ACAO"_s, 4), digitos(u"CATEC"_s, 8), valor(u"VALOR"_s),
               kExercicioMes},
};

// --- 511 and 513: the contracts published in the month ----------------------------------

// The contracts of the entities published in the month, once each, with the
// unit of the first commitment that refers to the contract (earliest date,
// then lowest key) as CODLO; null for a contract without commitment.
const QString kUnidadeDoContrato =
    u"(SELECT FIRST 1 D.CODLO FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA\n"
    u"        WHERE P.CONTRATO = C.CODIGO ORDER BY P.DATAE, P.PKEMP) AS CODLO"_s;

const QString kContratosDoMes = u"WHERE "_s + noMes(u"C.DTPUBL"_s)
    + u" AND E.EMPRESA IN ({ENTIDADES})\n"
      u"ORDER BY C.CODIGO"_s;

// A contract's line with the manager of its unit (none without a
// commitment), then its checks.
Documento contratos(const QString &codigo, const QString &sql, const QList<Campo> &campos,
                    std::function<void(Linha &)> verifica)
{
    return Documento{
        .codigo = codigo,
        .sql = sql,
        .escreve =
            [campos, verifica](Linha &l) {
                if (l.nulo(u"CODLO"_s)) {
                    EstadoGeracao &e = l.estado();
                    e.GestorCPF.clear();
                    e.GestorNome.clear();
                    e.GestorIngresso.clear();
                    e.GestorVinculo.clear();
                    e.GestorNomeacao.clear();
                } else {
                    l.gerador().BUSCA_GESTOR(l.texto(u"CODLO"_s));
                }
                l.gravaLinha(campos);
                verifica(l);
            },
    };
}

const Documento k511 = contratos(
    u"511"_s,
    u"SELECT C.CODIGO, C.DTASSI, C.TIPOCO, C.VIGENI, C.VIGENF, C.OBJETO, C.VALCON, C.NUMOBRA, O.DATAINI,\n"
    u"       O.DATACON, "_s
        + kUnidadeDoContrato
        + u"\n"
          u"FROM CONTRATOS C\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA\n"
          u"LEFT JOIN CADOBRA O ON O.SEQUENCIAL = C.NUMOBRA\n"_s
        + kContratosDoMes,
    {documento(), municipio(), kCpfGestorContrato, digitos(u"CODIGO"_s, 12), data(u"DTASSI"_s),
     calculado([](const Linha &l) { return TextoSIM(l.texto(u"TIPOCO"_s) == u"O1" ? u"E"_s : u"O"_s, 1); }),
     textoFixo(u"OR"_s, 2), digitos(u"CODIGO"_s, 12), data(u"DTASSI"_s), data(u"VIGENI"_s), data(u"VIGENF"_s),
     texto(u"OBJETO"_s, 255), valor(u"VALCON"_s), data(u"DATAINI"_s), textoFixo(u"O"_s, 1),
     codigo(u"NUMOBRA"_s, 4), data(u"DATACON"_s), kExercicioMes},
    [](Linha &l) { l.tamanhoMinimo(12, u"DESCRIÇÃO DO OBJETO DO CONTRATO"_s, l.texto(u"OBJETO"_s)); });

const Documento k513 = contratos(
    u"513"_s,
    u"SELECT C.CODIGO, C.DTASSI, CAST(F.TIPO_EMPRESA AS INTEGER) AS TIPO_EMPRESA, F.INSMF, F.NOME, F.ENDER,\n"
    u"       F.TELEF, F.CEP, F.CEPCI, F.UF, "_s
        + kUnidadeDoContrato
        + u"\n"
          u"FROM CONTRATOS C\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA\n"
          u"INNER JOIN DESFOR F ON F.CODIF = C.CODIF\n"_s
        + kContratosDoMes,
    {documento(), municipio(), kCpfGestorContrato, digitos(u"CODIGO"_s, 12), data(u"DTASSI"_s),
     digitos(u"TIPO_EMPRESA"_s, 1), digitos(u"INSMF"_s, 25), texto(u"NOME"_s, 60), texto(u"ENDER"_s, 255),
     telefoneDe(u"TELEF"_s, 10, u"TELEFONE DO CONTRATADO - CONTRATO: "_s, u"CODIGO"_s), texto(u"CEP"_s, 8),
     texto(u"CEPCI"_s, 30), texto(u"UF"_s, 2), kExercicioMes},
    [](Linha &l) {
        l.tamanhoMinimo(8, u"NOME DO CONTRATADO"_s, l.texto(u"NOME"_s));
        l.tamanhoMinimo(9, u"ENDEREÇO DO CONTRATADO"_s, l.texto(u"ENDER"_s));
    });

const RegistraEscritores registro{k501, k502, k503, k504, k505, k506, k507, k511, k513};

} // namespace

} // namespace geracao
