// The payroll import's reading of a payroll file (.CPF), line by line: the
// final end-of-file mark dropped, the line checked for another, split into
// items, each item cleaned and checked against its column's shape, through
// the entry points the import uses (the import itself needs a database,
// too slow for a fuzzer). The first byte chooses the payroll type; the
// rest is the file. Never crashes.

#include "colunasfolha.h"
#include "common.h"
#include "layoutfolha.h"
#include "win1252.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::folder();
    if (size == 0)
        return 0;
    const QList<folha::TipoFolha> &tipos = folha::tiposFolha();
    const folha::TipoFolha &tipo = tipos.at(data[0] % tipos.size());
    const QByteArray conteudo(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString referencia = QStringLiteral("201303");

    QStringList itens;
    for (QByteArray bytes : folha::semMarcaFinal(conteudo).toByteArray().split('\n')) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString linha = fb::win1252::decode(bytes);
        folha::motivoMarcaFimDeArquivo(linha);
        folha::separaItens(linha, itens);
        folha::motivoItensDeMais(itens, tipo.colunas.size(), tipo.tipo);
        for (qsizetype c = 0; c < itens.size() && c < tipo.colunas.size(); ++c) {
            const folha::ColunaFolha &coluna = tipo.colunas.at(c);
            const QString valor = folha::TiraVirgula(itens.at(c));
            const QString lido = coluna.formato == folha::Formato::Texto ? valor : folha::cortaBrancos(itens.at(c));
            for (int casas = 0; casas <= folha::kCasasValorFolha; ++casas)
                folha::motivoFormato(coluna.formato, lido, referencia, casas);
        }
    }
    return 0;
}
