#pragma once

// TFrmCadastro: the register-window pattern shared by the windows of the
// entities' SIM data, the managers, the people responsible and the later
// registers (works, daily allowances). A member gives its definition
// (table, key, queries, list columns, texts), builds its fields on the
// " Cadastro " page and adds its own rules through the hooks below.
//
// Face: a top bar with "&Inserir", "&Alterar", "&Excluir" (as the member
// has them) and the member's extra buttons; two pages, " Cadastro " (a
// heading strip and the fields of one record) and " Visualizar " (the
// search bar when the member searches, the list grid, the strip "Clique no
// título da coluna para ordenar" with the count ".: n Registros
// encontrados."); a bottom bar with the help button, "&Ok", "&Cancelar" and
// the exit button.
//
// Each member names itself after its class (widgets::nameAfterClass) in its
// own constructor.
//
// Data: the list dataset (read-only) and the detail dataset, which holds the
// one record being edited, read by its key (members without a separate
// list edit the list's own dataset). Browse mode (BloqueiaEdicao) and edit
// mode (LiberaEdicao) follow the tags of edicao.h.
//
// "&Alterar" and "&Excluir" act on the record the user sees selected: on
// the " Visualizar " page the highlighted row of the list, read into the
// detail first (as a double click does); on the " Cadastro " page the record
// shown. With none (an empty list, an empty page) they say so. "&Excluir"
// names the record and asks once before it deletes ("Não" is the default).
//
// Saving ("&Ok", "&Excluir") posts the record and writes the pending
// changes in one transaction of their own (gravacao.h). When the database
// refuses, nothing is committed, the translated message is shown, and the
// window stays in edit mode with the user's values on screen (a refused
// deletion brings the record back); no transaction stays open. After an
// insert the detail holds the key the database assigned. Searches pass
// the typed text as a parameter: a whole number for "&Código", a LIKE
// pattern "%text%" for "&Descrição", matched without regard to case or
// accents; an empty or all-blank text lists every record.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "datasetmodel.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace ds {
class Dataset;
}
namespace widgets {
class TVELKDBGrid;
}

namespace cadastros {

class LigacaoDados;

class TFrmCadastro : public QDialog
{
    Q_OBJECT

public:
    enum Botao { Inserir = 0x1, Alterar = 0x2, Excluir = 0x4 };
    Q_DECLARE_FLAGS(Botoes, Botao)

    struct Definicao
    {
        QString legenda;         // window caption
        QString titulo;          // heading strip of the " Cadastro " page
        QString tabela;          // the table a save writes
        QStringList chave;       // key fields: update and delete find the row by them
        // The detail query, with one :parameter per key field (same names).
        // Empty: the list's dataset is the detail (no separate list).
        QString sqlCadastro;
        // The list query without WHERE and ORDER BY, its fixed condition
        // (may be empty) and its ordering clause.
        QString sqlLista;
        QString filtroLista;
        QString ordemLista;
        QList<widgets::GridColumn> colunas;
        // The columns compared by a search ("&Código": an integer column;
        // "&Descrição": a text column). Empty: the window has no search bar.
        QString campoCodigo;
        QString campoDescricao;
        // The detail's field that names a record in the question of "&Excluir".
        QString campoNome;
        Botoes botoes = Botoes(Inserir | Alterar | Excluir);
        QString legendaSair = QStringLiteral("&Voltar");
        QString topicoAjuda;
        // The up and down arrows move between the data controls (Enter always does).
        bool setasMovem = false;
    };

    ~TFrmCadastro() override;

    const Definicao &definicao() const { return m_def; }

    // --- controls ------------------------------------------------------------
    QPushButton *BtnInserir = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QToolButton *BtnAjuda = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *BtnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabCadastro = nullptr;
    QWidget *TabVisualizar = nullptr;
    QLabel *LbTitulo = nullptr;
    // The search bar (members that search).
    QLineEdit *EdPesquisa = nullptr;
    QRadioButton *RbCodigo = nullptr;
    QRadioButton *RbDescricao = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    widgets::TVELKDBGrid *ZURDBGrid1 = nullptr;
    QLabel *LbRegistros = nullptr;

