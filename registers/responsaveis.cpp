/*
 * Shows and edits the people responsible for a delivery, stored in VARUR_RESP. The definition
 * gives the base form its SQL, key and list columns, and the constructor ties each input to a
 * column of the same record through the shared ligacao(). On showing, the form reads the list,
 * creates the record of code 1 if the list is empty, loads that record and ends in consultation
 * mode.
 */
#include "responsaveis.h"

#include "campos.h"
#include "dataset.h"
#include "gravacao.h"
#include "ligacaodados.h"
#include "opcoes.h"
#include "windowkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cadastros {

using widgets::GridColumn;

namespace {

// Serves as key field, list column and name of the value passed to carregaCadastro; the parameter
// :CODIGO in sqlCadastro is spelled the same and has to follow any change.
const QString kCodigo = QStringLiteral("CODIGO");

// sqlCadastro selects every column that the constructor binds to an input, so a new input needs
// its column added here as well. Of the record buttons, botoes names only Alterar.
TFrmCadastro::Definicao definicaoResponsaveis()
{
    TFrmCadastro::Definicao d;
    d.legenda = QStringLiteral("Cadastro de Responsáveis pela Geração e Envio - Arquivo \"RC.CTR - 999\"");
    d.titulo = QStringLiteral("  Cadastro de Responsáveis pela Geração do Arquivo para o S I M");
    d.tabela = QStringLiteral("VARUR_RESP");
    d.chave = {kCodigo};
    d.sqlCadastro = QStringLiteral("SELECT CODIGO, GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, "
                                   "CONT_NOME, EMP_CNPJ, EMP_NOME, INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA "
                                   "FROM VARUR_RESP WHERE CODIGO = :CODIGO");
    d.sqlLista = QStringLiteral("SELECT CODIGO, GESTOR_NOME, GESTOR_CARGO FROM VARUR_RESP");
    d.ordemLista = QStringLiteral("ORDER BY GESTOR_NOME");
    d.colunas = {GridColumn(kCodigo, QStringLiteral(" CÓDIGO"), 70),
                 GridColumn(QStringLiteral("GESTOR_NOME"), QStringLiteral(" NOME GESTOR"), 320),
                 GridColumn(QStringLiteral("GESTOR_CARGO"), QStringLiteral(" CARGO GESTOR"), 110)};
    d.campoCodigo = kCodigo;
    d.campoDescricao = QStringLiteral("GESTOR_NOME");
    d.botoes = TFrmCadastro::Alterar;
    d.legendaSair = QStringLiteral("Sai&r");
    d.setasMovem = true;
    d.topicoAjuda = QStringLiteral("::/IDH_Topic2000.htm");
    return d;
}

// A group of fields whose label column is as wide as the widest label of
// all groups, so the labels of the three groups line up.
widgets::FormLayout grupo(const QString &titulo, QVBoxLayout *pagina, int larguraRotulos)
{
    auto *caixa = new QGroupBox(titulo);
    // The group box is created without a parent; adding it to the page's layout hands it over to
    // the widget that owns the layout.
    pagina->addWidget(caixa);
    auto *grade = new QGridLayout(caixa);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(6);
    grade->setColumnMinimumWidth(0, larguraRotulos);
    // The returned object is a copy, but the grid it works on belongs to the group box and
    // outlives it.
    return widgets::FormLayout(grade);
}

} // namespace

