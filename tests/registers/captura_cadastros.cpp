// Pictures of the register windows for a look at their faces: each window
// on the sample municipality, saved as PNG files in the folder given.
//
//   captura_cadastros <folder>
//
// The register windows are pictured twice: the " Cadastro " page with the
// first record of the list in edit mode (<class>.png) and the " Visualizar "
// page (<class>_lista.png). Runs on any display; scripts/screenshot-registers
// runs it under a virtual one.

#include "ambiente.h"
#include "cadastro.h"
#include "janelas.h"
#include "janelas_cadastros.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void espera(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

bool salva(QWidget *janela, const QString &arquivo)
{
    espera(150);
    const bool ok = janela->grab().save(arquivo, "PNG");
    std::fprintf(ok ? stdout : stderr, "%s: %s\n", ok ? "Imagem salva" : "Falha ao salvar a imagem",
                 qPrintable(QDir::toNativeSeparators(arquivo)));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!destino.exists() && !QDir().mkpath(destino.path())) {
        std::fprintf(stderr, "Pasta inexistente: %s\n", qPrintable(destino.path()));
        return 1;
    }

    // An installation of its own (velk.ini, the sample database, dm), with
    // the message boxes recorded so that none waits for a click.
    AmbienteCadastros ambiente;
    if (!ambiente.cria())
        return 1;
    const widgets::RecordingMessageService &caixas = *ambiente.caixas;
    registrarJanelasCadastros();

    bool tudo = true;
    const QStringList classes = {QStringLiteral("TFSIMPoder"),   QStringLiteral("TFSIMUOrcamentaria"),
                                 QStringLiteral("TFSIMUnidade"), QStringLiteral("TfrmOrgaoSIM"),
                                 QStringLiteral("TfrmGestores"), QStringLiteral("TfrmResponsaveis"),
                                 QStringLiteral("TFrmCadObras"), QStringLiteral("TFrmCadDiarias")};
    for (const QString &classe : classes) {
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        janela->show();
        espera(300);
        if (auto *cadastro = qobject_cast<cadastros::TFrmCadastro *>(janela.get())) {
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral("_lista.png"))) && tudo;
            cadastro->cdsLista->first();
            cadastro->ListaDblClick();
            cadastro->AlterarClick();
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral(".png"))) && tudo;
            cadastro->CancelarClick();
        } else {
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral(".png"))) && tudo;
        }
        janela->close();
    }
    for (const widgets::RecordedMessage &m : caixas.messages())
        std::fprintf(stderr, "Mensagem: %s\n", qPrintable(m.describe()));
    const bool semMensagens = caixas.count() == 0;
    ambiente.encerra();
    return tudo && semMensagens ? 0 : 1;
}
