/*
 * Finds the help file, opens it with the desktop's viewer and builds the help button. AbreAjuda
 * looks the path up at each call and either opens the file or shows a warning. The button comes
 * with no click handler, so whoever places it must connect it.
 */
#include "ajuda.h"

#include "edicao.h"
#include "funcoes.h"
#include "glifos.h"
#include "messageservice.h"
#include "pastas.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

QString arquivoAjuda()
{
    const QString name = QStringLiteral("VELK9.chm");
    const QDir folder(pastaPrograma());
    if (!folder.exists(name)) {
        // A copy whose name differs in case only (a case-sensitive file system).
        const QStringList found = arquivosDaMascara(folder.path(), name);
        if (!found.isEmpty())
            return folder.filePath(found.first());
    }
    // With no match the expected path is still returned, so a caller must test that the file
    // exists.
    return folder.filePath(name);
}

void AbreAjuda(const QString &topico)
{
    Q_UNUSED(topico)   // a generic viewer cannot go to a page of the file
    const QString file = arquivoAjuda();
    // isFile also turns away a folder of that name, which the exists test in arquivoAjuda would
    // accept.
    if (QFileInfo(file).isFile()) {
        // The viewer's own errors are not observed.
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        return;
    }
    widgets::showMessage(QStringLiteral("Arquivo de Ajuda"), widgets::MessageIcon::Warning,
                         QString::fromUtf8("O Arquivo de Ajuda do VELK 8.0 (VELK9.chm), \r\nNão foi Encontrado, "
                                           "Faça uma Atualização do Item \"Arquivo de Ajuda do VELK 8.0\"."));
}

QToolButton *botaoAjuda(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("BtnAjuda"));
    b->setIcon(glifoSigla(QStringLiteral("?"), QColor(0x00, 0x80, 0x80), Qt::white, 24));
    b->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    edicao::defineTag(b, edicao::kTagLivre);
    return b;
}
