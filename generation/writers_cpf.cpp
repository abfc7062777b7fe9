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

#include "basedados.h"
#include "escritores.h"
#include "fbdecimal.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "gerador.h"

#include <QRegularExpression>

#include <functional>

namespace geracao {

namespace {

// One field of a document: its column and the width of its quoted text, or
// 0 for a column written as stored.
struct CampoCPF
{
    const char *coluna;
    int largura;
};

// Fields 1 to 9 of 951, 952, 953, 956 and 957.
const QList<CampoCPF> kAgente{{"TPDOCUMENT", 3}, {"CDTCMCE", 3},     {"DTVERORCA", 0},
                              {"CDORGAO", 2},    {"CDUNIDADE", 2},   {"CDCPFAGENT", 11},
                              {"FRMINGRESS", 1}, {"TIPOVINCUL", 1},  {"NUEXPENOME", 10}};

const QList<CampoCPF> k951 = kAgente + QList<CampoCPF>{
    {"TPEXPENOME", 1},  {"DTEXPENOME", 0}, {"TIPOAMPARO", 1}, {"NUMEAMPARO", 10}, {"DATAAMPARO", 0},
    {"DTPBAMPARO", 0},  {"DTPOSSE", 0},    {"MATRMUNICI", 15}, {"SITUAFUNCI", 1}, {"REGIMEJURI", 1},
    {"REGIMEPREV", 1},  {"CODCBO", 6},     {"CDCARGAGEN", 2}, {"CARHORSEMA", 0}, {"TPPISPASEP", 0},
    {"CDPISPASEP", 11}, {"NUIDENTAGE", 13}, {"SGORGEXAGE", 10}, {"TITELEIAGE", 15}, {"STCIVILAGE", 1},
    {"GRINSTRAGE", 1},  {"SEXOAGENTE", 1}, {"NOMEAGENTE", 40}, {"NOMEMAE", 40},   {"NOMEPAI", 40},
    {"ENDEREAGEN", 255}, {"FONEAGENTE", 11}, {"DTNASCAGEN", 0}, {"NUDEPENDEN", 0}, {"DTREFEDOCU", 0}};

const QList<CampoCPF> k952 = kAgente + QList<CampoCPF>{
    {"NUEXPEDESL", 10}, {"TPDESLIGA", 1},  {"TPEXPEDESL", 1},   {"DTEXPEDESL", 0},  {"DTPBEXDESL", 0},
    {"CDCPFPENSI", 11}, {"NOMEPENSIO", 40}, {"ENDEREPENS", 255}, {"FONEPENSIO", 11}, {"DTREFEDOCU", 0}};

const QList<CampoCPF> k953 = kAgente + QList<CampoCPF>{
    {"NUEXPEDESL", 10}, {"NUEXPEREIN", 10}, {"TPREINGRES", 1}, {"TPEXPEREIN", 1}, {"DTEXPEREIN", 0},
    {"DTPBEXREIN", 0},  {"TIPOAMPARO", 1},  {"NUMEAMPARO", 10}, {"DATAAMPARO", 0}, {"DTPBAMPARO", 0},
    {"DTREFEDOCU", 0}};

// 954 and 955.
const QList<CampoCPF> kItem{{"TPDOCUMENT", 3}, {"CDTCMCE", 3},      {"CDITEMREMU", 0}, {"TPITEMREMU", 1},
                            {"DEITEMREMU", 150}, {"TIPOAMPARO", 1}, {"NUMEAMPARO", 10}, {"DATAAMPARO", 0},
                            {"DTPBAMPARO", 0}, {"NUDECRETO", 10},   {"DTDECRETO", 0},  {"DTPBDECRET", 0},
                            {"CLASSIITEM", 1}, {"DTREFEDOCU", 0}};

// 956 and 957: the item of pay and the act that grants ("CONS") or suspends ("SUSP") it.
QList<CampoCPF> camposItemAgente(const char *numero, const char *tipo, const char *data, const char *publicacao)
{
    return kAgente + QList<CampoCPF>{{"CDITEMREMU", 0}, {numero, 10}, {tipo, 1}, {data, 0}, {publicacao, 0},
                                     {"DTREFEDOCU", 0}};
}

const QList<CampoCPF> k956 = camposItemAgente("NUEXPECONS", "TPEXPECONS", "DTEXPECONS", "DTPBEXCONS");
const QList<CampoCPF> k957 = camposItemAgente("NUEXPESUSP", "TPEXPESUSP", "DTEXPESUSP", "DTPBEXSUSP");

// The first eight fields of 958 and 959: the payroll.
const QList<CampoCPF> kFolha{{"TPDOCUMENT", 3}, {"CDTCMCE", 3},    {"DTVERORCA", 0},  {"CDORGAO", 2},
                             {"CDUNIDADE", 2},  {"DTCOMPFPAG", 0}, {"TPFOPAGAME", 2}, {"DTEMISFPAG", 0}};

const QList<CampoCPF> k958 =
    kFolha + QList<CampoCPF>{{"DTREFEDOCU", 0}, {"TTPROVORCA", 0}, {"TTDEDUCOES", 0}, {"TTPROVEXTR", 0}};

const QList<CampoCPF> k959 = kFolha + QList<CampoCPF>{{"CDCPFAGENT", 11}, {"FRMINGRESS", 1}, {"TIPOVINCUL", 1},
                                                      {"NUEXPENOME", 10}, {"CDITEMREMU", 0},  {"VLITEMREMU", 0},
                                                      {"CLASSIITEM", 1},  {"DTREFEDOCU", 0}};

const QString kTituloTotal958 = QStringLiteral("VALOR TOTAL DOS ITENS REMUNERATÓRIOS");

// The document's query: its columns from its table for the municipality of
// the window and the reference month, in the table's natural order.
QString sqlDocumento(const QString &tabela, const QList<CampoCPF> &campos, const QString &filtro)
{
    QStringList colunas;
    for (const CampoCPF &c : campos)
        colunas << QString::fromLatin1(c.coluna);
    return QStringLiteral("SELECT %1\nFROM %2\nWHERE CDTCMCE = CAST(? AS VARCHAR(20))\n"
                          "  AND DTREFEDOCU = CAST(? AS VARCHAR(20))%3")
        .arg(colunas.join(QStringLiteral(", ")), tabela, filtro);
}

QString linhaDocumento(Gerador &g, const QList<CampoCPF> &campos)
{
    QStringList valores;
    for (const CampoCPF &c : campos) {
        const QString valor = g.texto(QString::fromLatin1(c.coluna));
        valores << (c.largura > 0 ? TextoSIM(valor, c.largura) : valor);
    }
    return valores.join(g.estado().Separador);
}

// The shape every payroll writer follows; `porRegistro` runs the document's
// checks after its line is written, `aposRegistros` runs after the last
// record, before the cover-letter row, and may give that row's value.
void escreveDocumento(Gerador &g, const QString &codigo, const QString &tabela, const QList<CampoCPF> &campos,
                      const QString &filtro = {}, const std::function<void()> &porRegistro = {},
                      const std::function<double()> &aposRegistros = {})
{
    if (!g.INICIA_DOCUMENTO(codigo))
        return;
    g.ABRE_SQL(sqlDocumento(tabela, campos, filtro), {g.escolhas.EdMunicipio, g.estado().AnoMes});
    if (g.aux().isEmpty()) {
        g.SEM_REGISTROS();
    } else {
        g.INICIA_REGISTROS();
        while (!g.aux().eof()) {
            g.GRAVA_LINHA(linhaDocumento(g, campos));
            if (porRegistro)
                porRegistro();
            g.PROXIMO_REGISTRO();
        }
        const double valor = aposRegistros ? aposRegistros() : 0.0;
        g.ESCREVE_OFICIO(1, QString(), valor);
    }
    g.FINALIZA_DOCUMENTO();
}

void tamanhoMinimo(Gerador &g, int posicao, const QString &titulo, const char *coluna)
{
    g.VERIFICA_TAMANHO_MINIMO(posicao, titulo, g.texto(QString::fromLatin1(coluna)));
}

// 954 and 955 of the chamber take only the items whose code begins with "2".
QString filtroItensCamara(Gerador &g)
{
    return g.escolhas.responsavel() == QLatin1String("CA") ? QStringLiteral("\n  AND CDITEMREMU STARTING WITH '2'")
                                                             : QString();
}

// An amount as the import stores it: digits with an optional sign and
// decimal point. Read the same whatever the machine's locale.
bool leValor(const QString &texto, fb::Decimal *valor)
{
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return forma.match(texto).hasMatch() && fb::Decimal::fromString(texto, 6, valor);
}

QString valorBrasileiro(const QString &mascara, double valor)
{
    return TiraEspacos(FormataNumero(mascara, valor));
}

} // namespace

void GERA_951_AP(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("951"), QStringLiteral("SIM951"), k951, {}, [&g] {
        tamanhoMinimo(g, 32, QStringLiteral("NOME DO AGENTE PÚBLICO"), "NOMEAGENTE");
        tamanhoMinimo(g, 33, QStringLiteral("NOME DA MÃE DO AGENTE PÚBLICO"), "NOMEMAE");
        tamanhoMinimo(g, 35, QStringLiteral("ENDEREÇO DO AGENTE PÚBLICO"), "ENDEREAGEN");
    });
}

