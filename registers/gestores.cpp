/*
 * Keeps the register of managers of VARUR_GEST, one at a time in a form or many at once from a
 * file. The definition hands the queries, key and grid columns to the base window, and the
 * constructor ties the form's controls to the detail dataset. A unit's code and name are written
 * together, whether the code was typed or picked in the search window. An import reads the file,
 * looks up the units, posts the records into the emptied detail dataset and saves them in one
 * call. It runs only outside edit mode, and a refusal at any stage drops the whole file.
 */
#include "gestores.h"

#include "basedados.h"
#include "dataset.h"
#include "campos.h"
#include "edicao.h"
#include "funcoes.h"
#include "gravacao.h"
#include "importagestores.h"
#include "ligacaodados.h"
#include "messageservice.h"
#include "opcoes.h"
#include "pesquisas.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cadastros {

using widgets::GridColumn;

namespace {

const QString kTabela = QStringLiteral("VARUR_GEST");
const QString kErroImportacao = QStringLiteral("Erro ao importar arquivo.");
// Lines listed in the import's error box; the rest are counted.
constexpr int kLinhasListadas = 15;

TFrmCadastro::Definicao definicaoGestores()
{
    TFrmCadastro::Definicao d;
    d.legenda = QStringLiteral("Cadastro de Gestores / Ordenadores - Arquivo \"GE.BAS  - 101\"");
    d.titulo = QStringLiteral("Cadastro de Gestores para o S I M");
    d.tabela = kTabela;
    d.chave = {QStringLiteral("CODIGO")};
    // The LEFT JOIN keeps a manager whose CODLO matches no unit; UNIDADE is then null. UNIDADE
    // comes from TABUNIDADE and is there for display beside the code.
    d.sqlCadastro = QStringLiteral("SELECT G.CODIGO, G.CPF, G.INGRESSO, G.VINCULO, G.NOMEACAO, G.DT_INICIO, G.DT_FIM, "
                                   "G.NOME, G.CARGO, G.TIPO, G.CODLO, T.NOME AS UNIDADE FROM VARUR_GEST G "
                                   "LEFT JOIN TABUNIDADE T ON T.CODLO = G.CODLO WHERE G.CODIGO = :CODIGO");
    d.sqlLista = QStringLiteral("SELECT G.CODIGO, G.NOME, G.DT_INICIO, G.DT_FIM, G.TIPO, G.CODLO FROM VARUR_GEST G");
    d.ordemLista = QStringLiteral("ORDER BY G.NOME");
    d.colunas = {GridColumn(QStringLiteral("CODIGO"), QStringLiteral(" CÓDIGO"), 70),
                 GridColumn(QStringLiteral("NOME"), QStringLiteral(" NOME"), 300),
                 GridColumn(QStringLiteral("DT_INICIO"), QStringLiteral(" DT INÍCIO"), 90),
                 GridColumn(QStringLiteral("DT_FIM"), QStringLiteral(" DT FIM"), 90),
                 GridColumn(QStringLiteral("TIPO"), QStringLiteral(" TP"), 36),
                 GridColumn(QStringLiteral("CODLO"), std::nullopt, 80)};
    // These two names carry the alias G that sqlLista gives the table, while campoNome is the bare
    // name of a result field.
    d.campoCodigo = QStringLiteral("G.CODIGO");
    d.campoDescricao = QStringLiteral("G.NOME");
    d.campoNome = QStringLiteral("NOME");
    d.setasMovem = true;
    d.topicoAjuda = QStringLiteral("::/IDH_Topic1990.htm");
    return d;
}

QString primeiraLinha(const QString &texto)
{
    // A text without a line feed is kept whole; trimming also removes a carriage return left
    // before the break.
    return texto.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The error box of an import: the lines refused and why.
void mostraRecusas(const QList<LinhaRecusada> &recusadas)
{
    QStringList linhas;
    // With 20 refusals the box lists 15 and closes with "... e mais 5 linhas recusadas.", which
    // keeps it at a readable height.
    for (int i = 0; i < recusadas.size() && i < kLinhasListadas; ++i) {
        const LinhaRecusada &r = recusadas.at(i);
        linhas << (r.linha > 0 ? QStringLiteral("Linha %1: %2").arg(r.linha).arg(r.motivo) : r.motivo);
    }
    if (recusadas.size() > kLinhasListadas)
        linhas << QStringLiteral("... e mais %1 linhas recusadas.").arg(recusadas.size() - kLinhasListadas);
    widgets::showMessage(QStringLiteral("Erro"), widgets::MessageIcon::Error,
                         kErroImportacao + QStringLiteral("\r\rNenhum registro do arquivo foi gravado.\r\r")
                             + linhas.join(QLatin1Char('\r')));
}

} // namespace

TfrmGestores::TfrmGestores(QWidget *parent)
    : TFrmCadastro(definicaoGestores(), parent)
{
    widgets::nameAfterClass(this);
    LigacaoDados &l = *ligacao();
    auto *area = new QHBoxLayout(areaCadastro());
    area->setContentsMargins(0, 0, 0, 0);
    auto *campos = new QWidget(areaCadastro());
    area->addWidget(campos, 1);
    widgets::FormLayout f(campos);

    // The code is only shown, since the database assigns it.
    DBEdCodigo = campoFixo(l, QStringLiteral("CODIGO"), 8);
    f.row(QStringLiteral("Código:"), DBEdCodigo);
    DBEdNome = campoTexto(l, QStringLiteral("NOME"), 40);
    f.row(QStringLiteral("Nome do Gestor:"), DBEdNome);
    DBCbTipo = campoEscolha(l, QStringLiteral("TIPO"), papeisGestor(), 30);
    f.row(QStringLiteral("Vincular ao Cargo:"), DBCbTipo);
    // The code can be typed, while the unit's name beside it is a fixed field that mostraUnidade()
    // or the join fills.
    DBEdCodlo = campoTexto(l, QStringLiteral("CODLO"), 8, 9);
    BtnPesquisaUnidade = widgets::makeButton(QString(), QStringLiteral("BtnPesquisaUnidade"),
                                             style()->standardIcon(QStyle::SP_FileDialogContentsView), campos);
    BtnPesquisaUnidade->setMinimumWidth(0);
    BtnPesquisaUnidade->setToolTip(QStringLiteral("Pesquisar Unidades Gestoras"));
    // The search writes into the record being edited, so its button follows edit mode as the
    // confirm and cancel buttons do.
    edicao::defineTag(BtnPesquisaUnidade, edicao::kTagInverte);
    DBEdUnidade = campoFixo(l, QStringLiteral("UNIDADE"), 46);
    f.row(QStringLiteral("Unidade Gestora:"), {DBEdCodlo, BtnPesquisaUnidade, DBEdUnidade});
    DBEdCpf = campoDigitos(l, QStringLiteral("CPF"), 11, 14);
    f.row(QStringLiteral("CPF do Gestor:"), DBEdCpf);
    DBCbIngresso = campoEscolha(l, QStringLiteral("INGRESSO"), formasIngresso(), 38);
    f.row(QStringLiteral("Forma de Ingresso no Serviço Público Municipal:"), DBCbIngresso);
    DBCbVinculo = campoEscolha(l, QStringLiteral("VINCULO"), vinculos(), 46);
    f.row(QStringLiteral("Vinculo com o Orgão Público:"), DBCbVinculo);
    DBEdNomeacao = campoTexto(l, QStringLiteral("NOMEACAO"), 10, 12);
    f.row(QStringLiteral("Nomeação ou Posse:"), DBEdNomeacao);
    DBEdInicio = campoData(l, QStringLiteral("DT_INICIO"));
    DBEdFim = campoData(l, QStringLiteral("DT_FIM"));
    f.row(QStringLiteral("Data Início:"), {DBEdInicio, widgets::makeLabel(QStringLiteral("   Data Fim:")), DBEdFim});
    DBCbCargo = campoEscolha(l, QStringLiteral("CARGO"), tiposCargo(), 38);
    f.row(QStringLiteral("Tipo de Cargo:"), DBCbCargo);

    auto *nota = new QLabel(QStringLiteral("Será Necessário Cadastrar um Responsável para Cada Cargo:\n"
                                           "   ° ORDENADOR DE DESPESA\n"
                                           "   ° RESPONSÁVEL PATRIMONIO\n"
                                           "   ° RESPONSÁVEL LICITAÇÃO"),
                            campos);
    nota->setObjectName(QStringLiteral("LbNota"));
    nota->setStyleSheet(QStringLiteral("QLabel#LbNota { color: #7a1f1f; background: #fbf6e9;"
                                       " border: 1px solid #d8c9a0; padding: 6px; }"));
    f.wide(nota);
    f.finish();

    BtnImportar = adicionaBotao(QStringLiteral("Importar de Arquivo"), QStringLiteral("BtnImportar"),
                                style()->standardIcon(QStyle::SP_DialogOpenButton));

    connect(BtnPesquisaUnidade, &QPushButton::clicked, this, &TfrmGestores::PesquisaUnidadeClick);
    // editingFinished comes both on Enter and when the focus leaves, so CodloExit() can run twice
    // for one code and has to bear that.
    connect(DBEdCodlo, &QLineEdit::editingFinished, this, &TfrmGestores::CodloExit);
    connect(BtnImportar, &QPushButton::clicked, this, &TfrmGestores::ImportarClick);

    resize(860, 600);
}

void TfrmGestores::novoRegistro()
{
    // The database numbers the record when it is saved.
    cdsCadastro->field(QStringLiteral("CODIGO")).setAsInteger(0);
}

QWidget *TfrmGestores::focoInserir() const
{
    return DBEdCodlo;
}

// Code and name change as a pair so that the form does not show one unit's code beside another's
// name. Two invalid values empty both. Outside the edit and insert states nothing is written.
void TfrmGestores::mostraUnidade(const QVariant &codlo, const QVariant &nome)
{
    if (cdsCadastro->state() != ds::Dataset::Edit && cdsCadastro->state() != ds::Dataset::Insert)
        return;
    cdsCadastro->field(QStringLiteral("UNIDADE")).setValue(nome);
    cdsCadastro->field(QStringLiteral("CODLO")).setValue(codlo);
}

void TfrmGestores::PesquisaUnidadeClick()
{
    if (!emEdicao())
        return;
    TFrmPesquisaUnidade pesquisa(this);
    // Leaving the search without a record empties the unit in the same way as an unknown code
    // does.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.temRegistro())
        mostraUnidade(pesquisa.texto(QStringLiteral("CODLO")), pesquisa.texto(QStringLiteral("NOME")));
    else
        mostraUnidade(QVariant(), QVariant());
    // With the focus back on the code, leaving the edit runs CodloExit() on what the search wrote.
    DBEdCodlo->setFocus();
}

void TfrmGestores::CodloExit()
{
    const QString codigo = DBEdCodlo->text();
    // The message box below takes the focus from the edit, which can fire editingFinished again;
    // the flag stops that second lookup. A blank code starts no lookup at all.
    if (!emEdicao() || m_procurandoUnidade || EstaEmBranco(codigo))
        return;
    m_procurandoUnidade = true;
    QList<QVariantList> unidades;
    const bool lida = executaProtegido(this, [&] {
        // The transaction lives only inside the lambda. The rows are copied to unidades, so they
        // outlast it.
        fb::Transaction leitura(dm->Conexao(), fb::Transaction::ReadOnly);
        // A unit counts as found only if DESDIS has an allocation for its power, organ and unit
        // with EXTRA = 'N'. A code that exists in TABUNIDADE without such an allocation is
        // therefore answered as not found.
        unidades = fb::queryAll(leitura,
                                QStringLiteral("SELECT FIRST 1 U.CODLO, U.NOME FROM TABUNIDADE U WHERE U.CODLO = ? "
                                               "AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = U.PODER "
                                               "AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE AND D.EXTRA = 'N')"),
                                {codigo});
        leitura.commit();
    });
    // When the reading itself failed, neither branch runs: the fields stay as they are, and the
    // user is not told that the code does not exist.
    if (lida && !unidades.isEmpty()) {
        // The code is written back as the database holds it, not as it was typed.
        mostraUnidade(unidades.first().value(0), unidades.first().value(1));
    } else if (lida) {
        // The unknown code is cleared before the message opens, so the record no longer holds it
        // while the box is up.
        mostraUnidade(QVariant(), QVariant());
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("Código Não Localizado..."));
    }
    // The flag is lowered only after the message has been closed, so focus changes caused by the
    // box are covered too.
    m_procurandoUnidade = false;
}

