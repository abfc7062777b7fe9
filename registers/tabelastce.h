#pragma once

// The court's code tables kept as local data files: the extra-budget
// accounts of the SIM ("EXTRA_ORC") and its resource sources
// ("FONTE_RECURSO"). Each is an XML data packet in the year's data folder
// with two fields, CODIGO (text 20) and DESCRICAO (text 250), in CODIGO
// order; a fixed-column text file of the same name with the extension TXT
// exchanges the codes with other programs (columns 1-20 the code, 21-270
// the description, Windows-1252, CR LF).
//
// Nothing here has widgets: the code dialog (pesquisatce.h), the import
// window (importaxml.h) and the mapping windows (relacionatabelas.h) call
// these routines and show what they raise.
//
//     const QString xml = arquivoDaTabela(kListaExtraOrc);
//     abreTabelaCodigos(tabela, xml);          // created empty when missing
//     ...
//     gravaTabelaCodigos(tabela, xml);         // whole file or nothing
//
// Every file is written whole or not at all: the new content goes to a
// temporary file that replaces the old one only once it is complete, so an
// interrupted save leaves the previous table as it was. A failed read or
// write raises ErroArquivo (or ds::Error for a damaged packet) with the text
// the user is shown.

#include "erros.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ds {
class Dataset;
struct FieldDef;
}
namespace fb {
class Connection;
}

namespace cadastros {

inline const QString kListaExtraOrc = QStringLiteral("EXTRA_ORC");
inline const QString kListaFonteRecurso = QStringLiteral("FONTE_RECURSO");

inline constexpr int kLarguraCodigo = 20;
inline constexpr int kLarguraDescricao = 250;

struct CodigoTCE
{
    QString codigo;
    QString descricao;
    bool operator==(const CodigoTCE &outro) const = default;
};

// The data file's name of a table ("VARUR_EXTRA_ORC.XML"); empty for a
// list this module does not know.
QString nomeArquivoTabela(const QString &lista);
// Its full path in the year's data folder (RetornaCaminho "D"), native.
QString arquivoDaTabela(const QString &lista);
// The text file beside a data file: its last three characters ("XML")
// replaced by "TXT".
QString arquivoTextoDe(const QString &arquivoDados);

// The two fields of a code table: fixed-width text as the code dialog and
// the extra-budget window create them, or plain text of the same widths as
// the resource-source window does.
QList<ds::FieldDef> camposTabelaCodigos(bool larguraFixa = true);

// Opens a code table from its data file. A missing file is created empty
// (with the fields above) and saved at once; the dataset is then on its
// first row, in CODIGO order.
void abreTabelaCodigos(ds::Dataset &tabela, const QString &arquivoDados, bool larguraFixa = true);
// Saves every row of the table as the data file's new content.
void gravaTabelaCodigos(const ds::Dataset &tabela, const QString &arquivoDados);

// One line of the text file: the code in characters 1-20 and the
// description in 21-270, each without its leading and trailing spaces
// (TrimDireita, then TrimEsquerda); characters past 270 are ignored. False
// for a blank line (EstaEmBranco: empty or spaces only), which is skipped.
bool leLinhaCodigo(const QString &linha, CodigoTCE *codigo);
// Refuses, with ErroArquivo naming line `numero`, a line read into `codigo`
// that is no entry of the table: a UTF-8 mark (BOM) at the start of the
// file, a tab (columns separated otherwise than by their widths), any
// other control character, a blank code.
void confereLinhaCodigo(const QString &linha, const CodigoTCE &codigo, int numero);
// The line of a code: both columns cut or filled with spaces to their widths.
QString linhaCodigo(const CodigoTCE &codigo);

// The lines of a Windows-1252 text file; a line ends at CR LF, LF or a
// lone CR. ErroArquivo when it cannot be read.
QStringList leArquivoTexto(const QString &arquivo);
// Writes the lines, each ended by CR LF, in Windows-1252, whole or not at
// all. ErroArquivo when it cannot be written or a character has no
// Windows-1252 byte.
void gravaArquivoTexto(const QString &arquivo, const QStringList &linhas);

// Refills a code table from a text file: every non-blank line becomes a
// row (a code listed twice stays twice; the first line that
// confereLinhaCodigo refuses stops the import) and the rows replace the
// data file's content. `progresso` is told each line read (line, count of
// lines). Returns the number of codes written. Raises ErroArquivo or
// ds::Error; the data file keeps its previous content then.
int importaArquivoTexto(const QString &arquivoTexto, const QString &arquivoDados,
                        const std::function<void(int lidas, int total)> &progresso = {});

// The codes that the product's extra-budget accounts carry (EXTRA.BALCO_TCE
// with its DESCRICAO, of accounts that an expenditure and a revenue
// allocation both use), in the order of the accounts' ledger codes, each
// pair once.
QList<CodigoTCE> codigosExtraDoProduto(fb::Connection &conexao);
// The lines of the export: the codes listed, then those of `doProduto`
// whose code is not among the listed ones.
QStringList linhasExportacao(const QList<CodigoTCE> &listados, const QList<CodigoTCE> &doProduto);

} // namespace cadastros