TfrmResponsaveis::TfrmResponsaveis(QWidget *parent)
    : TFrmCadastro(definicaoResponsaveis(), parent)
{
    widgets::nameAfterClass(this);
    LigacaoDados &l = *ligacao();
    auto *pagina = new QVBoxLayout(areaCadastro());
    pagina->setContentsMargins(4, 8, 4, 4);
    pagina->setSpacing(10);
    // Kept in a variable because the same text is measured here and shown in the last group. A
    // longer label added to any group has to be measured in its place, or the label columns stop
    // lining up.
    const QString rotuloCnpjInformatica = QStringLiteral("CNPJ da Empresa de Informática:");
    const int rotulos = fontMetrics().horizontalAdvance(rotuloCnpjInformatica) + 6;

    widgets::FormLayout gestor =
        grupo(QStringLiteral(" Dados do Gestor Responsável pela Geração dos Arquivos "), pagina, rotulos);
    // The 11 here and the 14 in the company fields are the digit counts of a CPF and of a CNPJ.
    DBEdGestorCpf = campoDigitos(l, QStringLiteral("GESTOR_CPF"), 11, 14);
    gestor.row(QStringLiteral("CPF do Gestor:"), DBEdGestorCpf);
    DBEdGestorNome = campoTexto(l, QStringLiteral("GESTOR_NOME"), 40);
    gestor.row(QStringLiteral("Nome do Gestor:"), DBEdGestorNome);
    DBCbGestorCargo = campoEscolha(l, QStringLiteral("GESTOR_CARGO"), tiposCargo(), 38);
    gestor.row(QStringLiteral("Tipo de Cargo:"), DBCbGestorCargo);

    widgets::FormLayout contador =
        grupo(QStringLiteral(" Dados dos Responsáveis pelos Registros Contábeis Remetidos "), pagina, rotulos);
    DBEdContCpf = campoDigitos(l, QStringLiteral("CONT_CPF"), 11, 14);
    DBEdContCrc = campoTexto(l, QStringLiteral("CONT_CRC"), 11, 14);
    contador.row(QStringLiteral("CPF do Responsável:"),
                   {DBEdContCpf, widgets::makeLabel(QStringLiteral("   CRC do Responsável:")), DBEdContCrc});
    DBEdContNome = campoTexto(l, QStringLiteral("CONT_NOME"), 40);
    contador.row(QStringLiteral("Nome do Responsável:"), DBEdContNome);
    DBEdEmpCnpj = campoDigitos(l, QStringLiteral("EMP_CNPJ"), 14, 17);
    contador.row(QStringLiteral("CNPJ da Empresa:"), DBEdEmpCnpj);
    DBEdEmpNome = campoTexto(l, QStringLiteral("EMP_NOME"), 60, 56);
    contador.row(QStringLiteral("Nome da Empresa:"), DBEdEmpNome);

    widgets::FormLayout assessor = grupo(
        QStringLiteral(" Dados do Assessor de Informática Responsável pela Geração dos Arquivos "), pagina, rotulos);
    DBEdInfCpf = campoDigitos(l, QStringLiteral("INF_CPF"), 11, 14);
    assessor.row(QStringLiteral("CPF do Assessor:"), DBEdInfCpf);
    DBEdInfNome = campoTexto(l, QStringLiteral("INF_NOME"), 40);
    assessor.row(QStringLiteral("Nome do Assessor:"), DBEdInfNome);
    DBEdInfCnpj = campoDigitos(l, QStringLiteral("INF_CNPJ"), 14, 17);
    assessor.row(rotuloCnpjInformatica, DBEdInfCnpj);
    DBEdInfEmpresa = campoTexto(l, QStringLiteral("INF_EMPRESA"), 60, 56);
    assessor.row(QStringLiteral("Nome da Empresa:"), DBEdInfEmpresa);
    // The stretch takes the spare height, so the three groups stay together at the top when the
    // window grows.
    pagina->addStretch(1);

    resize(800, 640);
}

void TfrmResponsaveis::FormShow()
{
    // If the list can't be read, no record is created or loaded, and the form still goes to
    // consultation mode at the end.
    if (reabreLista()) {
        if (cdsLista->isEmpty()) {
            // The first opening: the record of code 1 is created and saved.
            if (carregaCadastro({{kCodigo, QVariant()}})) {
                // The load just above used a null key. In SQL, CODIGO = NULL matches no row, so
                // the dataset opens empty but with its fields, ready for this append.
                cdsCadastro->append();
                cdsCadastro->field(kCodigo).setAsInteger(1);
                // The record is first posted to the dataset and only then written to the database.
                // If either step fails, cancelUpdates drops the appended record; if both succeed,
                // the list is read again to show it.
                if (postaRegistro(*cdsCadastro)
                    && gravaAlteracoes(*cdsCadastro, definicao().tabela, definicao().chave))
                    reabreLista();
                else
                    cdsCadastro->cancelUpdates();
            }
        } else {
            // The record is asked for by its code because the list is ordered by GESTOR_NOME, so
            // its first row may be another record.
            carregaCadastro({{kCodigo, 1}});
        }
    }
    entraEmConsulta();
}

QWidget *TfrmResponsaveis::focoAlterar() const
{
    return DBEdGestorCpf;
}

} // namespace cadastros
