#pragma once

// The frame of every SIM document writer.
//
// A writer is, for most documents, a table: the document's code, its query,
// the fields of a line in layout order, and the checks of a record. The
// frame runs the contract that every document follows (INICIA_DOCUMENTO,
// ABRE_SQL, the record loop with GRAVA_LINHA before the checks, the
// cover-letter row, FINALIZA_DOCUMENTO):
//
//     const Documento k104{
//         .codigo = u"104",
//         .sql = u"SELECT ... WHERE E.EMPRESA IN ({ENTIDADES}) ...",
//         .campos = {inicio(), codigo("OR", 2), codigo("UO", 2), texto("NOME", 80)},
//         .verifica = [](Linha &l) { l.tamanhoMinimo(7, u"NOME DA UNIDADE ORÇAMENTÁRIA", l.texto("NOME")); },
//     };
//     const RegistraEscritores registro{k104, ...};   // in the group's source file
//
// The query's values are bound, never pasted (give a parameter its type
// where Firebird cannot infer it: CAST(:DATA_FINAL AS DATE) + 1): every
// query may use the named parameters :DATA_INICIAL and :DATA_FINAL (the first and last day of
// the reference month, as dates), :MUNICIPIO (the run's municipality code,
// three digits), :ANO_MES (YYYYMM of the month), :EXERCICIO (the year as text),
// :MES (the month as a number) and :INICIO_BENS / :FIM_BENS (the asset
// movement range of the run); a writer adds its own through `parametros`.
// The entity list is the one thing pasted: {ENTIDADES} becomes the run's
// entity numbers joined by "," (numbers from the database, checked).
//
// Every line is a list of fields. A record of several lines, or of a line
// chosen by its values, writes them through `escreve` (Linha::gravaLinha);
// a document whose records are not a query (the expenditure trial balance)
// gives the table it fills through `quadro`.
//
// Registration (registro_escritores.h): each group's source file holds a
// RegistraEscritores object with its writers; the engine finds them by code.

#include "gerador.h"
#include "registro_escritores.h"

#include "fbdecimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace geracao {

using namespace Qt::StringLiterals;

// --- the current record ------------------------------------------------------

// The name of a column of the writers' query. A name written as a literal
// ("NOME") is made into text once for that literal, so that reading the
// column on every row neither builds the name again nor makes the dataset
// look it up by hash (it finds a name again by where its text is kept).
class Coluna
{
public:
    Coluna(const QString &nome) : m_nome(&nome) {}
    Coluna(const char *literal) : m_nome(&nomeDoLiteral(literal)) {}
    operator const QString &() const { return *m_nome; }

private:
    static const QString &nomeDoLiteral(const char *literal);
    const QString *m_nome;
};

// The current row of the writers' query, read only.
class Registro
{
public:
    explicit Registro(const ds::Dataset &consulta) : m_consulta(consulta) {}

    // The column as text ("" when null): exact numbers with a point and
    // their scale, dates dd/mm/yyyy, other numbers in their shortest form.
    QString texto(Coluna coluna) const;
    // The column as a number (0 when null).
    double numero(Coluna coluna) const;
    // An exact numeric column (0 when null).
    fb::Decimal decimal(Coluna coluna) const;
    // A date or timestamp column as a date (null when null).
    QDate data(Coluna coluna) const;
    // A time or timestamp column's time of day (null when null).
    QTime hora(Coluna coluna) const;
    bool nulo(Coluna coluna) const;

private:
    ds::ConstField campo(Coluna coluna) const;
    const ds::Dataset &m_consulta;
};

// --- checks shared by the writers --------------------------------------------

// The product's units whose court codes the writers check.
enum class Unidade { Gestora, Orgao, Orcamentaria };

// "CAMPO VAZIO": the value text of an error about a blank field.
extern const QString kCampoVazio;

// How a document's total is compared with the total an earlier document
// left (TotalTransportado): the field it concerns, the error text, the code
// of the document that left the total ("301") and the solution.
struct ComparacaoTotal
{
    int posicao = 0;
    QString titulo;
    QString erro;
    QString documentoOrigem;
    QString solucao;
    // The text between the two totals and the difference (one document
    // writes it with two spaces before "Diferença").
    QString diferenca = QStringLiteral(" = Diferença: ");
};

struct Campo;

// --- a line being written ------------------------------------------------------

// What a writer's code sees of a record: the row (read only), the run's
// values, and the frame calls that log a failed check together with the
// document's status "0".
class Linha
{
public:
    Linha(Gerador &gerador, const Registro &registro) : m_g(gerador), m_registro(registro) {}

