// MAVRO2013: the SIM delivery module.
//
//   MAVRO2013 <first argument> <user name>
//
// Starts the data module and the main window in the program folder's
// installation (velk.ini beside the program). With VARUR_SCREENSHOT=<file.png>
// in the environment it saves a picture of the main window once it is shown
// and ends (VARUR_SCREENSHOT_GRUPO=<n> opens group n of the group bar first).
// VARUR_SCREENSHOT_TELA=1 shows the window maximised, as a person starts it,
// and pictures the whole screen (the window manager's frame included);
// VARUR_SCREENSHOT_GERACAO=1 opens the generation window before the groups.

#include "barragrupos.h"
#include "basedados.h"
#include "caminhonotas.h"
#include "encerramento.h"
#include "desktop.h"
#include "glifos.h"
#include "idioma.h"
#include "janelas.h"
#include "janelas_cadastros.h"
#include "janelas_folha.h"
#include "janelas_geracao.h"
#include "pastames.h"
#include "pedelogin.h"
#include "messagedialog.h"
#include "principalvarur.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void registraJanelas()
{
    janelas::registrarDialogo<TfrmCaminhoNotas>();
    registrarJanelasGeracao();
    registrarJanelasCadastros();
    registrarJanelasFolha();
}

// Saves a picture of the window once it is on screen, then ends the program.
void agendaCaptura(TFrmPrincipalVARUR &janela, const QString &arquivo, bool tela)
{
    bool ok = false;
    const int grupo = qEnvironmentVariableIntValue("VARUR_SCREENSHOT_GRUPO", &ok);
    const bool geracao = qEnvironmentVariableIntValue("VARUR_SCREENSHOT_GERACAO") == 1;
    QTimer::singleShot(1500, &janela, [&janela, arquivo, ok, grupo, geracao, tela] {
        if (geracao)
            janela.BtnGeraArquivoClick();
        QCoreApplication::processEvents();
        if (ok && grupo >= 0 && grupo < janela.RzGroupBar1->quantidadeGrupos())
            janela.RzGroupBar1->abre(grupo);
        // Let the window manager see any change of size before the picture.
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < 700)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::printf("Janela principal: %dx%d\n", janela.frameGeometry().width(), janela.frameGeometry().height());
        const QPixmap imagem = tela ? janela.screen()->grabWindow(0) : janela.grab();
        const bool salvo = imagem.save(arquivo, "PNG");
        std::fprintf(salvo ? stdout : stderr, "%s: %s\n", salvo ? "Imagem salva" : "Falha ao salvar a imagem",
                     qPrintable(arquivo));
        QCoreApplication::exit(salvo ? 0 : 1);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread starts: the system's requests to end wait for the
    // module's watcher instead of interrupting it.
    widgets::TerminationWatcher::holdSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kTituloAplicacao);
    QApplication::setApplicationVersion(versaoPrograma());
    QApplication::setWindowIcon(glifoGeracao());
    // Dates and numbers in Brazilian form whatever the machine's locale, and
    // the standard dialogs, the print preview and the context menus in Portuguese.
    if (!configuraIdioma())
        std::fprintf(stderr, "Traduções do Qt (qtbase_pt_BR.qm) não encontradas em %s\n",
                     qPrintable(widgets::toolkitTranslationsFolder()));
    // The focused field in the module's focus colour (clMoneyGreen).
    widgets::installFocusColour(QColor(0xC0, 0xDC, 0xC0));
    // Every message box of the module as a dialog of the toolkit.
    widgets::setDefaultMessageService(&widgets::dialogMessageService());
    registraJanelas();
    // A month folder that a crash left with its new documents half in place
    // is finished before anyone reads it.
    for (const QString &falha : geracao::PastaMes::completaPublicacoesInterrompidas())
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning, falha);

    // kill PID, the terminal closing, the session ending: the windows close,
    // what is open is rolled back, and the program ends.
    VigiaEncerramento vigia;
    Tdm dataModule;   // the global dm
    // A server installation without a password in the environment asks for the login.
    dataModule.setPedeLogin([](LoginBanco &login) { return pedeLoginBanco(login); });
    // A missing year database ends the module (also when found after start-up).
    QObject::connect(&dataModule, &Tdm::encerrado, &app, [] { QCoreApplication::exit(1); });
    TFrmPrincipalVARUR janela(QApplication::arguments());

    const QString captura = qEnvironmentVariable("VARUR_SCREENSHOT");
    if (!captura.isEmpty()) {
        const bool tela = qEnvironmentVariableIntValue("VARUR_SCREENSHOT_TELA") == 1;
        if (tela) {
            janela.showMaximized();
        } else {
            janela.resize(1280, 800);
            janela.show();
        }
        agendaCaptura(janela, captura, tela);
    } else {
        janela.showMaximized();
    }
    // A missing year database ends the module during the first show.
    if (dm->moduloEncerrado())
        return 1;
    return app.exec();
}
