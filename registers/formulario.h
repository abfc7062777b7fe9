#pragma once

// Building blocks of the register windows' faces: heading strips, button
// bars, data controls sized to the width of their fields, and rows of
// labels and controls with the labels aligned.
//
//     Formulario f(pagina);
//     f.linha("Nome do Gestor:", campoTexto(ligacao, "NOME", 40));
//     f.linha("Data Início:", {campoData(ligacao, "DT_INICIO"), rotulo("Data Fim:"),
//                              campoData(ligacao, "DT_FIM")});

#include "ligacaodados.h"
#include "opcoes.h"

#include <QString>

#include <initializer_list>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace cadastros {

// Tags of the edit and browse modes (see edicao.h).
inline constexpr int kTagInverte = 55;   // confirm and cancel buttons, the search edit
inline constexpr int kTagFixo = 66;      // always disabled (keys and looked-up names)
inline constexpr int kTagLivre = 99;     // help button and list grid

void defineTag(QWidget *controle, int tag);

// Width in pixels of an edit that shows `caracteres` characters.
int larguraTexto(const QWidget *controle, int caracteres);

// A heading strip: bold white text on the module's teal gradient.
QLabel *faixaTitulo(const QString &texto, QWidget *parent = nullptr);
// A bar for buttons, with its own background, and its row layout.
QFrame *barraBotoes(QWidget *parent, QHBoxLayout **linha);
// A push button of a bar.
QPushButton *botao(const QString &texto, const QString &nome, const QIcon &icone, QWidget *parent);
// The help speed button (tag 99, hint "Abrir Arquivo de Ajuda").
QToolButton *botaoAjuda(QWidget *parent);
// A label for a row or a control.
QLabel *rotulo(const QString &texto, QWidget *parent = nullptr);

// Data controls tied to a field. `limite` is the most characters the edit
// accepts; the edit is as wide as `largura` characters (the limit when 0,
// at most 60).
QLineEdit *campoTexto(LigacaoDados &ligacao, const QString &campo, int limite, int largura = 0);
// Digits only (an integer field), up to `digitos`.
QLineEdit *campoNumero(LigacaoDados &ligacao, const QString &campo, int digitos);
// Text through an input mask; what the mask adds is stored with the text.
QLineEdit *campoMascara(LigacaoDados &ligacao, const QString &campo, const QString &mascara);
EditData *campoData(LigacaoDados &ligacao, const QString &campo);
// A drop-down list of fixed choices, `largura` characters wide.
QComboBox *campoEscolha(LigacaoDados &ligacao, const QString &campo, const QList<Opcao> &opcoes, int largura,
                        int visiveis = 20);
// A field shown but never edited (tag 66, skipped by the Tab key).
QLineEdit *campoFixo(LigacaoDados &ligacao, const QString &campo, int largura);

// Rows of a label and its controls: the labels right-aligned in a column
// of their own, the controls at their own widths from the left.
class Formulario
{
public:
    explicit Formulario(QWidget *pagina);
    explicit Formulario(QGridLayout *grade);

    QGridLayout *grade() const { return m_grade; }
    // A row; returns the row's label.
    QLabel *linha(const QString &texto, QWidget *controle);
    QLabel *linha(const QString &texto, std::initializer_list<QWidget *> controles);
    // A widget across the whole row.
    void larga(QWidget *controle);
    // Space that takes what is left below the rows.
    void fim();

private:
    QGridLayout *m_grade;
    int m_linha = 0;
    QWidget *m_ultimo = nullptr;   // the last control in the tab order
};

} // namespace cadastros