    const Registro &registro() const { return m_registro; }
    QString texto(Coluna coluna) const { return m_registro.texto(coluna); }
    double numero(Coluna coluna) const { return m_registro.numero(coluna); }
    fb::Decimal decimal(Coluna coluna) const { return m_registro.decimal(coluna); }
    QDate data(Coluna coluna) const { return m_registro.data(coluna); }
    QTime hora(Coluna coluna) const { return m_registro.hora(coluna); }
    bool nulo(Coluna coluna) const { return m_registro.nulo(coluna); }

    const EstadoGeracao &estado() const { return m_g.estado(); }
    const Escolhas &escolhas() const { return m_g.escolhas; }

    // What follows changes the run: fields (const Linha) cannot call it.
    Gerador &gerador() { return m_g; }
    EstadoGeracao &estado() { return m_g.estado(); }

    // --- checks (each logs with the last line written and sets status "0")
    void erro(int posicao, const QString &titulo, const QString &erro, const QString &valor,
              const QString &solucao);
    // A blank value: the error with the value text "CAMPO VAZIO". True when logged.
    bool exigeValor(const QString &valor, int posicao, const QString &titulo, const QString &erro,
                    const QString &solucao);
    // Fewer than 5 non-blank characters (VERIFICA_TAMANHO_MINIMO).
    void tamanhoMinimo(int posicao, const QString &titulo, const QString &valor, const QString &solucao = {});
    // The court code of a unit left blank: "O CÓDIGO DA ... PRECISA SER
    // PARAMETRIZADO" with its usual solution (or the one given). True when logged.
    bool exigeCodigo(Unidade unidade, int posicao, const QString &valor, const QString &solucao = {});
    // The court code of a unit as a whole number: blank gives the
    // PARAMETRIZADO error, any other text that is not a number the
    // "PRECISA SER NUMÉRICO" one. True when logged.
    bool exigeCodigoNumerico(Unidade unidade, int posicao, const QString &valor, const QString &solucao = {});
    // A value longer than the court's width of its field, which the line
    // holds cut to that width: logged with the record's name as the title
    // and the whole value. True when logged.
    bool exigeLargura(const QString &valor, int largura, int posicao, const QString &registro,
                      const QString &solucao);

    // --- totals and run
    // Adds an exact amount (a NUMERIC column) to a value total of the
    // document, ValorDocumento (the cover-letter value) unless another is
    // named: the total stays the exact sum at the amount's scale, without
    // the drift of adding doubles.
    void soma(const fb::Decimal &valor, double EstadoGeracao::*total = &EstadoGeracao::ValorDocumento);
    // Stops the run after this document (the stop is tested when it closes).
    void cancela();
    // Writes a line of these fields for this record, then their checks:
    // the table's line is written by the frame; a writer with its own
    // `escreve` writes its lines here.
    void gravaLinha(const QList<Campo> &campos);

private:
    Gerador &m_g;
    const Registro &m_registro;
};

// --- fields of a line ---------------------------------------------------------------

// One field of a line: how its text is made from the record and the run,
// and, for some fields, a check of the record made once the line is
// written, before the document's own checks (a value cut to the field's width).
struct Campo
{
    std::function<QString(const Linha &)> escreve;
    std::function<void(Linha &)> verifica = {};
};

namespace campos {

// Quoted cleaned text cut to a width (TextoSIM).
Campo texto(const QString &coluna, int largura);
// A code: zero-padded to the width, then quoted (ZerosEsquerda + TextoSIM).
Campo codigo(const QString &coluna, int largura);
// A code zero-padded to the width, unquoted.
Campo zeros(const QString &coluna, int largura);
// The column's digits, quoted and cut to a width (SoNumeros + TextoSIM).
Campo digitos(const QString &coluna, int largura);
// The same, and more digits than the width are logged (exigeLargura) at
// `posicao` with the record named by `registro`, the whole digits and the
// solution given.
Campo digitos(const QString &coluna, int largura, int posicao, std::function<QString(const Linha &)> registro,
              const QString &solucao);
// A telephone: its digits, at most `largura` of them, quoted (as a CPF is
// written); more digits than that are logged (exigeLargura) at `posicao`
// with the record named by `registro`.
Campo telefone(const QString &coluna, int largura, int posicao, std::function<QString(const Linha &)> registro);
// A date as yyyymmdd ("0" when null).
Campo data(const QString &coluna);
// An amount with `decimais` decimals and a point.
Campo valor(const QString &coluna, int decimais = 2);
// An amount computed from the record and the run, written as valor() writes a column.
Campo valor(std::function<double(const Linha &)> quantia, int decimais = 2);
// The column as it is read.
Campo bruto(const QString &coluna);
// A fixed text.
Campo fixo(const QString &texto);
// A field that needs code.
Campo calculado(std::function<QString(const Linha &)> escreve);

// Fields 1 to 3 of nearly every document: the document code, the run's
// municipality code (EstadoGeracao::CodigoMunicipio; both quoted to 3) and
// the exercise + "00".
Campo documento();
Campo municipio();
Campo exercicio();
// The three together, as one entry of a field table.
Campo inicio();
// The run's YYYYMM, Exercicio + "01" and Exercicio + "0101", unquoted.
Campo anoMes();
Campo anoMesInicial();
Campo dataInicioExercicio();

} // namespace campos