void GERA_952_DS(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("952"), QStringLiteral("SIM952"), k952, {}, [&g] {
        // Field 16 is the pensioner's name.
        tamanhoMinimo(g, 16, QStringLiteral("NOME DO PENSIONISTA"), "NOMEPENSIO");
        tamanhoMinimo(g, 17, QStringLiteral("ENDEREÇO DO COMPLETO DO PENSIONISTA"), "ENDEREPENS");
    });
}

void GERA_953_RA(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("953"), QStringLiteral("SIM953"), k953);
}

void GERA_954_IR(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("954"), QStringLiteral("SIM954"), kItem, filtroItensCamara(g));
}

void GERA_955_ER(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("955"), QStringLiteral("SIM955"), kItem, filtroItensCamara(g), [&g] {
        tamanhoMinimo(g, 5, QStringLiteral("DESCRIÇÃO DO ITEM REMUNERATÓRIO EXTINTO"), "DEITEMREMU");
    });
}

void GERA_956_CR(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("956"), QStringLiteral("SIM956"), k956, {}, [&g] {
        const QString expediente = g.texto(QStringLiteral("NUEXPECONS"));
        if (!EstaEmBranco(SoDigitos(expediente)))
            return;
        g.ESCREVE_ERRO(11, QStringLiteral("CPF do Agente Publ.: ") + g.texto(QStringLiteral("CDCPFAGENT")),
                       QStringLiteral("Numero do Expediente da Concessão não foi Informado."), expediente,
                       QStringLiteral("Verifique os dados de Importação da Folha de Pagamento Referente a este "
                                      "Agente."));
        g.estado().StatusDocumento = kStatusComErros;
    });
}

