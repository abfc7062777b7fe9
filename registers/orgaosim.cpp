/*
 * Sets up the entity register on top of TFrmCadastro. definicaoOrgaoSim gives the base class the
 * query, key, columns and buttons, and the constructor then builds the detail controls and ties
 * them to fields through ligacao(). The kinds of entity come from a fixed list, but the powers are
 * read from the database by abrePoderes each time FormShow runs.
 */
#include "orgaosim.h"

#include "basedados.h"
#include "campos.h"
#include "datasetmodel.h"
#include "ligacaodados.h"
#include "opcoes.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cadastros {

using widgets::GridColumn;

namespace {

// A free function, as its result goes to the base class constructor, before any member of the
// window exists.
TFrmCadastro::Definicao definicaoOrgaoSim()
{
    TFrmCadastro::Definicao d;
    d.legenda = QStringLiteral("Cadastro de Orgãos para o TCE - Arquivo \"OR.BAS - 103\"");
    d.titulo = QStringLiteral("Cadastro de Orgão para Prestação de Contas SIM");
    d.tabela = QStringLiteral("TABEMPRESA");
    d.chave = {QStringLiteral("EMPRESA")};
    // The list takes in every field the constructor ties a control to; a new control needs its
    // column here as well.
    d.sqlLista = QStringLiteral("SELECT E.EMPRESA, E.CODMUNTCE, E.TIPO_TCE, E.CGC, E.NOME, E.ENDERECO, E.BAIRRO, "
                                "E.CEP, E.FONE, E.FAX, E.EMAIL_EMPRESA, E.PODER FROM TABEMPRESA E");
    // EXISTS rather than a join, so that an entity with many DESDIS rows is still listed once.
    d.filtroLista = QStringLiteral("EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA AND D.EXTRA = 'N')");
    d.ordemLista = QStringLiteral("ORDER BY E.NOME");
    d.colunas = {GridColumn(QStringLiteral("CODMUNTCE"), QStringLiteral(" COD."), 60),
                 GridColumn(QStringLiteral("NOME"), QStringLiteral(" ORGÃO "), 380),
                 GridColumn(QStringLiteral("TIPO_TCE"), QStringLiteral(" TIPO"), 50),
                 GridColumn(QStringLiteral("CGC"), QStringLiteral(" CNPJ "), 150)};
    d.botoes = TFrmCadastro::Alterar;
    d.topicoAjuda = QStringLiteral("::/IDH_Topic1980.htm");
    return d;
}

// Telephone and fax: two optional digits of the area code in parentheses,
// four digits, a hyphen and four digits.
const QString kMascaraFone = QStringLiteral("(00)9999-9999;_");

} // namespace

TfrmOrgaoSIM::TfrmOrgaoSIM(QWidget *parent)
    : TFrmCadastro(definicaoOrgaoSim(), parent)
{
    widgets::nameAfterClass(this);
    LigacaoDados &l = *ligacao();
    auto *area = new QVBoxLayout(areaCadastro());
    area->setContentsMargins(0, 0, 0, 0);
    auto *campos = new QWidget(areaCadastro());
    area->addWidget(campos);
    widgets::FormLayout f(campos);

    DBEdEmpresa = campoFixo(l, QStringLiteral("EMPRESA"), 6);
    DBEdCodMunicipio = campoNumero(l, QStringLiteral("CODMUNTCE"), 6);
    f.row(QStringLiteral("Código:"),
          {DBEdEmpresa, widgets::makeLabel(QStringLiteral("Cod. Município:")), DBEdCodMunicipio});
    DBCbTipo = campoEscolha(l, QStringLiteral("TIPO_TCE"), tiposEntidade(), 34, 20);
    f.row(QStringLiteral("Tipo de Entidade:"), DBCbTipo);
    DBEdCnpj = campoTexto(l, QStringLiteral("CGC"), 18);
    f.row(QStringLiteral("CNPJ do Orgão:"), DBEdCnpj);
    DBEdNome = campoTexto(l, QStringLiteral("NOME"), 80, 60);
    f.row(QStringLiteral("Nome do Orgão:"), DBEdNome);
    DBEdEndereco = campoTexto(l, QStringLiteral("ENDERECO"), 60);
    f.row(QStringLiteral("Endereço do Orgão:"), DBEdEndereco);
    DBEdBairro = campoTexto(l, QStringLiteral("BAIRRO"), 60, 40);
    f.row(QStringLiteral("Bairro do Orgão:"), DBEdBairro);
    DBEdCep = campoTexto(l, QStringLiteral("CEP"), 9);
    f.row(QStringLiteral("CEP do Orgão:"), DBEdCep);
    DBEdFone = campoMascara(l, QStringLiteral("FONE"), kMascaraFone);
    DBEdFax = campoMascara(l, QStringLiteral("FAX"), kMascaraFone);
    f.row(QStringLiteral("Fone do Orgão:"), {DBEdFone, widgets::makeLabel(QStringLiteral("Fax do Orgão:")), DBEdFax});
    DBEdEmail = campoTexto(l, QStringLiteral("EMAIL_EMPRESA"), 20, 30);
    f.row(QStringLiteral("Email do Orgão:"), DBEdEmail);

    auto *grupo = new QGroupBox(QStringLiteral("Selecione o Poder Correspondente:"), campos);
    auto *linhaGrupo = new QHBoxLayout(grupo);
    DBLkPoder = widgets::sizedComboBox(52, 10, grupo);
    DBLkPoder->setObjectName(QStringLiteral("DBLkPoder"));
    DBLkPoder->setProperty("lookup", true);
    // The combo box is still empty at this point, so tying it shows no choice; abrePoderes brings
    // the items and refreshes it.
    l.liga(DBLkPoder, QStringLiteral("PODER"));
    linhaGrupo->addWidget(DBLkPoder);
    linhaGrupo->addStretch(1);
    f.wide(grupo);
    f.finish();

    resize(760, 560);
}

void TfrmOrgaoSIM::FormShow()
{
    // The powers are loaded before the base class does its part, so a record shown from then on
    // finds its item in the list.
    abrePoderes();
    TFrmCadastro::FormShow();
}

void TfrmOrgaoSIM::abrePoderes()
{
    // Emptied outside the protected block: showing the window again does not repeat the items, and
    // a failed read leaves the list empty rather than out of date.
    DBLkPoder->clear();
    executaProtegido(this, [this] {
        fb::Transaction leitura(dm->Conexao(), fb::Transaction::ReadOnly);
        // The join yields a power once for each DESDIS row that uses it; DISTINCT brings that down
        // to one item.
        const QList<QVariantList> poderes = fb::queryAll(
            leitura, QStringLiteral("SELECT DISTINCT P.PODER, P.NOME FROM TABPODER P "
                                    "JOIN DESDIS D ON D.PODER = P.PODER WHERE D.EXTRA = 'N' ORDER BY P.PODER"));
        // The rows are already in memory, so the transaction can end before the combo box is
        // filled.
        leitura.commit();
        // Column 0 is the code and column 1 the name: code 2 with name X shows "X - 2" and holds
        // "2" as its data, the part that is matched and stored.
        for (const QVariantList &poder : poderes)
            DBLkPoder->addItem(poder.value(1).toString() + QStringLiteral(" - ") + poder.value(0).toString(),
                               poder.value(0).toString());
    });
    // Refilling lost the choice and the first item added became current, so the record's own power
    // is selected again, or none without a record.
    ligacao()->atualiza();
}

QWidget *TfrmOrgaoSIM::focoAlterar() const
{
    return DBEdBairro;
}

} // namespace cadastros
