// Pictures of the register windows for a look at their faces: each window
// on the sample municipality, saved as PNG files in the folder given.
//
//   captura_cadastros <folder>
//
// The register windows are pictured twice: the " Cadastro " page with the
// first record of the list in edit mode (<class>.png) and the " Visualizar "
// page (<class>_lista.png). The mapping windows come with the sample code
// tables of db/sample/tabelas in the data folder; the code dialog and the
// import window are pictured on their own, and so is the whole screen with
// the calculator dropped down in the allowances window, and the question of
// "Excluir" as the program shows it (TfrmGestores_exclusao.png, answered
// "Não"). Runs on any display;
// scripts/screenshot-registers runs it under a virtual one.

#include "cadastro.h"
#include "caddiarias.h"
#include "editores.h"
#include "importaxml.h"
#include "instalacao_teste.h"
#include "janelas.h"
#include "janelas_cadastros.h"
#include "messagedialog.h"
#include "pesquisatce.h"
#include "tabelastce.h"
#include "unidadereceita.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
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
    // A window never larger than the screen's work area.
    const QRect area = janela->screen()->availableGeometry();
    if (janela->width() > area.width() || janela->height() > area.height())
        janela->resize(std::min(janela->width(), area.width()), std::min(janela->height(), area.height()));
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
    const std::unique_ptr<ModuloTeste> ambiente = moduloDeCaptura();
    if (!ambiente)
        return 1;
    widgets::RecordingMessageService &caixas = ambiente->caixas();
    registrarJanelasCadastros();
    const QDir tabelas(QStringLiteral(VARUR_SOURCE_DIR "/db/sample/tabelas"));
    for (const QString &tabela : tabelas.entryList({QStringLiteral("VARUR_*.XML")}, QDir::Files))
        QFile::copy(tabelas.filePath(tabela), QDir(ambiente->pastaAno()).filePath(tabela));

    bool tudo = true;
    qsizetype perguntas = 0;   // the boxes asked on purpose
    const QStringList classes = {QStringLiteral("TFSIMPoder"),   QStringLiteral("TFSIMUOrcamentaria"),
                                 QStringLiteral("TFSIMUnidade"), QStringLiteral("TfrmOrgaoSIM"),
                                 QStringLiteral("TfrmGestores"), QStringLiteral("TfrmResponsaveis"),
                                 QStringLiteral("TFRMCCorrente"), QStringLiteral("TFrmUnidadeReceita"),
                                 QStringLiteral("TFrmRelacionaExtra"), QStringLiteral("TFrmRelacionaFonteRecurso"),
                                 QStringLiteral("TFrmCadObras"), QStringLiteral("TFrmCadDiarias")};
    for (const QString &classe : classes) {
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        janela->show();
        espera(300);
        if (auto *cadastro = qobject_cast<cadastros::TFrmCadastro *>(janela.get())) {
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral("_lista.png"))) && tudo;
            if (classe == u"TfrmGestores") {
                // The second row highlighted, "Excluir": the question in the
                // program's own dialog, pictured, then answered "Não".
                cadastro->cdsLista->setPosition(1);
                caixas.setResponder([&](const widgets::MessageRequest &pedido) {
                    QTimer::singleShot(300, [&] {
                        if (QWidget *caixa = QApplication::activeModalWidget()) {
                            tudo = salva(caixa, destino.filePath(classe + QStringLiteral("_exclusao.png"))) && tudo;
                            caixa->close();
                        }
                    });
                    return widgets::dialogMessageService().show(pedido);
                });
                cadastro->ExcluirClick();
                caixas.setResponder({});
                perguntas = 1;
            }
            cadastro->cdsLista->first();
            cadastro->ListaDblClick();
            cadastro->AlterarClick();
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral(".png"))) && tudo;
            cadastro->CancelarClick();
        } else if (auto *receita = qobject_cast<cadastros::TFrmUnidadeReceita *>(janela.get())) {
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral(".png"))) && tudo;
            receita->AlterarClick();
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral("_edicao.png"))) && tudo;
            receita->CancelarClick();
        } else {
            tudo = salva(janela.get(), destino.filePath(classe + QStringLiteral(".png"))) && tudo;
        }
        janela->close();
    }

    // The allowances' financial page with the calculator dropped down from
    // the unit value: the popup is a window of its own, so the screen is
    // pictured.
    {
        std::unique_ptr<QDialog> janela(janelas::dialogo(QStringLiteral("TFrmCadDiarias"))(nullptr));
        auto *diarias = qobject_cast<cadastros::TFrmCadDiarias *>(janela.get());
        janela->show();
        espera(300);
        diarias->cdsLista->first();
        diarias->ListaDblClick();
        diarias->AlterarClick();
        diarias->PageDados->setCurrentWidget(diarias->TabFinanceiro);
        diarias->DBEdValorUnitario->setFocus();
        diarias->DBEdValorUnitario->openCalculator();
        espera(300);
        const QString arquivo = destino.filePath(QStringLiteral("TFrmCadDiarias_calculadora.png"));
        const bool ok = janela->screen()->grabWindow(0).save(arquivo, "PNG");
        std::fprintf(ok ? stdout : stderr, "%s: %s\n", ok ? "Imagem salva" : "Falha ao salvar a imagem",
                     qPrintable(QDir::toNativeSeparators(arquivo)));
        tudo = ok && tudo;
        diarias->DBEdValorUnitario->calculator()->hide();
        diarias->CancelarClick();
        janela->close();
    }

    // The code dialog as the extra-budget window opens it, and the import
    // window with its instructions.
    {
        cadastros::TFrmPesquisaTCE dialogo;
        dialogo.VarLISTA = cadastros::kListaExtraOrc;
        dialogo.PnTitulo->setText(QStringLiteral("Relação de Conta Extra-Orçamentária do SIM"));
        dialogo.LbStatus->setText(QStringLiteral("218801 - INSS retido na fonte"));
        dialogo.show();
        espera(300);
        dialogo.AlternaGerarTxt();
        tudo = salva(&dialogo, destino.filePath(QStringLiteral("TFrmPesquisaTCE.png"))) && tudo;
        // After "Inserir": the note under the button, the new row in the list.
        dialogo.InserirClick();
        tudo = salva(&dialogo, destino.filePath(QStringLiteral("TFrmPesquisaTCE_inserir.png"))) && tudo;
        dialogo.cdsTabela->cancel();
        dialogo.hide();
    }
    {
        cadastros::TFrmImportaXML importa;
        importa.PathTXT = cadastros::arquivoTextoDe(cadastros::arquivoDaTabela(cadastros::kListaExtraOrc));
        importa.show();
        espera(300);
        importa.AjudaClick();
        tudo = salva(&importa, destino.filePath(QStringLiteral("TFrmImportaXML.png"))) && tudo;
        importa.hide();
    }
    qsizetype outras = 0;
    for (const widgets::RecordedMessage &m : caixas.messages()) {
        if (m.icon == widgets::MessageIcon::Question)
            continue;
        std::fprintf(stderr, "Mensagem: %s\n", qPrintable(m.describe()));
        ++outras;
    }
    const bool semMensagens = outras == 0 && caixas.count() == perguntas;
    return tudo && semMensagens ? 0 : 1;
}
