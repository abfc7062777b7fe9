/*
 * Builds a modal dialog on the stack, runs it, and copies the two typed texts into the caller's
 * LoginBanco when it is accepted. The widgets belong to the dialog and vanish with it on return,
 * so the texts are read before that.
 */
#include "pedelogin.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool pedeLoginBanco(LoginBanco &login, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Conexão com o Banco de Dados"));
    dialog.setModal(true);

    auto *usuario = new QLineEdit(login.usuario, &dialog);
    usuario->setObjectName(QStringLiteral("edtUsuario"));
    // Starts empty even when `login` already holds a password; the user name alone is prefilled.
    auto *senha = new QLineEdit(&dialog);
    senha->setObjectName(QStringLiteral("edtSenha"));
    senha->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), usuario);
    form->addRow(QStringLiteral("Senha:"), senha);

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Informe o usuário e a senha do banco de dados."), &dialog));
    layout->addLayout(form);
    layout->addWidget(botoes);
    // The cursor starts in the first field that still needs typing.
    if (login.usuario.isEmpty())
        usuario->setFocus();
    else
        senha->setFocus();

    // Cancel, Esc and the close box all end here, with `login` untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    login.usuario = usuario->text();
    login.senha = senha->text();
    return true;
}
