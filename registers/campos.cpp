/*
 * Builds the edits and drop-downs of the register windows and ties each to a field of the record
 * through the caller's LigacaoDados. Each control is created first, with its width or choices, and
 * only then linked. The shared last step is liga(), which names and links the control; campoValor
 * does both itself because its name comes from the caller.
 */
#include "campos.h"

#include "edicao.h"
#include "editores.h"
#include "windowkit.h"

#include <QComboBox>
#include <QLineEdit>

namespace cadastros {

namespace {

// Hands the control back with its own type, so an EditData or a QComboBox needs no cast. Prefix
// and field make the name: "ed" and "NOME" give "edNOME".
template <typename Controle>
Controle *liga(LigacaoDados &ligacao, const QString &campo, const QString &prefixo, Controle *controle)
{
    controle->setObjectName(prefixo + campo);
    ligacao.liga(controle, campo);
    return controle;
}

const QString kEdit = QStringLiteral("ed");

} // namespace

QLineEdit *campoTexto(LigacaoDados &ligacao, const QString &campo, int limite, int largura)
{
    return liga(ligacao, campo, kEdit, widgets::sizedLineEdit(limite, largura));
}

QLineEdit *campoNumero(LigacaoDados &ligacao, const QString &campo, int digitos)
{
    return liga(ligacao, campo, kEdit, widgets::digitsEdit(digitos));
}

QLineEdit *campoDigitos(LigacaoDados &ligacao, const QString &campo, int digitos, int largura)
{
    return liga(ligacao, campo, kEdit, widgets::documentEdit(digitos, largura));
}

QLineEdit *campoMascara(LigacaoDados &ligacao, const QString &campo, const QString &mascara)
{
    return liga(ligacao, campo, kEdit, widgets::maskedEdit(mascara));
}

EditData *campoData(LigacaoDados &ligacao, const QString &campo)
{
    auto *edit = new EditData;
    // The sample text has one digit more than a dd/mm/yyyy date, so the width follows the font
    // with some room left over.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 44);
    return liga(ligacao, campo, kEdit, edit);
}

EditValor *campoValor(LigacaoDados &ligacao, const QString &campo, const QString &nome, int largura)
{
    auto *edit = new EditValor;
    edit->setObjectName(nome);
    edit->setFixedWidth(widgets::textWidth(edit, largura) + edit->fontMetrics().height() + 8);
    ligacao.liga(edit, campo);
    return edit;
}

QComboBox *campoEscolha(LigacaoDados &ligacao, const QString &campo, const QList<Opcao> &opcoes, int largura,
                        int visiveis)
{
    // The choices go in before the link is made, so the binding meets a complete list.
    QComboBox *combo = widgets::sizedComboBox(largura, visiveis);
    preencheEscolhas(combo, opcoes);
    return liga(ligacao, campo, QStringLiteral("cb"), combo);
}

QLineEdit *campoFixo(LigacaoDados &ligacao, const QString &campo, int largura)
{
    QLineEdit *edit = liga(ligacao, campo, kEdit, widgets::readOnlyEdit(largura));
    edicao::defineTag(edit, edicao::kTagFixo);
    return edit;
}

} // namespace cadastros
