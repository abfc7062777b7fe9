#pragma once

// The table of the 66 SIM documents and the document groups of a run.
//
// Each document has its three-digit code, its file prefix and extension,
// the responsibilities that may send it (PR prefecture, CA chamber, UG
// managing unit), the kinds of delivery it belongs to (O, M, E, A) and its
// description. The groups list, in the order in which a run considers them,
// the group box of the window that selects the group, its extension, the
// number of documents it adds to the run's progress bar and the writers that
// a budget run ("00") and a monthly run call.

#include "geracao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace geracao {

class Gerador;

struct DocumentoSIM
{
    QString codigo;      // "101"
    QString prefixo;     // "GE"
    QString extensao;    // ".BAS"
    bool PR = false, CA = false, UG = false;
    bool O = false, M = false, E = false, A = false;
    QString descricao;   // "GESTORES"
    // A mandatory document logs "ARQUIVO OBRIGATÓRIO" with this solution
    // when its query is empty (and keeps its empty file); empty for the others.
    QString solucaoObrigatoria;

    // The row as fixed-column text: "101 |GE.BAS  |PR|CA|  |O| |E|A|GESTORES".
    QString linhaTabela() const;
    // The item of the check list CheckXML: "GE.BAS 101-GESTORES".
    QString itemCheckXML() const;
    // Whether the responsibility ("PR", "CA", "UG") may send the document
    // in the delivery kind ("X" passes every kind).
    bool elegivel(const QString &responsavel, const QString &tipoEnvio) const;
};

// The 66 documents in table order.
const QList<DocumentoSIM> &tabelaDocumentos();
// The row of a code; nullptr when the code is not in the table.
const DocumentoSIM *procuraDocumento(const QString &codigo);
// The 66 items of CheckXML, in table order.
QStringList itensCheckXML();

struct GrupoDocumentos
{
    QString caixa;                 // "CheckBAS"
    bool Escolhas::*marcado;       // the group box in the choices
    QString extensao;              // ".BAS"
    int quantidade;                // documents added to GTodos
    QStringList orcamento;         // writers called for the month "00"
    QStringList mensais;           // writers called for the months "01".."12"
    // What a monthly run sets up before the group's writers (optional).
    void (*prepara)(Gerador &gerador) = nullptr;
};

// The twelve groups in run order: BAS, ORC, BAL, DCR, LCO, DCD, CRD, OUT,
// OSE, CPF, PAT, CTR.
const QList<GrupoDocumentos> &gruposDocumentos();

// The items of the window's month list ("00 - Gerar Orçamento", "01 -
// Janeiro" .. "12 - Dezembro") and of its responsibility list ("PR -
// Prefeitura", "CA - Câmara Municipal", "UG - Unidades Gestoras"): the
// texts the run reads its choices from.
const QStringList &itensMes();
const QStringList &itensResponsavel();

// Maximum of the run's progress bar GTodos: 66 when CheckTOD is checked,
// otherwise the documents of the checked groups (also of groups whose writers
// the month does not call).
int maximoDocumentos(const Escolhas &escolhas);

} // namespace geracao
