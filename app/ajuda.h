#pragma once

// The product's help file, VELK9.chm in the program folder.
//
// The file is opened with the desktop's viewer for its type. A generic
// viewer cannot be told which page to show, so the topic ("::/page.htm")
// is not reached: the file opens at its first page. A missing file gives
// the message "O Arquivo de Ajuda do VELK 8.0 (VELK9.chm), ..." captioned
// "Arquivo de Ajuda".

#include <QString>

class QToolButton;
class QWidget;

// The help file's full path (native), whether or not it exists.
QString arquivoAjuda();

void AbreAjuda(const QString &topico);

// The windows' help speed button "BtnAjuda": a "?" badge in the module's
// teal, hint "Abrir Arquivo de Ajuda", tag 99 (usable in both edit modes).
QToolButton *botaoAjuda(QWidget *parent);
