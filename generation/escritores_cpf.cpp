// The payroll documents (.CPF): agents (951), agents who left (952) or came
// back (953), items of pay (954) and their extinction (955), items granted
// (956) and suspended (957), payrolls (958) and the agents of each payroll
// (959). They copy back, for the reference month and the municipality of
// the window, the rows that the payroll import loaded into SIM951..SIM959:
// every column in the table's order, text columns cleaned and quoted to the
// court's width, dates, months, numbers and amounts as stored (the import
// only stores values of their shape there).
//
// 958 adds up its budget totals (TTPROVORCA) and sets them against the
// payroll total that document 612 left for the same month, responsibility
// and entities; 958 and 959 are mandatory.

#include "colunasfolha.h"
#include "basedados.h"
#include "escritor.h"
#include "fbdecimal.h"
#include "funcoes.h"
#include "funcoes_tce.h"

#include <QRegularExpression>

#include <memory>

namespace geracao {

namespace {

// The document's table: its columns, text columns cleaned and quoted to their width.
const folha::TipoFolha &tipo(const QString &tabela)
{
    const folha::TipoFolha *t = folha::tipoPorTabela(tabela);
    Q_ASSERT(t);
    return *t;
}

QList<Campo> camposDaTabela(const QString &tabela)
{
    QList<Campo> lista;
    for (const folha::ColunaFolha &c : tipo(tabela).colunas)
        lista << (c.largura > 0 ? campos::texto(c.nome, c.largura) : campos::bruto(c.nome));
    return lista;
}

// The document's query: its columns from its table for the municipality of
// the window and the reference month, in the table's natural order.
QString sqlDaTabela(const QString &tabela, const QString &filtro = {})
{
    return u"SELECT %1\nFROM %2\nWHERE CDTCMCE = CAST(:MUNICIPIO AS VARCHAR(20))\n"
           u"  AND DTREFEDOCU = CAST(:ANO_MES AS VARCHAR(20))%3"_s
        .arg(tipo(tabela).nomesColunas().join(u", "_s), tabela, filtro);
}

// A document copied back from its payroll table.
Documento documentoDaTabela(const QString &codigo, std::function<void(Linha &)> verifica = {})
{
    const QString tabela = u"SIM"_s + codigo;
    return Documento{.codigo = codigo, .sql = sqlDaTabela(tabela), .campos = camposDaTabela(tabela),
                     .verifica = std::move(verifica)};
}

// 954 and 955 of the chamber take only the items whose code begins with "2".
Documento itensRemuneratorios(const QString &codigo, std::function<void(Linha &)> verifica = {})
{
    Documento d = documentoDaTabela(codigo, std::move(verifica));
    const QString tabela = u"SIM"_s + codigo;
    d.montaSql = [tabela](const Gerador &g) {
        return sqlDaTabela(tabela, g.escolhas.responsavel() == u"CA" ? u"\n  AND CDITEMREMU STARTING WITH '2'"_s
                                                                     : QString());
    };
    return d;
}

const QString kTituloTotal958 = u"VALOR TOTAL DOS ITENS REMUNERATÓRIOS"_s;

// An amount as the import stores it: digits with an optional sign and
// decimal point. Read the same whatever the machine's locale.
bool leValor(const QString &texto, fb::Decimal *valor)
{
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return forma.match(texto).hasMatch() && fb::Decimal::fromString(texto, 6, valor);
}

// 958: its budget totals (TTPROVORCA) add up to ValorDocumento; a total
// that is not a number is that record's error, and the run goes on.
void somaTotal958(Linha &l, fb::Decimal &total)
{
    const QString texto = aparaBrancos(l.texto("TTPROVORCA"));
    if (EstaEmBranco(texto))
        return;
    fb::Decimal valor;
    if (!leValor(texto, &valor)) {
        l.erro(10, kTituloTotal958, u"VALOR DESTE CAMPO NÃO É UM NÚMERO."_s, u'"' + texto + u'"',
               u"VERIFIQUE O ARQUIVO DA FOLHA DE PAGAMENTO (FP) DESTE MÊS E REFAÇA A IMPORTAÇÃO."_s);
        return;
    }
    total = total + valor;
    l.estado().ValorDocumento = total.toDouble();
}

const RegistraEscritores registro{
    documentoDaTabela(u"951"_s,
                      [](Linha &l) {
                          l.tamanhoMinimo(32, u"NOME DO AGENTE PÚBLICO"_s, l.texto("NOMEAGENTE"));
                          l.tamanhoMinimo(33, u"NOME DA MÃE DO AGENTE PÚBLICO"_s, l.texto("NOMEMAE"));
                          l.tamanhoMinimo(35, u"ENDEREÇO DO AGENTE PÚBLICO"_s, l.texto("ENDEREAGEN"));
                      }),
    documentoDaTabela(u"952"_s,
                      [](Linha &l) {
                          // Field 16 is the pensioner's name.
                          l.tamanhoMinimo(16, u"NOME DO PENSIONISTA"_s, l.texto("NOMEPENSIO"));
                          l.tamanhoMinimo(17, u"ENDEREÇO DO COMPLETO DO PENSIONISTA"_s, l.texto("ENDEREPENS"));
                      }),
    documentoDaTabela(u"953"_s),
    itensRemuneratorios(u"954"_s),
    itensRemuneratorios(u"955"_s,
                        [](Linha &l) {
                            l.tamanhoMinimo(5, u"DESCRIÇÃO DO ITEM REMUNERATÓRIO EXTINTO"_s, l.texto("DEITEMREMU"));
                        }),
    documentoDaTabela(u"956"_s,
                      [](Linha &l) {
                          const QString expediente = l.texto("NUEXPECONS");
                          if (!EstaEmBranco(SoDigitos(expediente)))
                              return;
                          l.erro(11, u"CPF do Agente Publ.: "_s + l.texto("CDCPFAGENT"),
                                 u"Numero do Expediente da Concessão não foi Informado."_s, expediente,
                                 u"Verifique os dados de Importação da Folha de Pagamento Referente a este Agente."_s);
                      }),
    documentoDaTabela(u"957"_s),
    [] {
        // The totals are summed exactly, from 0 at each document.
        const auto total = std::make_shared<fb::Decimal>(0, 6);
        Documento d = documentoDaTabela(u"958"_s, [total](Linha &l) { somaTotal958(l, *total); });
        d.aposConsulta = [total](Gerador &) { *total = fb::Decimal(0, 6); };
        // Only a 612 total of the same month, responsibility and entities counts.
        d.aposRegistros = [](Gerador &g) {
            comparaTotal(g, g.estado().TotalFolhaLQ, g.estado().ValorDocumento,
                         {.posicao = 10,
                          .titulo = kTituloTotal958,
                          .erro = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 17 DO REGISTRO 612."_s,
                          .documentoOrigem = u"612"_s,
                          .solucao = u"VERIFIQUE O SALDO DOS LANÇAMENTOS EMPENHADOS/LIQUIDADOS DE FOLHA DE PAGAMENTO "
                                     u"DO REGISTRO 612 OU REFAÇA A INTEGRAÇÃO COM A FOLHA."_s});
        };
        return d;
    }(),
    documentoDaTabela(u"959"_s),
};

} // namespace

} // namespace geracao
