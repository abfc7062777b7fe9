// The payroll comparison's reading of an external payroll file (FP*.CPF):
// the whole file into the file list, and each line on its own. A file is
// read or refused with the module's own error, never crashes.

#include "common.h"
#include "comparacaofolha.h"
#include "dataset.h"
#include "erros.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString arquivo = fuzz::put(QStringLiteral("FP201303.CPF"), bytes);
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    try {
        folha::leArquivoFolha(arquivo, lista);
        folha::referenciasForaDoMes(lista, 3);
        folha::totalDaLista(lista, QStringLiteral("VALOR"));
    } catch (const ErroAplicacao &) {
        // A line refused, with its number and item.
    }
    const QString texto = QString::fromLatin1(bytes);
    int numero = 0;
    for (const QString &linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        try {
            folha::interpretaLinhaFolha(linha, ++numero);
        } catch (const ErroAplicacao &) {
        }
    }
    return 0;
}
