// The writer frame: the current record, the fields of a line, the shared
// checks, the declarative writer's contract and its registration.

#include "escritor.h"

#include "documentos.h"
#include "funcoes.h"
#include "funcoes_tce.h"

#include <unordered_map>


namespace geracao {

// Runs SIM document writers from their tables: a Documento gives a query or an in-memory table,
// and escreveDocumento turns its rows into lines, checks, totals and a cover-letter row. Registro
// reads the current row, the campos functions build small closures that produce or check one piece
// of text, and Linha joins the two with the run's state in the Gerador. A line is written before
// its checks, because an error is logged together with the last line written. Totals build up in
// EstadoGeracao while the rows go by, and comparaTotal sets a finished total against one that
// another document left in the same run.
const QString kCampoVazio = QStringLiteral("CAMPO VAZIO");

// --- Registro ------------------------------------------------------------------

const QString &Coluna::nomeDoLiteral(const char *literal)
{
    // Keyed by where the literal is kept; the characters are compared too, so
    // a name built in a buffer later reused for another name is not mistaken.
    struct Nome
    {
        QByteArray bytes;
        QString texto;
    };
    // One cache per thread, so no lock is needed. Coluna keeps a pointer to the stored text, which
    // holds because an unordered_map does not move its elements when it grows.
    thread_local std::unordered_map<const char *, Nome> nomes;
    Nome &nome = nomes[literal];
    // operator[] has just inserted an empty entry if the address is new, and its null bytes mark
    // it as not filled yet. QByteArray built from an empty literal is not null, so such an entry
    // is filled once too.
    if (nome.bytes.isNull() || qstrcmp(nome.bytes.constData(), literal) != 0) {
        nome.bytes = QByteArray(literal);
        nome.texto = QString::fromUtf8(nome.bytes);
    }
    return nome.texto;
}

ds::ConstField Registro::campo(Coluna coluna) const
{
    return m_consulta.field(coluna);
}

bool Registro::nulo(Coluna coluna) const
{
    return campo(coluna).isNull();
}

// The type decides the conversion. Exact columns go through Decimal, so 1234.50 keeps its two
// decimals instead of passing through a double.
QString Registro::texto(Coluna coluna) const
{
    const ds::ConstField f = campo(coluna);
    if (f.isNull())
        return {};
    switch (f.type()) {
    case ds::FieldType::Currency:
    case ds::FieldType::Numeric:
        return f.asDecimal().toString();
    case ds::FieldType::Float:
        // Fifteen significant digits hide binary noise, so 0.1 stays "0.1". From 1e15 upwards the
        // 'g' format switches to an exponent ("1e+15").
        return QString::number(f.asFloat(), 'g', 15);
    default:
        return f.asString();
    }
}

double Registro::numero(Coluna coluna) const
{
    const ds::ConstField f = campo(coluna);
    return f.isNull() ? 0.0 : f.asFloat();
}

fb::Decimal Registro::decimal(Coluna coluna) const
{
    const ds::ConstField f = campo(coluna);
    return f.isNull() ? fb::Decimal() : f.asDecimal();
}

QDate Registro::data(Coluna coluna) const
{
    const ds::ConstField f = campo(coluna);
    return f.isNull() ? QDate() : f.asDate();
}

QTime Registro::hora(Coluna coluna) const
{
    const ds::ConstField f = campo(coluna);
    return f.isNull() ? QTime() : f.asTime();
}

// --- Linha: checks ------------------------------------------------------------------

namespace {

struct TextosUnidade
{
    QString titulo;
    QString nome;          // as the error texts name it: "DA UNIDADE GESTORA"
    QString solucao;
};

// The texts are static, so the returned reference stays valid after the call and they are built
// once, on the first use.
const TextosUnidade &textosUnidade(Unidade unidade)
{
    static const TextosUnidade gestora{QStringLiteral("CÓDIGO DA UNIDADE GESTORA"),
                                       QStringLiteral("DA UNIDADE GESTORA"),
                                       QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE GESTORA ")};
    static const TextosUnidade orgao{QStringLiteral("CÓDIGO DO ORGÃO"), QStringLiteral("DO ORGÃO"),
                                     QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO ORGÃOS ")};
    static const TextosUnidade orcamentaria{QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA"),
                                            QStringLiteral("DA UNIDADE ORÇAMENTÁRIA"),
                                            QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE ORÇAMENTÁRIA ")};
    switch (unidade) {
    case Unidade::Gestora:
        return gestora;
    case Unidade::Orgao:
        return orgao;
    case Unidade::Orcamentaria:
        break;
    }
    return orcamentaria;
}

// Whether a free-text code holds a whole number (blanks around it allowed).
bool ehNumeroInteiro(const QString &texto)
{
    bool ok = false;
    // The conversion is to 64 bits in base 10: "12" and "-5" pass, while "12.5", "1A", an empty
    // text and a number too large for 64 bits fail.
    aparaBrancos(texto).toLongLong(&ok, 10);
    return ok;
}

} // namespace

void Linha::erro(int posicao, const QString &titulo, const QString &erro, const QString &valor,
                 const QString &solucao)
{
    m_g.ESCREVE_ERRO(posicao, titulo, erro, valor, solucao);
}

bool Linha::exigeValor(const QString &valor, int posicao, const QString &titulo, const QString &erroTexto,
                       const QString &solucao)
{
    if (!EstaEmBranco(valor))
        return false;
    erro(posicao, titulo, erroTexto, kCampoVazio, solucao);
    return true;
}

void Linha::tamanhoMinimo(int posicao, const QString &titulo, const QString &valor, const QString &solucao)
{
    m_g.VERIFICA_TAMANHO_MINIMO(posicao, titulo, valor, solucao);
}

// A null solution, the default, selects the unit's usual one. The test is isNull, so a text that
// is empty but not null is passed on as it was given.
bool Linha::exigeCodigo(Unidade unidade, int posicao, const QString &valor, const QString &solucao)
{
    const TextosUnidade &t = textosUnidade(unidade);
    return exigeValor(valor, posicao, t.titulo,
                      QStringLiteral("O CÓDIGO ") + t.nome + QStringLiteral(" PRECISA SER PARAMETRIZADO"),
                      solucao.isNull() ? t.solucao : solucao);
}

bool Linha::exigeCodigoNumerico(Unidade unidade, int posicao, const QString &valor, const QString &solucao)
{
    // The blank case returns here, so a blank code logs one error and not the numeric one as well.
    if (exigeCodigo(unidade, posicao, valor, solucao))
        return true;
    if (ehNumeroInteiro(valor))
        return false;
    const TextosUnidade &t = textosUnidade(unidade);
    erro(posicao, t.titulo, QStringLiteral("O CÓDIGO ") + t.nome + QStringLiteral(" PRECISA SER NUMÉRICO"),
         u'"' + valor + u'"', solucao.isNull() ? t.solucao : solucao);
    return true;
}

bool Linha::exigeLargura(const QString &valor, int largura, int posicao, const QString &registro,
                         const QString &solucao)
{
    // A value exactly as long as the width passes; with a width of 11, a text of 12 characters is
    // logged. The comparison uses the whole value, so the caller must pass it before any cut.
    if (valor.size() <= largura)
        return false;
    erro(posicao, registro,
         QStringLiteral("CONTEÚDO DO CAMPO ESTA MAIOR QUE O TAMANHO MÁXIMO (%1 CARACTERES) E FOI CORTADO NO ARQUIVO.")
             .arg(largura),
         QStringLiteral("VALOR DO CAMPO: \"") + valor + u'"', solucao);
    return true;
}

void Linha::soma(const fb::Decimal &valor, double EstadoGeracao::*total)
{
    double &t = m_g.estado().*total;
    t = (fb::Decimal::fromDouble(t, valor.scale()) + valor).toDouble();
}

// Only raises the flag. The record loop in escreveDocumento does not look at it, so the remaining
// rows of the current document are still written.
void Linha::cancela()
{
    m_g.estado().Cancelado = true;
}

void Linha::gravaLinha(const QList<Campo> &campos)
{
    m_g.GRAVA_LINHA(montaLinha(*this, campos));
    verificaCampos(*this, campos);
}

// --- fields ------------------------------------------------------------------------

namespace campos {

Campo texto(const QString &coluna, int largura)
{
    return {[coluna, largura](const Linha &l) { return TextoSIM(l.texto(coluna), largura); }};
}

Campo codigo(const QString &coluna, int largura)
{
    return {[coluna, largura](const Linha &l) { return TextoSIM(ZerosEsquerda(largura, l.texto(coluna)), largura); }};
}

Campo zeros(const QString &coluna, int largura)
{
    return {[coluna, largura](const Linha &l) { return ZerosEsquerda(largura, l.texto(coluna)); }};
}

Campo digitos(const QString &coluna, int largura)
{
    return {[coluna, largura](const Linha &l) { return TextoSIM(SoNumeros(l.texto(coluna)), largura); }};
}

Campo digitos(const QString &coluna, int largura, int posicao, std::function<QString(const Linha &)> registro,
              const QString &solucao)
{
    // Takes the writing half of the plain digitos field and adds a check that extracts the digits
    // again, because the written text is already cut. For "(85) 98888-7777" and a width of 10, the
    // line holds 10 digits and the check logs all 11.
    return {digitos(coluna, largura).escreve,
            [coluna, largura, posicao, registro = std::move(registro), solucao](Linha &l) {
                l.exigeLargura(SoNumeros(l.texto(coluna)), largura, posicao, registro(l), solucao);
            }};
}

Campo telefone(const QString &coluna, int largura, int posicao, std::function<QString(const Linha &)> registro)
{
    return digitos(coluna, largura, posicao, std::move(registro),
                   QStringLiteral("INFORME O TELEFONE COM DDD E NÚMERO, NO MÁXIMO %1 DÍGITOS.").arg(largura));
}

Campo data(const QString &coluna)
{
    return {[coluna](const Linha &l) { return DataAAAAMMDD(l.data(coluna)); }};
}

Campo valor(const QString &coluna, int decimais)
{
    return {[coluna, decimais](const Linha &l) { return ValorComPonto(l.numero(coluna), decimais); }};
}

Campo valor(std::function<double(const Linha &)> quantia, int decimais)
{
    return {[quantia = std::move(quantia), decimais](const Linha &l) { return ValorComPonto(quantia(l), decimais); }};
}

Campo bruto(const QString &coluna)
{
    return {[coluna](const Linha &l) { return l.texto(coluna); }};
}

Campo fixo(const QString &texto)
{
    return {[texto](const Linha &) { return texto; }};
}

Campo calculado(std::function<QString(const Linha &)> escreve)
{
    return {std::move(escreve)};
}

Campo documento()
{
    return {[](const Linha &l) { return TextoSIM(l.estado().CodigoDocumento, 3); }};
}

Campo municipio()
{
    return {[](const Linha &l) { return TextoSIM(l.estado().CodigoMunicipio, 3); }};
}

Campo exercicio()
{
    return {[](const Linha &l) { return l.estado().Exercicio + QStringLiteral("00"); }};
}

// Puts the separators between its three parts itself, since montaLinha adds them only between list
// entries. One entry therefore stands for three fields of the line, and an exercise of 2024 ends
// it as 202400.
Campo inicio()
{
    return {[](const Linha &l) {
        return TextoSIM(l.estado().CodigoDocumento, 3) + l.estado().Separador + TextoSIM(l.estado().CodigoMunicipio, 3)
            + l.estado().Separador + l.estado().Exercicio + QStringLiteral("00");
    }};
}

Campo anoMes()
{
    return {[](const Linha &l) { return l.estado().AnoMes; }};
}

Campo anoMesInicial()
{
    return {[](const Linha &l) { return l.estado().AnoMesInicial; }};
}

Campo dataInicioExercicio()
{
    return {[](const Linha &l) { return l.estado().DataInicioExercicio; }};
}

} // namespace campos

QString montaLinha(const Linha &linha, const QList<Campo> &campos)
{
    // Each field is added to the one text of the line as it is made.
    const QString &separador = linha.estado().Separador;
    QString texto;
    texto.reserve(256);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // The separator goes between entries, never before the first or after the last. An entry
        // with empty text still keeps its separators, so the later fields hold their positions.
        if (i > 0)
            texto += separador;
        texto += campos.at(i).escreve(linha);
    }
    return texto;
}

void verificaCampos(Linha &linha, const QList<Campo> &campos)
{
    for (const Campo &campo : campos) {
        if (campo.verifica)
            campo.verifica(linha);
    }
}

// --- the declarative writer -----------------------------------------------------

void escreveDocumento(Gerador &g, const Documento &d)
{
    // A refused document ends here, before any query and without FINALIZA_DOCUMENTO. Once past
    // this point, both the empty and the filled path reach that call.
    if (!g.INICIA_DOCUMENTO(d.codigo))
        return;
    ds::Dataset *dados = nullptr;
    // A quadro takes precedence over a query, and a montaSql over the fixed sql.
    if (d.quadro) {
        dados = &d.quadro(g);
    } else {
        const QString sql = d.montaSql ? d.montaSql(g) : d.sql;
        g.ABRE_SQL(sql, d.parametros ? d.parametros(g) : QList<QPair<QString, QVariant>>());
        dados = &g.aux();
    }
    // Runs before the test for rows, so a total reset here is also reset when the query is empty.
    if (d.aposConsulta)
        d.aposConsulta(g);
    if (dados->isEmpty()) {
        if (d.semRegistros)
            d.semRegistros(g);
        else
            g.SEM_REGISTROS();
    } else {
        g.INICIA_REGISTROS(*dados);
        // One Registro serves the whole loop: it holds a reference to the dataset, so its reads
        // follow the cursor that PROXIMO_REGISTRO moves.
        const Registro registro(*dados);
        while (!dados->eof()) {
            Linha linha(g, registro);
            // With its own escreve, the writer takes over the record entirely: neither the campos
            // of the table nor its verifica is used.
            if (d.escreve) {
                d.escreve(linha);
            } else {
                g.GRAVA_LINHA(montaLinha(linha, d.campos));
                verificaCampos(linha, d.campos);
                if (d.verifica)
                    d.verifica(linha);
            }
            g.PROXIMO_REGISTRO(*dados);
        }
        // Reached only when there were rows. An empty document gets neither this step nor the
        // cover-letter row, unless its semRegistros does that work.
        if (d.aposRegistros)
            d.aposRegistros(g);
        if (d.oficio)
            d.oficio(g);
        else
            g.ESCREVE_OFICIO(1, QString(), g.estado().ValorDocumento);
    }
    g.FINALIZA_DOCUMENTO();
}

void oficioSemValor(Gerador &g)
{
    g.ESCREVE_OFICIO(1, QString(), 0.0);
}

namespace {

// Whether the document that leaves a total can be written in this run at
// all: its responsibility and delivery kind allow it.
bool origemPossivel(const Gerador &g, const QString &codigo)
{
    const DocumentoSIM *origem = procuraDocumento(codigo);
    // A code that is not in the table gives a null row and counts as not possible, so comparaTotal
    // then stays silent.
    return origem && origem->elegivel(g.escolhas.responsavel(), g.escolhas.tipoEnvio());
}

} // namespace

bool comparaTotal(Gerador &g, const TotalTransportado &total, double valorDocumento, const ComparacaoTotal &c)
{
    const auto brasileiro = [](const QString &mascara, double v) { return TiraEspacos(FormataNumero(mascara, v)); };
    EstadoGeracao &e = g.estado();
    const QString valorDeste = QStringLiteral("VALOR REG. ") + e.CodigoDocumento + QStringLiteral(": \"")
        + brasileiro(QStringLiteral("###.###.##0,00"), valorDocumento) + u'"';
    QString erro;
    QString valor;
    QString solucao;
    // The test is whether a total was left under this run's key, not whether it is nonzero: a
    // total of 0,00 is still compared.
    if (const std::optional<double> deixado = total.valorPara(g.chaveTotais())) {
        const QString cents = QStringLiteral("##0,00");
        // Comparing the formatted texts ignores differences below a cent: 1200.001 and 1200.00
        // both give 1200,00 and count as equal.
        if (FormataNumero(cents, *deixado) == FormataNumero(cents, valorDocumento))
            return false;
        erro = c.erro;
        valor = valorDeste + QStringLiteral(" - VALOR REG. ") + c.documentoOrigem + QStringLiteral(": \"")
            + brasileiro(QStringLiteral("###.###.##0,00"), *deixado) + u'"' + c.diferenca + u'"'
            + brasileiro(QStringLiteral("###.###.###.##0,00"), *deixado - valorDocumento) + u'"';
        solucao = c.solucao;
    } else {
        // The document that leaves the total was not written in this run:
        // there is nothing to compare with. A delivery that cannot hold
        // that document says nothing of it.
        if (!origemPossivel(g, c.documentoOrigem))
            return false;
        erro = QStringLiteral("SOMA DESTE CAMPO NÃO FOI CONFERIDA: O REGISTRO ") + c.documentoOrigem
            + QStringLiteral(" NÃO FOI GERADO NESTA GERAÇÃO.");
        valor = valorDeste + QStringLiteral(" - REG. ") + c.documentoOrigem + QStringLiteral(" NÃO GERADO");
        solucao = QStringLiteral("GERE OS REGISTROS ") + c.documentoOrigem + QStringLiteral(" E ") + e.CodigoDocumento
            + QStringLiteral(" NA MESMA GERAÇÃO.");
    }
    // The error concerns the document's sum and not one record, so the last line is cleared before
    // ESCREVE_ERRO could attach it to the row.
    e.UltimaLinha.clear();
    g.ESCREVE_ERRO(c.posicao, c.titulo, erro, valor, solucao);
    return true;
}

// --- the client record's revenue unit ------------------------------------------------

// A function, not a constant: the writers' tables are built when the program starts.
QString colunasUnidadeReceita()
{
    // A code of 12034 gives "OR" = 12 and UO = 034. The alias "OR" is quoted because OR is a
    // reserved word in SQL, and the CAST gives the parameter a type.
    return QStringLiteral("SUBSTRING(CAST(:TCECE_REC AS VARCHAR(10)) FROM 1 FOR 2) AS \"OR\", "
                          "SUBSTRING(CAST(:TCECE_REC AS VARCHAR(10)) FROM 3 FOR 3) AS UO");
}

QList<QPair<QString, QVariant>> parametrosUnidadeReceita(const Gerador &g)
{
    // The name has to match the :TCECE_REC placeholder in colunasUnidadeReceita, so a query that
    // uses those columns needs these parameters too.
    return {{QStringLiteral("TCECE_REC"), g.consultaValor({QStringLiteral("SELECT FIRST 1 TCECE_REC FROM CADCLI"), {}})}};
}

// --- registration ------------------------------------------------------------------

Escritor::Escritor(const Documento &documento)
    : codigo(documento.codigo)
    , escreve([documento](Gerador &g) { escreveDocumento(g, documento); })
{
}

int numeroNaData(int anterior, const QString &dataAnterior, const QString &data)
{
    // Dates 20240105, 20240105, 20240106 are numbered 1, 2, 1. Only the previous line is compared,
    // so the rows must come grouped by date; a date that returns later starts again at 1.
    return anterior > 0 && data == dataAnterior ? anterior + 1 : 1;
}

} // namespace geracao
