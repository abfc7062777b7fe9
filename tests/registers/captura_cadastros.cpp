// Pictures of the register windows for a look at their faces: each window
// on the sample municipality, saved as PNG files in the folder given.
//
//   captura_cadastros <folder>
//
// The register windows are pictured twice: the " Cadastro " page with the
// first record of the list in edit mode (<class>.png) and the " Visualizar "
// page (<class>_lista.png). Runs on any display; scripts/screenshot-registers
// runs it under a virtual one.

#include "basedados.h"
#include "cadastro.h"
#include "database.h"
#include "janelas.h"
#include "janelas_cadastros.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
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

    // A demo installation of its own: velk.ini and the sample database.
    QTemporaryDir pasta;
    setProgramFolder(pasta.path());
    QDir(pasta.path()).mkpath(QStringLiteral("ARQ2013"));
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    QString base = pasta.path();
    base.replace(u'/', u'\\');
    ini.write(QStringLiteral("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=%1\\\r\n").arg(base).toUtf8());
    ini.close();
    fb::ConnectParams p;
    p.database = QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
    p.user = QStringLiteral("QRTVELK8");
    db::createDatabase(p.database, p, true, false);

    Tdm modulo;
    widgets::RecordingMessageService caixas;   // no box waits for a click
    registrarJanelasCadastros();

    bool tudo = true;
    const QStringList classes = {QStringLiteral("TFSIMPoder"),   QStringLiteral("TFSIMUOrcamentaria"),
                                 QStringLiteral("TFSIMUnidade"), QStringLiteral("TfrmOrgaoSIM"),
                                 QStringLiteral("TfrmGestores"), QStringLiteral("TfrmResponsaveis")};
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
    setProgramFolder(QString());
    return tudo && caixas.count() == 0 ? 0 : 1;
}
