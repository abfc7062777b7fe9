#pragma once

// The data controls of the register windows: the window kit's edits and
// drop-downs (windowkit.h), each tied to a field of the record being edited
// and named after it ("ed" + field, "cb" + field for a drop-down).
//
//     widgets::FormLayout f(pagina);
//     f.row("Nome do Gestor:", campoTexto(ligacao, "NOME", 40));
//     f.row("Data Início:", {campoData(ligacao, "DT_INICIO"), widgets::makeLabel("Data Fim:"),
//                            campoData(ligacao, "DT_FIM")});

#include "ligacaodados.h"
#include "opcoes.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;

namespace cadastros {

class EditValor;

// `limite` is the most characters the edit accepts; the edit is as wide as
// `largura` characters (the limit when 0, at most 60).
QLineEdit *campoTexto(LigacaoDados &ligacao, const QString &campo, int limite, int largura = 0);
// Digits only (an integer field), up to `digitos`.
QLineEdit *campoNumero(LigacaoDados &ligacao, const QString &campo, int digitos);
// The digits of a CPF, a CNPJ, a phone or a postal code, up to `digitos`
// (widgets::documentEdit): punctuation typed or pasted is dropped, more
// digits are refused, nothing is cut.
QLineEdit *campoDigitos(LigacaoDados &ligacao, const QString &campo, int digitos, int largura = 0);
// Text through an input mask; what the mask adds is stored with the text.
QLineEdit *campoMascara(LigacaoDados &ligacao, const QString &campo, const QString &mascara);
EditData *campoData(LigacaoDados &ligacao, const QString &campo);
// An amount in Brazilian notation with its calculator (editores.h), named
// `nome`, as wide as `largura` characters and the calculator's button.
EditValor *campoValor(LigacaoDados &ligacao, const QString &campo, const QString &nome, int largura = 14);
// A drop-down list of fixed choices, `largura` characters wide.
QComboBox *campoEscolha(LigacaoDados &ligacao, const QString &campo, const QList<Opcao> &opcoes, int largura,
                        int visiveis = 20);
// A field shown but never edited (tag 66, skipped by the Tab key).
QLineEdit *campoFixo(LigacaoDados &ligacao, const QString &campo, int largura);

} // namespace cadastros