void GERA_957_SR(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("957"), QStringLiteral("SIM957"), k957);
}

void GERA_958_FP(Gerador &g)
{
    fb::Decimal total(0, 6);
    auto somaRegistro = [&g, &total] {
        const QString texto = aparaBrancos(g.texto(QStringLiteral("TTPROVORCA")));
        if (EstaEmBranco(texto))
            return;
        fb::Decimal valor;
        if (!leValor(texto, &valor)) {
            // A total that is not a number is this record's error: the run goes on.
            g.ESCREVE_ERRO(10, kTituloTotal958, QStringLiteral("VALOR DESTE CAMPO NÃO É UM NÚMERO."),
                           u'"' + texto + u'"',
                           QStringLiteral("VERIFIQUE O ARQUIVO DA FOLHA DE PAGAMENTO (FP) DESTE MÊS E REFAÇA A "
                                          "IMPORTAÇÃO."));
            g.estado().StatusDocumento = kStatusComErros;
            return;
        }
        total = total + valor;
        g.estado().ValorDocumento = total.toDouble();
    };
    auto comparaCom612 = [&g] {
        EstadoGeracao &e = g.estado();
        // Only a 612 total of the same month, responsibility and entities counts.
        const std::optional<double> folha612 = e.TotalFolhaLQ.valorPara(g.chaveTotais());
        if (folha612 && FormataNumero(QStringLiteral("##0,00"), *folha612)
                            != FormataNumero(QStringLiteral("##0,00"), e.ValorDocumento)) {
            e.UltimaLinha.clear();
            g.ESCREVE_ERRO(
                10, kTituloTotal958,
                QStringLiteral("SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 17 DO REGISTRO 612."),
                QStringLiteral("VALOR REG. 958: \"") + valorBrasileiro(QStringLiteral("###.###.##0,00"), e.ValorDocumento)
                    + QStringLiteral("\" - VALOR REG. 612: \"")
                    + valorBrasileiro(QStringLiteral("###.###.##0,00"), *folha612)
                    + QStringLiteral("\" = Diferença: \"")
                    + valorBrasileiro(QStringLiteral("###.###.###.##0,00"), *folha612 - e.ValorDocumento)
                    + u'"',
                QStringLiteral("VERIFIQUE O SALDO DOS LANÇAMENTOS EMPENHADOS/LIQUIDADOS DE FOLHA DE PAGAMENTO DO "
                               "REGISTRO 612 OU REFAÇA A INTEGRAÇÃO COM A FOLHA."));
            e.StatusDocumento = kStatusComErros;
        }
        return e.ValorDocumento;
    };
    escreveDocumento(g, QStringLiteral("958"), QStringLiteral("SIM958"), k958, {}, somaRegistro, comparaCom612);
}

void GERA_959_AF(Gerador &g)
{
    escreveDocumento(g, QStringLiteral("959"), QStringLiteral("SIM959"), k959);
}

void registraEscritoresCPF(RegistroEscritores &registro)
{
    registro.registra(QStringLiteral("951"), GERA_951_AP);
    registro.registra(QStringLiteral("952"), GERA_952_DS);
    registro.registra(QStringLiteral("953"), GERA_953_RA);
    registro.registra(QStringLiteral("954"), GERA_954_IR);
    registro.registra(QStringLiteral("955"), GERA_955_ER);
    registro.registra(QStringLiteral("956"), GERA_956_CR);
    registro.registra(QStringLiteral("957"), GERA_957_SR);
    registro.registra(QStringLiteral("958"), GERA_958_FP);
    registro.registra(QStringLiteral("959"), GERA_959_AF);
}

} // namespace geracao
