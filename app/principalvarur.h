#pragma once

// TFrmPrincipalVARUR, the module's main window: an MDI frame with the title
// banner and its "Sair" button, the group bar in the left bar, the main menu
// and the status bar (year, client, version, user).
//
// When first shown it reads the year from velk.ini and the client record
// (CADCLI) through dm, which opens the connection, and copies the court codes
// of DESDIS and RECDIS from BALCO_TCE to COD_TCE once, while no row has one.
//
// Every command opens the window of a class registered in janelas.h: the
// menu windows modally over a background, the generation window as the one
// maximised MDI child.
//
// Closing the window (its close button) closes the generation window first.
// During a month run that window asks whether the run should stop: "Sim"
// stops it after its current document, and the program closes when the
// run has ended; "Não" lets it go on and the program stays.

#include "mensagem.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

class BarraGrupos;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

// The class of the generation window.
inline const QString kJanelaGeracao = QStringLiteral("TfrmGeraArquivoTXT");

// The program version as x.y.z.w.
QString versaoPrograma();

class TFrmPrincipalVARUR : public QMainWindow
{
    Q_OBJECT

public:
    // `argumentos`: the command line as QCoreApplication::arguments() gives it,
    // the program first; the user name is the second argument (index 2).
    explicit TFrmPrincipalVARUR(const QStringList &argumentos, QWidget *parent = nullptr);
    ~TFrmPrincipalVARUR() override;

    // The text of a status bar panel (0 year, 1 client, 2 version, 3 user).
    QString painel(int indice) const;
    BarraGrupos *RzGroupBar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;   // "Sair"
    QToolButton *BitHelp = nullptr;        // "Arquivo de Help"
    QMdiArea *areaMdi() const { return m_mdi; }
    // The menu action of a window class (nullptr when none).
    QAction *acaoMenu(const QString &classe) const;
    // The open generation window's MDI child, or nullptr.
    QMdiSubWindow *janelaGeracao() const;

    // The commands.
    void abreJanela(const QString &classe);   // any class of the menu or the group bar
    void BtnGeraArquivoClick();               // the generation window
    void SpeedButton1Click();                 // "Sair"
    void BitHelpClick();                      // the help file
    void DedrixClick();                       // the separate supplier tool

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QStringList &argumentos);
    void FormShow();
    void copiaCodigosTce(const QString &tabela);
    void montaBanner(class QVBoxLayout *layout);
    void montaBarraLateral(class QHBoxLayout *layout);
    void montaMenu();
    void montaStatus();
    bool fechaJanelaGeracao(void (TFrmPrincipalVARUR::*depois)() = nullptr);
    // After the generation window refused to close: `depois` runs once it
    // has closed by itself, when it will (janelas::FechaAoParar).
    void aposFecharGeracao(QMdiSubWindow *janela, void (TFrmPrincipalVARUR::*depois)());
    void fechaAposGeracao();

    QMdiArea *m_mdi = nullptr;
    QLabel *m_paineis[4] = {};
    QHash<QString, QAction *> m_acoes;
    bool m_mostrado = false;
};
