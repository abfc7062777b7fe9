// Pictures of the payroll comparison and copy windows for a look at their
// faces, on the sample municipality: the March 2013 payroll liquidations
// against an FP file of the same total, and the copy window as the
// comparison fills it. Saved as PNG files in the folder given.
//
//   captura_folha <folder>
//
// Runs on any display; scripts/screenshot-payroll runs it under a virtual one.

#include "instalacao_teste.h"
#include "comparafolha.h"
#include "copiaarquivo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

// The window as it stands on the screen (both fit a screen of 1024x768).
bool fotografa(QWidget *janela, const QDir &destino)
{
    QTest::qWait(200);
    const QString arquivo = destino.filePath(janela->objectName() + QStringLiteral(".png"));
    if (!janela->grab().save(arquivo, "PNG")) {
        std::fprintf(stderr, "Falha ao salvar a imagem: %s\n", qPrintable(arquivo));
        return false;
    }
    std::printf("Imagem salva: %s\n", qPrintable(arquivo));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!QDir().mkpath(destino.path()))
        return 1;

    // An installation of its own (velk.ini, the sample database, dm), with
    // the message boxes recorded so that none waits for a click.
    const std::unique_ptr<ModuloTeste> ambiente = moduloDeCaptura();
    if (!ambiente)
        return 1;
    QDir(ambiente->dados()).mkdir(QStringLiteral("TABDEF"));
    const QString saida = ambiente->arquivoPrograma(QStringLiteral("SIM")) + QDir::separator();
    ambiente->escreveParametros({QStringLiteral("CAMINHO=") + saida, QStringLiteral("UNIDADE=063")});
    // The payroll file of March: two payrolls of the education department, 48,750.00 in all.
    const QString arquivo = ambiente->arquivoPrograma(QStringLiteral("FP201303.CPF"));
    QFile fp(arquivo);
    if (!fp.open(QIODevice::WriteOnly))
        return 1;
    fp.write("\"958\",\"063\",\"201300\",\"04\",\"01\",201303,\"1\",20130328,201303,41250.00,5120.35,0.00\r\n"
             "\"958\",\"063\",\"201300\",\"04\",\"01\",201303,\"2\",20130328,201303,7500.00,830.10,0.00\r\n");
    fp.close();

    bool tudo = true;
    {
        TfrmComparaFolha janela;
        janela.show();
        QTest::qWait(300);
        janela.cboMesSIM->setCurrentIndex(2);
        janela.BitPesquisarClick();
        janela.EditArq->setText(QDir::toNativeSeparators(arquivo));
        janela.BitProcessoClick();
        tudo = fotografa(&janela, destino) && tudo;

        TfrmCopiaArquivo copia;
        copia.edOrigem->setText(janela.EditArq->text());
        copia.edDestino->setText(folha::destinoDaCopia(saida, 3, janela.EditArq->text()));
        copia.show();
        tudo = fotografa(&copia, destino) && tudo;
    }
    for (const widgets::RecordedMessage &m : ambiente->caixas().messages())
        std::fprintf(stderr, "Mensagem: %s\n", qPrintable(m.describe()));
    return tudo ? 0 : 1;
}