// The text of a list of fields for the current record, joined by Separador.
QString montaLinha(const Linha &linha, const QList<Campo> &campos);
// The checks of the fields that have one, in field order (after the line is written).
void verificaCampos(Linha &linha, const QList<Campo> &campos);

// --- the declarative writer ----------------------------------------------------

struct Documento
{
    QString codigo;
    // The query (see the top of this file), fixed or made for the run.
    QString sql = {};
    std::function<QString(const Gerador &)> montaSql = {};
    // More named parameters of the query.
    std::function<QList<QPair<QString, QVariant>>(const Gerador &)> parametros = {};
    // Instead of a query: the records are the rows of a table the writer
    // fills in memory for the run (the expenditure trial balance), given
    // open; the frame reads them in the table's order.
    std::function<ds::Dataset &(Gerador &)> quadro = {};
    // The fields of the record's line, in layout order.
    QList<Campo> campos = {};
    // The record's checks, after its line is written.
    std::function<void(Linha &)> verifica = {};
    // Replaces the table's line: the writer writes the record's line(s)
    // with Linha::gravaLinha and makes its checks.
    std::function<void(Linha &)> escreve = {};
    // After the query ran (or the table was filled), records or not (a total set to 0).
    std::function<void(Gerador &)> aposConsulta = {};
    // A query without records: by default SEM_REGISTROS (status "3", or the
    // mandatory-document error); a document with a rule of its own for an
    // empty month writes it here.
    std::function<void(Gerador &)> semRegistros = {};
    // After the last record, before the cover-letter row (a comparison of totals).
    std::function<void(Gerador &)> aposRegistros = {};
    // The cover-letter rows; by default one row (1, no observation, ValorDocumento).
    std::function<void(Gerador &)> oficio = {};
};

// Writes a document by its table.
void escreveDocumento(Gerador &g, const Documento &documento);

// The cover-letter row of a document that carries no value there (order 1,
// no observation, value 0), as its Documento::oficio.
void oficioSemValor(Gerador &g);

// Compares the document's total with the total an earlier document of this
// run left. The totals differ when their texts rounded to cents differ; the
// error row then carries no line and the value text
// "VALOR REG. 958: "1.234,56" - VALOR REG. 612: "1.200,00" = Diferença: "-34,56"".
// When that document was not written in this run the sum cannot be checked,
// and that is logged in the same way ("... NÃO FOI GERADO NESTA GERAÇÃO.",
// "VALOR REG. 958: "1.234,56" - REG. 612 NÃO GERADO"), unless the run's
// responsibility and delivery kind exclude that document. True when a row
// was logged.
bool comparaTotal(Gerador &g, const TotalTransportado &total, double valorDocumento, const ComparacaoTotal &c);

// The number of a line within its date (the credit documents' field 5, the
// transfers' field 4 of 607): 1 on the document's first line (`anterior` 0)
// and whenever the date (yyyymmdd) differs from the previous line's, else
// the previous number plus 1.
int numeroNaData(int anterior, const QString &dataAnterior, const QString &data);

// --- the client record's revenue unit ----------------------------------------------

// The organ and budget unit that receive revenues, characters 1-2 and 3-5 of
// the client record's TCECE_REC, as the columns "OR" and UO of a query. The
// record is read once for the document and bound as :TCECE_REC
// (parametrosUnidadeReceita), not joined to every row.
QString colunasUnidadeReceita();
QList<QPair<QString, QVariant>> parametrosUnidadeReceita(const Gerador &g);

} // namespace geracao
