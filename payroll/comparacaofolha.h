#pragma once

// The payroll comparison without its window: the month's date range, the
// query of the liquidations that the books classify as payroll, the reading
// of an external payroll file of document 958 (FP*.CPF), the comparison of
// the two totals and the copy of the file into the delivery's month folder.
// The windows TfrmComparaFolha and TfrmCopiaArquivo call these.

#include "erros.h"
#include "fbdecimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ds {
class Dataset;
struct FieldDef;
}

namespace folha {

// --- the reference month ---------------------------------------------------------

// The twelve items of the payroll windows' month lists, "01 - Janeiro" to
// "12 - Dezembro".
QStringList itensMeses();

// A month box text that does not begin with a month 01 to 12.
class MesInvalido : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

// The month of a month box text ("03 - Março", or "03" typed): its first two
// characters, which must be two digits from 01 to 12. Raises MesInvalido.
int mesDaReferencia(const QString &texto);

struct Periodo
{
    QDate inicio;
    QDate fim;
};

// The days whose liquidations are listed: the whole month, except that
// January starts on the 2nd (the first of January is left out).
Periodo periodoDoMes(int ano, int mes);

// --- the liquidations --------------------------------------------------------------

// The month's payroll liquidations of the municipality's entities, with the
// parameters DTINI, DTFIM (dates) and MUNICIPIO (the court's code of the
// municipality, a number).
QString sqlLiquidacoesFolha();

// The court's code of the installation's municipality: key UNIDADE of
// section VARUR of TCMCEPARAM.ini (the code the generation window keeps),
// one to three digits, not zero. Raises ErroAplicacao with kSemMunicipio
// when the key is missing or empty, and naming the key, the file and the
// value when the value is no such code.
int codigoMunicipio(const QString &arquivoParametros);
extern const QString kSemMunicipio;

// --- the external payroll file ----------------------------------------------------

// The fields of the file list (ARQ, MUN, ORGAO, UNID, REF, TIPO, DATA, VALOR).
QList<ds::FieldDef> camposArquivoFolha();

// A line that is not read: the message names the file (when known), the
// line (counted from 1) and, for a date or amount that does not convert,
// the item and its text.
class LinhaInvalida : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

// One line of the file as the file list keeps it. The line is split into
// items as the payroll import splits it (separaItens: a quoted item ends at
// its closing quote, so a comma inside it stays in it); a missing item
// leaves its field empty. The date and the amount are read by leDataFolha
// and leValorFolha, as the payroll import reads them.
struct LinhaFolha
{
    QString ARQ, MUN, ORGAO, UNID, REF, TIPO;   // cut to 10 characters (TIPO: 2)
    QDate DATA;                                 // null when the item is missing or a blank date
    std::optional<fb::Decimal> VALOR;           // four decimals; none when missing or empty
};

// Raises LinhaInvalida, naming the line of `arquivo` (a path; the message
// leaves the name out when it is empty) and the item, when item 8 is not a
// yyyymmdd date nor a blank one, or item 10 not an amount of the payroll
// files (leValorFolha: a point, at most two decimals that count); and
// naming the line, as the import refuses it, when the line holds an
// end-of-file mark or non-empty items past the layout's twelfth.
LinhaFolha interpretaLinhaFolha(const QString &linha, int numeroLinha, const QString &arquivo);
// The same for a line of a file not named.
LinhaFolha interpretaLinhaFolha(const QString &linha, int numeroLinha);

// The line whose amount takes the file's total past what the comparison
// can sum.
class TotalExcedido : public LinhaInvalida
{
public:
    using LinhaInvalida::LinhaInvalida;
};

// Appends a row to `lista` (open, with camposArquivoFolha()) for every line
// of the file (a native path, Windows-1252 text; a line ends at CR LF, LF
// or a lone CR; an end-of-file mark as the file's last byte is no line).
// Raises ErroArquivo when the file cannot be read, LinhaInvalida at the
// first bad line, and TotalExcedido at the line whose amount takes the
// file's total past what the list can sum: the rows appended before it
// stay. Both refusals name the file.
void leArquivoFolha(const QString &arquivo, ds::Dataset &lista);

// The references (REF, "03/2013") of a file list that are not of month
// `mes`, each once, in the list's order; a line without reference counts
// as none (the file gives no month to compare).
QStringList referenciasForaDoMes(const ds::Dataset &lista, int mes);
// The same for a file not yet read. Raises what leArquivoFolha raises.
QStringList referenciasDoArquivoForaDoMes(const QString &arquivo, int mes);

// --- the totals ---------------------------------------------------------------------

enum class Comparacao {
    SemResultado,   // a list is closed or empty
    Conferem,
    NaoConferem,
};

extern const QString kConferem;
extern const QString kNaoConferem;

// The two totals compared after rounding both to cents, whichever operation
// asks. A total is none when its list is closed or holds no rows.
Comparacao comparaTotais(const std::optional<fb::Decimal> &liquidacoes, const std::optional<fb::Decimal> &arquivo);

// The total of a numeric field of a list: none when the list is closed or
// empty; zero when every value is empty.
std::optional<fb::Decimal> totalDaLista(const ds::Dataset &lista, const QString &campo);

// --- the copy -----------------------------------------------------------------------

// A copy that did not happen; the message says why.
class CopiaFalhou : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

extern const QString kOrigemNaoEncontrada;
extern const QString kSemPastaSaida;

// The destination of the copy as the window proposes it: the delivery's
// output folder, the month, the separator and the file name of `origem`.
// Raises CopiaFalhou with kSemPastaSaida when the folder is not set.
QString destinoDaCopia(const QString &pastaSaida, int mes, const QString &origem);

// Copies `origem` to `destino` (paths as the user typed them). Creates the
// destination's folder when missing (that one level); replaces a file of the
// same name whole (written under a temporary name, then renamed). Raises
// CopiaFalhou with kOrigemNaoEncontrada when the origin is missing, and with
// the reason when the destination is no full path or the folder or the
// file cannot be written.
void copiaArquivo(const QString &origem, const QString &destino);

} // namespace folha
