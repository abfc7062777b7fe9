#pragma once

// The installation the register windows' tests run in (AmbienteModulo, with
// the sample municipality) and the helpers these tests share.

#include "ambiente_modulo.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

class AmbienteCadastros : public AmbienteModulo
{
public:
    // The first column of the first row (invalid when none), read in a
    // transaction of its own: what another user of the database would see.
    static QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        fb::Transaction t(dm->Conexao(), fb::Transaction::ReadOnly);
        const QVariant v = fb::queryValue(t, sql, parametros);
        t.commit();
        return v;
    }

    // Transactions of the module's connection left open (the one that
    // asks is not counted).
    static int transacoesAbertas()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                    "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"))
            .toInt();
    }

    static int conta(const QString &tabela)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // Shows a window as the main window would (without a modal loop) and
    // waits until it is on screen with its opening done.
    static bool mostra(QDialog &janela)
    {
        janela.show();
        return QTest::qWaitForWindowExposed(&janela);
    }

    // Acts on the next modal dialog once it is shown (a dialog that the
    // window opens with exec()).
    static void quandoModal(std::function<void(QWidget *)> acao)
    {
        QTimer::singleShot(0, [acao] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            acao(modal);
        });
    }
};