    // --- data ----------------------------------------------------------------
    ds::Dataset *cdsLista = nullptr;
    ds::Dataset *cdsCadastro = nullptr;   // the same as cdsLista without a separate list
    LigacaoDados *ligacao() const { return m_ligacao; }

    // Whether the window is in edit mode (after "&Inserir" or "&Alterar",
    // until a save goes through or "&Cancelar").
    bool emEdicao() const { return m_editando; }

    // ".: n Registros encontrados."
    static QString textoContagem(int registros);

    // --- handlers --------------------------------------------------------------
    void InserirClick();
    void AlterarClick();
    void ExcluirClick();
    void OkClick();
    void CancelarClick();
    void PesquisarClick();
    void ListaDblClick();
    void AjudaClick();

protected:
    TFrmCadastro(const Definicao &definicao, QWidget *parent);

    // The place of the member's fields on the " Cadastro " page.
    QWidget *areaCadastro() const { return m_areaCadastro; }
    // Adds a button to the top bar, after the standard ones.
    QPushButton *adicionaBotao(const QString &texto, const QString &nome, const QIcon &icone);

    // Runs once, when the window is first shown: opens the list and goes
    // into browse mode. Members open their lookups and call it.
    virtual void FormShow();
    // The defaults of a new record (the detail is in insert state).
    virtual void novoRegistro() {}
    // The control focused by "&Inserir" and "&Alterar".
    virtual QWidget *focoInserir() const { return nullptr; }
    virtual QWidget *focoAlterar() const { return focoInserir(); }
    // Before a save: false, once the user has been told and the control
    // focused, when a control holds what cannot be saved (by default a date
    // typed incompletely or impossible, which is not saved as no date).
    virtual bool confereCampos();
    // Tells the user why a control cannot be saved, brings its page to the
    // front and focuses it.
    void recusaCampo(QWidget *controle, const QString &texto);
    // "O campo "<label>" é de preenchimento obrigatório..."
    static QString campoObrigatorio(const QWidget *controle);
    // The key of the detail record that a double click on the list loads:
    // the key of the list's current row.
    virtual QVariantMap chaveDaLista() const { return chaveAtual(cdsLista); }
    // The detail record as the question of "&Excluir" names it: its code
    // (the key's values) and its name.
    virtual QString descricaoDoRegistro() const;
    // The name of the detail record, cut to a line's length.
    QString nomeDoRegistro() const;

    // Reopens the list with its last query; the count follows. False after
    // a failure, which the user has seen (the list is then closed).
    bool reabreLista();
    // Reads the detail record of `chave` (values of the key fields; null
    // values give an empty detail). False after a failure the user has seen.
    bool carregaCadastro(const QVariantMap &chave);
    // Posts and saves the detail's pending changes (gravacao.h); on a
    // refusal the refused deletions come back and the record that was being
    // edited is in edit state again. True when everything was committed.
    bool salva();
    // The values of the key fields in the dataset's current row (empty when it has none).
    QVariantMap chaveAtual(const ds::Dataset *dados) const;
    void entraEmEdicao();
    void entraEmConsulta();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaJanela();
    void montaPaginaLista(QVBoxLayout *pagina);
    // The list query with the fixed condition, a search condition and the ordering.
    QString sqlLista(const QString &condicao) const;
    bool abreLista(const QString &sql, const QVariantMap &parametros);
    void atualizaContagem();
    void ligaTeclas();
    void localizaNaLista(const QVariantMap &chave);
    // Makes the record the user sees selected the detail's record (see the
    // top of this file); false, once the user has been told, when there is
    // none. `acao` names the action in the message ("alterar", "excluir").
    bool registroEscolhido(const QString &acao);

    Definicao m_def;
    LigacaoDados *m_ligacao = nullptr;
    QWidget *m_areaCadastro = nullptr;
    QHBoxLayout *m_barraAcoes = nullptr;
    QString m_sqlLista;
    QVariantMap m_parametrosLista;
    bool m_editando = false;
    bool m_mostrada = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFrmCadastro::Botoes)

} // namespace cadastros
