#pragma once

// The import of one month's payroll files into SIM951..SIM959, without a
// window: the import window calls it type by type, and tests and the
// benchmark drive it directly.
//
//     folha::ImportadorFolha importador(dm->Conexao());
//     importador.defineReferencia("2013", "01");      // ReferenciaInvalida
//     for (const folha::TipoFolha &tipo : folha::tiposFolha()) {
//         const folha::ResultadoTipo r = importador.importa(tipo, "C:\\SIM\\01\\");
//         if (r.situacao == folha::ResultadoTipo::Falhou) { show r.mensagem(); break; }
//     }
//
// Each type is one transaction: the month's former rows of its table are
// removed and the file's rows inserted, and both commit together or not at
// all. Every line is checked before it is stored (item count, each value's
// shape and width); the first line that fails, or a database failure, rolls
// the type back and its result names the file, the line and the field. The
// month is a bound parameter everywhere, compared with DTREFEDOCU as text.

#include "erros.h"
#include "layoutfolha.h"

#include <QString>

namespace fb {
class Connection;
}

namespace folha {

// A year or month that cannot name a payroll month.
class ReferenciaInvalida : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

struct ResultadoTipo
{
    enum Situacao {
        Ignorado,   // no file, or the month is there and may not be replaced
        Importado,  // committed
        Falhou,     // rolled back; see the fields below
    };
    Situacao situacao = Ignorado;
    QString tabela;
    int registros = 0;       // rows committed (Importado)
    QString arquivo;         // native path of the file found
    int linha = 0;           // line that failed (from 1); 0 when the failure is not a line's
    QString campo;           // "37 - DTNASCAGEN"; empty when the failure is not a field's
    QString motivo;          // why, in the user's words
    QString erroBanco;       // the database's message, when the database refused

    // "Erro ao importar arquivo. SIM951" followed by the file, line, field
    // and reason, one per line.
    QString mensagem() const;
};

class ImportadorFolha
{
public:
    explicit ImportadorFolha(fb::Connection &conexao);

    // The month imported: a four-digit year and a month 01..12. Throws
    // ReferenciaInvalida otherwise (and keeps the former month).
    void defineReferencia(const QString &ano, const QString &mes);
    QString ano() const { return m_ano; }
    QString mes() const { return m_mes; }
    // yyyymm, as DTREFEDOCU holds it.
    QString anoMes() const { return m_ano + m_mes; }

    // Whether a month already in a table is replaced (ticked "Excluir dados
    // ja Importados do Periodo Selecionado?") or left alone, skipping the type.
    bool apagaImportados = true;

    // Imports one type's file from the folder (a path text ending with "\").
    // Never throws: a failure is the result Falhou. ReferenciaInvalida when
    // no month was defined.
    ResultadoTipo importa(const TipoFolha &tipo, const QString &pasta);

    // The file of a type in the folder, found whatever the case of its
    // name; empty when there is none.
    QString arquivoDoTipo(const TipoFolha &tipo, const QString &pasta) const;

private:
    fb::Connection &m_conexao;
    QString m_ano;
    QString m_mes;
};

} // namespace folha