QString TfrmGestores::escolheArquivoNoDialogo()
{
    // The pattern is repeated in different cases for file systems that tell upper from lower case.
    return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), QString(),
                                        QStringLiteral("Arquivo BAS (Gestores) (GE*.BAS ge*.bas Ge*.bas)"));
}

void TfrmGestores::ImportarClick()
{
    // The import uses the same detail dataset as the form, so it must not start while a record is
    // being edited.
    if (emEdicao())
        return;
    // A function set in escolheArquivo takes the place of the dialog. Cancelling gives an empty
    // path, which ends the import without a message, as does a path that is no regular file.
    const QString escolhido = apara(escolheArquivo ? escolheArquivo() : escolheArquivoNoDialogo());
    if (escolhido.isEmpty() || !QFileInfo(escolhido).isFile())
        return;

    LeituraGestores leitura = leArquivoGestores(escolhido);
    // Refusals found while reading end the import here, before the units are looked up in the
    // database.
    if (!leitura.ok()) {
        mostraRecusas(leitura.recusadas);
        return;
    }
    try {
        procuraUnidades(leitura.gestores, dm->Conexao());
    } catch (const ConexaoCancelada &) {
        return;
    } catch (const std::exception &e) {
        mostraRecusas({LinhaRecusada{0, textoDoErro(e)}});
        return;
    }

    // The records go into an empty detail and are saved together.
    if (!carregaCadastro({{QStringLiteral("CODIGO"), QVariant()}}))
        return;
    // The database reports a refused record by its row id; this map leads back to the line of the
    // file that the user can correct.
    QHash<quint64, int> linhaDoRegistro;
    QList<LinhaRecusada> recusadas;
    for (const GestorImportado &g : std::as_const(leitura.gestores)) {
        try {
            cdsCadastro->append();
            const auto texto = [this](const char *campo, const QString &valor) {
                ds::Field f = cdsCadastro->field(QLatin1String(campo));
                // An empty text becomes null instead of being stored as an empty string.
                valor.isEmpty() ? f.clear() : f.setAsString(valor);
            };
            // The line number fills the key while the record is pending, where a record added by
            // hand gets 0.
            cdsCadastro->field(QStringLiteral("CODIGO")).setAsInteger(g.linha);
            texto("CODLO", g.codlo);
            texto("CPF", g.cpf);
            texto("INGRESSO", g.ingresso);
            texto("VINCULO", g.vinculo);
            texto("NOMEACAO", g.nomeacao);
            cdsCadastro->field(QStringLiteral("DT_INICIO")).setAsDate(g.dtInicio);
            texto("NOME", g.nome);
            texto("CARGO", g.cargo);
            texto("TIPO", g.tipo);
            cdsCadastro->post();
            // The row id is read right after post(), while the dataset still stands on the new
            // record.
            linhaDoRegistro.insert(cdsCadastro->rowId(cdsCadastro->position()), g.linha);
        } catch (const std::exception &e) {
            // The half-filled record is dropped and the loop goes on, so that one box can list
            // every refused record instead of the first alone.
            cdsCadastro->cancel();
            recusadas << LinhaRecusada{g.linha, textoDoErro(e)};
        }
    }
    // One refusal is enough to discard the records already posted. Nothing has been sent to the
    // database at this point, so cancelling the pending changes undoes it all.
    if (!recusadas.isEmpty()) {
        cdsCadastro->cancelUpdates();
        mostraRecusas(recusadas);
        return;
    }

    ds::ApplyResult resultado;
    // All records go in a single call, so a failure leaves none of them stored. A refused row id
    // that the map does not know yields 0 and is listed without a line number.
    if (!gravaAlteracoes(*cdsCadastro, kTabela, definicao().chave, ds::ApplyOptions::WhereKey, &resultado)) {
        // Nothing was committed: the records read are dropped.
        for (const ds::RefusedChange &r : std::as_const(resultado.refused))
            recusadas << LinhaRecusada{linhaDoRegistro.value(r.rowId), primeiraLinha(r.message)};
        // The save can also fail without naming a record; the box then gets a general reason
        // instead of an empty list.
        if (recusadas.isEmpty())
            recusadas << LinhaRecusada{0, QStringLiteral("o banco de dados não pôde ser alcançado.")};
        // Left pending, the refused records would go out again with the next save of the form.
        cdsCadastro->cancelUpdates();
        mostraRecusas(recusadas);
        return;
    }
    // The list is reopened because the import wrote through the detail dataset, and the new
    // managers would otherwise not show in the grid.
    reabreLista();
    widgets::showMessage(QStringLiteral("Informação"), widgets::MessageIcon::Information,
                         QStringLiteral("O Arquivo foi Importado com Sucesso!\r\rGestores importados: %1.")
                             .arg(leitura.gestores.size()));
}

} // namespace cadastros
