// The generation window without a run: its first showing, the settings in
// TCMCEPARAM.ini, the month and "Marcar Todos" rules, the SQL page key, the
// status list and the entity and folder choosers.

#include "acoes.h"
#include "instalacao_teste.h"

#include "listamarcacao.h"
#include "documentos.h"
#include "gerador.h"
#include "gradelog.h"
#include "imgstatus.h"
#include "inifile.h"
#include "opendiretorio.h"
#include "pesquisas.h"
#include "gerararquivotxt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using widgets::MessageIcon;

namespace {

// Section that the INI reads in these tests name; a key stored under another section would not be
// found by them.
const QString kSecao = QStringLiteral("VARUR");

// A date of the run as the quoted literal 'DD.MM.YYYY' ("" for no date).
QString dataComAspas(const QDate &data)
{
    // The quotes belong to the compared text, so 1 March 2013 gives '01.03.2013' with its
    // apostrophes. An invalid date gives a null string, which QCOMPARE treats as equal to the
    // QString() that the data rows use for "no month".
    return data.isValid() ? u'\'' + data.toString(QStringLiteral("dd.MM.yyyy")) + u'\'' : QString();
}

// The group boxes by name, in the order of the settings keys.
QStringList nomesGrupos()
{
    // The order has to match that of caixasGrupos() in the window: estadoGrupos() walks the
    // window's boxes, grupos() walks this list, and the two results are compared as whole strings.
    return {"CheckBAS", "CheckORC", "CheckBAL", "CheckDCR", "CheckLCO", "CheckDCD",
            "CheckCRD", "CheckOUT", "CheckOSE", "CheckCPF", "CheckPAT", "CheckCTR"};
}

// "name=1/0" per group box, checked state then enabled state, as one text
// that a failure shows readably.
QString estadoGrupos(const TfrmGeraArquivoTXT &w)
{
    // mid(5) drops the leading "Check" of the object name, so a checked and enabled CheckBAS
    // becomes "BAS=1e" and an unchecked, disabled one "BAS=0d". A box whose object name lacks that
    // five-letter prefix would be cut in the wrong place.
    QStringList partes;
    for (const QCheckBox *c : w.caixasGrupos())
        partes << c->objectName().mid(5) + u'=' + (c->isChecked() ? u'1' : u'0') + (c->isEnabled() ? u'e' : u'd');
    return partes.join(u' ');
}

// The expected text of estadoGrupos(): the checked groups, the enabled ones.
QString grupos(const QStringList &marcados, const QStringList &habilitados)
{
    // Walks every group, not just the ones passed in, so that groups missing from both lists are
    // expected as "0d". With kOrcamento for both arguments the text starts "BAS=1e ORC=1e BAL=0d".
    // A name in the arguments that is not a known group has no effect on the result.
    QStringList partes;
    for (const QString &n : nomesGrupos()) {
        const QString g = n.mid(5);
        partes << g + u'=' + (marcados.contains(g) ? u'1' : u'0') + (habilitados.contains(g) ? u'e' : u'd');
    }
    return partes.join(u' ');
}

// These lists hold the names without "Check", the form that grupos() looks up. The order inside
// them does not matter, because grupos() takes its order from nomesGrupos().
const QStringList kTodos = {"BAS", "ORC", "BAL", "DCR", "LCO", "DCD", "CRD", "OUT", "OSE", "CPF", "PAT", "CTR"};
// The groups of an ordinary month: all twelve except ORC.
const QStringList kMensais = {"BAS", "BAL", "DCR", "LCO", "DCD", "CRD", "OUT", "OSE", "CPF", "PAT", "CTR"};
// The groups of the budget entry, month index 0. BAS and CPF belong to this list and to the
// monthly one.
const QStringList kOrcamento = {"BAS", "ORC", "CPF"};

// Acts on the modal window of class T as soon as it is the active modal
// window (a window shown over a background appears only after its timer).
template<typename T>
void quandoModal(std::function<void(T *)> acao)
{
    // Must be called before the code that opens the modal window, since that call blocks in its
    // own event loop and the timer fires inside it. The timer polls every 10 ms until the active
    // modal widget is a T; a modal window of another class is passed over.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        if (auto *janela = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, so that an action which spins the event loop cannot
            // be started a second time. deleteLater() is used because the timer is still emitting
            // the signal that runs this lambda; deleting it directly would destroy the lambda and
            // its captured action while in use.
            timer->stop();
            timer->deleteLater();
            acao(janela);
        }
    });
    timer->start();
}

} // namespace

// Each test prepares the settings file first, then opens its own window through abre(), acts on
// it, and checks widgets, the file on disk and the recorded message boxes. What the tests share is
// the test installation and the global Exercicio, so a test that changes either has to put it back
// or rely on init().
class TstGeraArquivoTXT : public QObject
{
    Q_OBJECT

private:
    // One installation for the whole run: it gives the paths of the program and settings files and
    // records the message boxes in caixas(), which lets a test count them instead of having to
    // answer them.
    ModuloTeste m_amb;

    // A window shown as the main window shows it (FormShow runs).
    std::unique_ptr<TfrmGeraArquivoTXT> abre()
    {
        // The saved settings take effect during this showing, so a test that needs some must call
        // escreveParametros() before it. The caller owns the window, which is destroyed at the end
        // of the caller's scope.
        auto w = std::make_unique<TfrmGeraArquivoTXT>();
        w->resize(1100, 700);
        w->show();
        return w;
    }

private slots:
    void init()
    {
        // QTest runs init() before every test function and every data row, so each starts without
        // saved settings and with a box count of zero. The result of remove() is not needed: it is
        // false when there was no file.
        QFile::remove(m_amb.arquivoParametros());
        m_amb.caixas().clear();
    }

    void primeiraExibicaoSemParametros()
    {
        auto w = abre();
        QCOMPARE(w->windowTitle(), QString("Gera Arquivo TXT"));
        QCOMPARE(w->PnlTitulo->text(), QString("VAR - UR  [ S I M  -  2013 ]"));
        QCOMPARE(Exercicio, QString("2013"));
        QCOMPARE(w->LblVersaoLayout->text(), QString("SIM-Versao_2013_IN_n_02-2012"));

        QCOMPARE(w->PageGeral->count(), 4);
        QCOMPARE(w->PageGeral->tabText(0), QString("Geração de Arquivos"));
        QCOMPARE(w->PageGeral->tabText(1), QString("Escolha os Arquivos"));
        QCOMPARE(w->PageGeral->tabText(2), QString("Log de Erros"));
        QCOMPARE(w->PageGeral->tabText(3), QString("SQL do Arquivo"));
        QCOMPARE(w->PageGeral->currentIndex(), 0);
        QVERIFY(!w->PageGeral->isTabVisible(2));
        QVERIFY(!w->PageGeral->isTabVisible(3));
        QVERIFY(!w->BtnEtiqueta->isEnabled());
        QVERIFY(!w->BtnOficio->isEnabled());
        // isVisibleTo() asks whether the button would show if the window did, so the answer does
        // not depend on the window already being on screen.
        QVERIFY(!w->BtnVisualizar->isVisibleTo(w.get()));
        QVERIFY(w->BtnGeraArq->isEnabled());
        QVERIFY(!w->CkZipar->isChecked());

        // Nothing is selected at first, which is why the placeholder shows instead of an item.
        QCOMPARE(w->CboMesSIM->currentIndex(), -1);
        QCOMPARE(w->CboMesSIM->placeholderText(), QString("< Selecione o Periodo >"));
        // The budget entry plus twelve months. With the budget at 0, the list index equals the
        // month number, which the other tests rely on: index 3 is "03 - Março".
        QCOMPARE(w->CboMesSIM->count(), 13);
        QCOMPARE(w->CboMesSIM->itemText(0), QString("00 - Gerar Orçamento"));
        QCOMPARE(w->CboMesSIM->itemText(3), QString("03 - Março"));
        QCOMPARE(w->ComboResponsavel->currentIndex(), -1);
        QCOMPARE(w->ComboResponsavel->itemText(1), QString("CA - Câmara Municipal"));
        QCOMPARE(w->ComboTipoEnvio->currentText(), QString("X - Padrão"));
        QVERIFY(w->CheckConsolidar->isChecked());
        QVERIFY(w->CheckTOD->isChecked());
        // No month has been chosen, so neither the budget rule nor the monthly one has narrowed
        // the groups: even ORC is checked and enabled, a mix that no chosen month gives.
        QCOMPARE(estadoGrupos(*w), grupos(kTodos, kTodos));
        QVERIFY(w->EdCaminho->text().isEmpty());
        QVERIFY(w->EdMunicipio->text().isEmpty());
        QVERIFY(w->EdEmpresa->text().isEmpty());
        QVERIFY(w->LblNome->text().isEmpty());
        QCOMPARE(w->Status->text(), QString("..."));
        QCOMPARE(w->LabContaErros->text(), QString("..."));

        // The check list: the 66 documents in table order, all checked.
        QCOMPARE(w->CheckXML->count(), 66);
        QCOMPARE(w->CheckXML->itemText(0), QString("GE.BAS 101-GESTORES"));
        QCOMPARE(w->CheckXML->itemText(1), QString("OR.BAS 103-ÓRGÃOS"));
        QCOMPARE(w->CheckXML->itemText(65), QString("RC.CTR 999-RESPONSÁVEIS PELA GERAÇÃO E ENVIO DE CONTAS MENSAIS"));
        for (int i = 0; i < w->CheckXML->count(); ++i)
            QVERIFY(w->CheckXML->checked(i));

        QCOMPARE(w->LstStatus->columnCount(), 6);
        QCOMPARE(w->LstStatus->headerItem()->text(5), QString("Arquivo Salvo em..."));
        // A missing settings file is a normal first run and brings up no message.
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // The work files of an earlier showing go when the window is shown.
    void exibicaoApagaArquivosDeTrabalho()
    {
        const QStringList nomes{"DOC_ENTIDADE.XML", "DOC_OFICIO.XML", "LOG_ERROS.XML", "DOC_ETIQUETA.XML"};
        for (const QString &n : nomes) {
            // The QFile goes out of scope at the end of each pass and closes the file; a file
            // still open could not be deleted on Windows.
            QFile f(m_amb.arquivoPrograma(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        auto w = abre();
        for (const QString &n : nomes)
            QVERIFY2(!QFile::exists(m_amb.arquivoPrograma(n)), qPrintable(n));
    }

    void parametrosRestaurados_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("grupos");
        QTest::addColumn<QString>("dataInicial");
        QTest::addColumn<QString>("dataFinal");

        // The saved states alternate between 0 and 1 so that a rule overriding them shows. Half
        // the groups are saved unchecked, and each row tells which of these values survive the
        // showing.
        const QStringList partes{"CheckORC=0", "CheckCPF=1", "CheckBAS=0", "CheckBAL=1", "CheckDCR=0", "CheckLCO=1",
                                 "CheckDCD=0", "CheckCRD=1", "CheckCTR=0", "CheckPAT=1", "CheckOSE=0", "CheckOUT=1"};
        // The month rule wins over the saved boxes: ORC and BAS are saved as 0 yet end checked,
        // while BAL is saved as 1 yet ends unchecked and disabled. The budget entry takes the
        // dates of January.
        QTest::newRow("budget month: only ORC, CPF and BAS")
            << (QStringList{"REFERENCIA=0", "RESPONSAVELENVIO=0", "TIPOENVIO=1"} + partes) << 0 << 0 << 1
            << grupos(kOrcamento, kOrcamento) << "'01.01.2013'" << "'31.01.2013'";
        QTest::newRow("a month checks every monthly group again")
            << (QStringList{"REFERENCIA=3", "RESPONSAVELENVIO=2", "TIPOENVIO=4"} + partes) << 3 << 2 << 4
            << grupos(kMensais, kMensais) << "'01.03.2013'" << "'31.03.2013'";
        // With no month the saved boxes are kept as written and all stay enabled: the six saved as
        // 1 are the six expected checked. TIPOENVIO is missing here, and the type falls back to
        // index 0.
        QTest::newRow("no month: the saved states stay")
            << (QStringList{"REFERENCIA=-1", "RESPONSAVELENVIO=1"} + partes) << -1 << 1 << 0
            << grupos({"CPF", "BAL", "LCO", "CRD", "PAT", "OUT"}, kTodos) << QString() << QString();
        // Each value is one past its last index: the months end at 12, the senders at 2 and the
        // types at 4. An index outside the list gives -1, not the default of a missing key.
        // Without the group keys every group stays checked.
        QTest::newRow("indexes out of range select nothing")
            << QStringList{"REFERENCIA=13", "RESPONSAVELENVIO=3", "TIPOENVIO=5"} << -1 << -1 << -1
            << grupos(kTodos, kTodos) << QString() << QString();
        // The keys are matched without regard to letter case, so a file spelled differently still
        // restores month 12.
        QTest::newRow("keys spelled in another case")
            << QStringList{"referencia=12", "ResponsavelEnvio=0", "tipoenvio=2"} << 12 << 0 << 2
            << grupos(kMensais, kMensais) << "'01.12.2013'" << "'31.12.2013'";
    }

    void parametrosRestaurados()
    {
        QFETCH(QStringList, linhas);
        QFETCH(int, mes);
        QFETCH(int, responsavel);
        QFETCH(int, tipo);
        // This local variable hides the function grupos() for the rest of the test; the expected
        // text was already built in the data function.
        QFETCH(QString, grupos);
        QFETCH(QString, dataInicial);
        QFETCH(QString, dataFinal);

        // Written before abre(), because the window reads the file as it is shown. These fixed
        // keys are the same in every row, so the checks after the combo boxes, groups and dates
        // need no columns of their own.
        m_amb.escreveParametros(linhas + QStringList{"CAMINHO=C:\\SIM\\", "UNIDADE=063", "EMPRESA=1",
                                                     "NEMPRESA=1 - Prefeitura", "CheckConsolidar=0", "CheckTOD=0",
                                                     "BLOCO_NOTAS=C:\\Windows\\notepad.exe"});
        auto w = abre();
        QCOMPARE(w->CboMesSIM->currentIndex(), mes);
        QCOMPARE(w->ComboResponsavel->currentIndex(), responsavel);
        QCOMPARE(w->ComboTipoEnvio->currentIndex(), tipo);
        QCOMPARE(estadoGrupos(*w), grupos);
        // The dates are not saved; they come from the restored month and the year. REFERENCIA=3
        // with 2013 gives 1 to 31 March, and without a month both dates stay invalid.
        QCOMPARE(dataComAspas(w->gerador().estado().DataInicial), dataInicial);
        QCOMPARE(dataComAspas(w->gerador().estado().DataFinal), dataFinal);
        QCOMPARE(w->EdCaminho->text(), QString("C:\\SIM\\"));
        QCOMPARE(w->EdMunicipio->text(), QString("063"));
        QCOMPARE(w->EdEmpresa->text(), QString("1"));
        QCOMPARE(w->LblNome->text(), QString("1 - Prefeitura"));
        QCOMPARE(w->BlocoNotas, QString("C:\\Windows\\notepad.exe"));
        QVERIFY(!w->CheckConsolidar->isChecked());
        // CheckTOD keeps its saved 0 even in the rows where the month rule has checked groups
        // again: restoring a month changes the groups, not this box, and leaves it enabled.
        QVERIFY(!w->CheckTOD->isChecked());
        QVERIFY(w->CheckTOD->isEnabled());
    }

    // Closing saves the choices; a new window finds them again. The keys of
    // other windows stay as they were.
    void fecharGravaParametros()
    {
        // Two keys with values that the test does not touch through the window. They must survive
        // the save, which shows that closing updates single keys and does not rewrite the section
        // from scratch.
        m_amb.escreveParametros({"BLOCO_NOTAS=C:\\editor.exe", "CAMINHOFOLHA=D:\\FOLHA\\"});
        {
            // The inner scope destroys the first window before the file is read and before the
            // second one opens, so nothing can pass between them except through the file.
            auto w = abre();
            w->EdCaminho->setText("D:\\ENVIO\\");
            w->EdMunicipio->setText("63");
            w->EdEmpresa->setText("3");
            w->LblNome->setText("3 - Fundo Municipal de Saúde");
            w->CboMesSIM->setCurrentIndex(5);
            w->ComboResponsavel->setCurrentIndex(2);
            w->ComboTipoEnvio->setCurrentIndex(3);
            w->CheckConsolidar->setChecked(false);
            // Unchecked after the month is set, because the month rule checks the monthly groups;
            // in the other order it could undo this choice.
            w->CheckDCD->setChecked(false);
            w->CheckTOD->setChecked(false);
            // Saving is part of closing, so the file has to be read after this call. close()
            // returns true when the window accepted the close.
            QVERIFY(w->close());
        }
        const profile::IniFile ini(m_amb.arquivoParametros());
        QCOMPARE(ini.readString(kSecao, "CAMINHO"), QString("D:\\ENVIO\\"));
        QCOMPARE(ini.readString(kSecao, "UNIDADE"), QString("63"));
        QCOMPARE(ini.readString(kSecao, "EMPRESA"), QString("3"));
        QCOMPARE(ini.readString(kSecao, "NEMPRESA"), QString("3 - Fundo Municipal de Saúde"));
        QCOMPARE(ini.readString(kSecao, "REFERENCIA"), QString("5"));
        QCOMPARE(ini.readString(kSecao, "RESPONSAVELENVIO"), QString("2"));
        QCOMPARE(ini.readString(kSecao, "TIPOENVIO"), QString("3"));
        QCOMPARE(ini.readString(kSecao, "CheckConsolidar"), QString("0"));
        QCOMPARE(ini.readString(kSecao, "CheckDCD"), QString("0"));
        QCOMPARE(ini.readString(kSecao, "CheckBAS"), QString("1"));
        QCOMPARE(ini.readString(kSecao, "CheckTOD"), QString("0"));
        QCOMPARE(ini.readString(kSecao, "BLOCO_NOTAS"), QString("C:\\editor.exe"));
        QCOMPARE(ini.readString(kSecao, "CAMINHOFOLHA"), QString("D:\\FOLHA\\"));

        // The second window proves the round trip: the saved index 5 comes back as "05 - Maio",
        // and likewise for the other two lists.
        auto outra = abre();
        QCOMPARE(outra->EdCaminho->text(), QString("D:\\ENVIO\\"));
        QCOMPARE(outra->CboMesSIM->currentText(), QString("05 - Maio"));
        QCOMPARE(outra->ComboResponsavel->currentText(), QString("UG - Unidades Gestoras"));
        QCOMPARE(outra->ComboTipoEnvio->currentText(), QString("E - Motivos Especificos"));
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // The municipality typed is in the settings as soon as the user leaves
    // its edit, for the windows that read it while this one stays open.
    void municipioGravadoAoSairDaEdicao()
    {
        m_amb.escreveParametros({"UNIDADE=063", "CAMINHO=D:\\ENVIO\\"});
        auto w = abre();
        w->EdMunicipio->setFocus();
        // Selecting all makes the typed digits replace the restored "063"; otherwise "77" would be
        // added to it.
        w->EdMunicipio->selectAll();
        QTest::keyClicks(w->EdMunicipio, "77");
        // Typing alone writes nothing: the file still holds the old value until the edit is
        // finished. Each check builds a new IniFile so that it sees the file as it stands at that
        // moment.
        QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readString(kSecao, "UNIDADE"), QString("063"));
        // In a QLineEdit, Return finishes the edit just as losing the focus does, so the save can
        // be tested without moving to another widget.
        QTest::keyClick(w->EdMunicipio, Qt::Key_Return);
        const profile::IniFile ini(m_amb.arquivoParametros());
        QCOMPARE(ini.readString(kSecao, "UNIDADE"), QString("77"));
        // Saving the municipality leaves the folder key in the file as it was.
        QCOMPARE(ini.readString(kSecao, "CAMINHO"), QString("D:\\ENVIO\\"));
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // A folder longer than the edit holds is not cut: the user is told, the
    // edit stays empty and the value in the file is not written back cut.
    void caminhoLongoDemaisNaoVoltaCortado()
    {
        // 3 + 65536 + 1 = 65540 characters, far more than the 32767 that a QLineEdit holds by
        // default.
        const QString longo = "C:\\" + QString(65536, u'P') + "\\";
        m_amb.escreveParametros({"CAMINHO=" + longo, "UNIDADE=063"});
        {
            auto w = abre();
            // One box for the one value that does not fit; the municipality read from the same
            // file is still restored.
            QCOMPARE(m_amb.caixas().count(), 1);
            QCOMPARE(m_amb.caixas().last().caption, QString("Atenção"));
            QVERIFY2(m_amb.caixas().last().text.startsWith("O valor de CAMINHO no arquivo"),
                     qPrintable(m_amb.caixas().last().text.left(200)));
            QVERIFY(w->EdCaminho->text().isEmpty());
            QCOMPARE(w->EdMunicipio->text(), QString("063"));
            // The edit is empty at this point, and closing saves the edits. The check after this
            // block shows that the empty text does not replace the long value in the file.
            QVERIFY(w->close());
        }
        QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readString(kSecao, "CAMINHO"), longo);
        // A folder typed over it is written.
        {
            // The protection of the stored value ends once the user enters a folder: the new text
            // is saved on closing as usual.
            auto w = abre();
            w->EdCaminho->setText("D:\\ENVIO\\");
            QVERIFY(w->close());
        }
        QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readString(kSecao, "CAMINHO"), QString("D:\\ENVIO\\"));
    }

    // A settings file that cannot be written: the error box, the window closes.
    void parametrosSemPastaDeDados()
    {
        // Opened while the folder still exists, so that the showing succeeds and the save on
        // closing is the step that fails.
        auto w = abre();
        const QString dados = m_amb.pastaAno();
        const QString guardada = dados + ".guardada";
        QVERIFY(QDir().rename(dados, guardada));
        // The result is kept and checked later. QVERIFY leaves the function at once when it fails,
        // and that would leave the folder under its other name for the tests that follow; so the
        // folder is put back first.
        const bool fechou = w->close();
        QVERIFY(QDir().rename(guardada, dados));
        // A failed save must not trap the user: the window closes all the same, after one error
        // box that names the file.
        QVERIFY(fechou);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Error);
        QVERIFY2(m_amb.caixas().last().text.contains("TCMCEPARAM.ini"), qPrintable(m_amb.caixas().last().text));
    }

    void mesEscolhido_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("dataInicial");
        QTest::addColumn<QString>("dataFinal");
        QTest::addColumn<QString>("grupos");
        // Month 0 is no calendar month, so the budget uses January's first and last day.
        QTest::newRow("budget: January's dates") << "2013" << 0 << "'01.01.2013'" << "'31.01.2013'"
                                                 << grupos(kOrcamento, kOrcamento);
        QTest::newRow("February of 2013") << "2013" << 2 << "'01.02.2013'" << "'28.02.2013'"
                                          << grupos(kMensais, kMensais);
        // The last day depends on the year: month 2 ends on 28 in 2013 and on 29 in 2012.
        QTest::newRow("February of a leap year") << "2012" << 2 << "'01.02.2012'" << "'29.02.2012'"
                                                 << grupos(kMensais, kMensais);
        QTest::newRow("April") << "2013" << 4 << "'01.04.2013'" << "'30.04.2013'" << grupos(kMensais, kMensais);
    }

    // The user picks a month in the list (keyboard), which runs CboMesSIMChange.
    void mesEscolhido()
    {
        QFETCH(QString, ano);
        QFETCH(int, mes);
        QFETCH(QString, dataInicial);
        QFETCH(QString, dataFinal);
        QFETCH(QString, grupos);

        auto w = abre();
        // The dates are worked out when the month is picked further down, so the year has to be in
        // place before that. It is set after the showing, which itself leaves Exercicio at 2013.
        Exercicio = ano;
        // Unchecked before the month is picked, to show below that picking a month leaves this box
        // as it is.
        w->CheckTOD->setChecked(false);
        // From the month before (or from none), one step down.
        w->CboMesSIM->setCurrentIndex(mes - 1);
        // The key press matters: a QComboBox emits activated() for a choice by keyboard, but not
        // for setCurrentIndex(). For the budget row the start is -1, no selection, and one step
        // down lands on index 0.
        w->CboMesSIM->setFocus();
        QTest::keyClick(w->CboMesSIM, Qt::Key_Down);
        QCOMPARE(w->CboMesSIM->currentIndex(), mes);
        QCOMPARE(dataComAspas(w->gerador().estado().DataInicial), dataInicial);
        QCOMPARE(dataComAspas(w->gerador().estado().DataFinal), dataFinal);
        QCOMPARE(estadoGrupos(*w), grupos);
        QVERIFY(!w->CheckTOD->isChecked());
        QVERIFY(w->CheckTOD->isEnabled());
        // Exercicio is global and outlives the window, so the year goes back to the one the other
        // tests expect.
        Exercicio = "2013";
    }

    void marcarTodos_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<QStringList>("marcados");
        QTest::newRow("no month, unchecked") << -1 << false << QStringList();
        QTest::newRow("no month, checked") << -1 << true << kMensais;
        // For the budget it checks BAS, ORC and CPF and unchecks the other nine, so "all" means
        // all the groups that the chosen month allows.
        QTest::newRow("budget, checked") << 0 << true << kOrcamento;
        QTest::newRow("budget, unchecked") << 0 << false << QStringList();
        QTest::newRow("March, checked") << 3 << true << kMensais;
    }

    void marcarTodos()
    {
        QFETCH(int, mes);
        QFETCH(bool, marcar);
        QFETCH(QStringList, marcados);

        auto w = abre();
        w->CboMesSIM->setCurrentIndex(mes);
        // Every box checked and enabled, so that only CheckTODClick decides.
        for (QCheckBox *c : w->caixasGrupos()) {
            // Enabled as well as checked, because choosing the budget or a month disables some
            // groups, and those would otherwise differ from the expected text.
            c->setEnabled(true);
            c->setChecked(true);
        }
        // Starts from the opposite state, since the click toggles the box: to test checking, it
        // must be unchecked first.
        w->CheckTOD->setChecked(!marcar);
        QTest::mouseClick(w->CheckTOD, Qt::LeftButton);
        QCOMPARE(w->CheckTOD->isChecked(), marcar);
        // The enabled state is expected to stay on for every group: the click changes the check
        // marks and nothing else.
        QCOMPARE(estadoGrupos(*w), grupos(marcados, kTodos));
    }

    void marcarDesmarcarArquivos()
    {
        auto w = abre();
        // The box is clicked with the mouse, so its page has to be the current one first.
        w->PageGeral->setCurrentIndex(1);
        // The box starts checked, like the items, so the first click clears the whole list and the
        // second fills it again.
        QTest::mouseClick(w->CheckBoxXML, Qt::LeftButton);
        QVERIFY(!w->CheckBoxXML->isChecked());
        for (int i = 0; i < w->CheckXML->count(); ++i)
            QVERIFY(!w->CheckXML->checked(i));
        QTest::mouseClick(w->CheckBoxXML, Qt::LeftButton);
        for (int i = 0; i < w->CheckXML->count(); ++i)
            QVERIFY(w->CheckXML->checked(i));
        // An item is found by its whole text, whatever the letter case.
        QCOMPARE(w->CheckXML->indexOf("ge.bas 101-gestores"), 0);
        // Ignoring the case has to work for accented letters too: "órgãos" finds "ÓRGÃOS".
        QCOMPARE(w->CheckXML->indexOf("OR.BAS 103-órgãos"), 1);
        // The start of a text is not enough; without a full match the result is -1.
        QCOMPARE(w->CheckXML->indexOf("GE.BAS 101"), -1);
    }

    void paginaSQLComCtrlF10()
    {
        auto w = abre();
        // The key handling depends on the active window and its focus, so the test waits until the
        // window is really active before it sends keys.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->EdCaminho->setFocus();
        // Sent to an edit on the first page: the key has to work wherever the focus is, not just
        // on the window itself.
        QTest::keyClick(w->EdCaminho, Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(w->PageGeral->isTabVisible(3));
        QCOMPARE(w->PageGeral->currentIndex(), 3);
        QVERIFY(w->Memo1->isReadOnly());
        // The same key works as a switch. It is sent from the SQL memo this time, which now has
        // the page, and it hides the page and goes back to the first one.
        QTest::keyClick(w->Memo1, Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!w->PageGeral->isTabVisible(3));
        QCOMPARE(w->PageGeral->currentIndex(), 0);
    }

    // The description and path columns share the width left by the fixed ones,
    // and follow the list when the window changes size.
    void larguraDasColunasDoStatus()
    {
        auto w = abre();
        // Two sizes, the second smaller, so that the columns have to shrink again and not just
        // grow.
        for (const int largura : {1300, 1000}) {
            w->resize(largura, 700);
            // Lets the pending resize and layout events run; before that the viewport may still
            // have its old width.
            QCoreApplication::processEvents();
            // 360 is the sum of the fixed columns, 120 + 70 + 85 + 85. The rest is halved and 10
            // pixels are taken off each: a viewport of 1060 gives (1060 - 360) / 2 - 10 = 340.
            const int esperado = (w->LstStatus->viewport()->width() - 360) / 2 - 10;
            QCOMPARE(w->LstStatus->columnWidth(1), esperado);
            QCOMPARE(w->LstStatus->columnWidth(5), esperado);
        }
        QCOMPARE(w->LstStatus->columnWidth(0), 120);
        QCOMPARE(w->LstStatus->columnWidth(2), 70);
        QCOMPARE(w->LstStatus->columnWidth(3), 85);
        QCOMPARE(w->LstStatus->columnWidth(4), 85);
    }

    // Double click on a row of the status list: the file opens in the
    // configured editor, started with the file as its one argument.
    void duploCliqueNoStatus_data()
    {
        QTest::addColumn<int>("imagem");
        QTest::addColumn<bool>("arquivoExiste");
        QTest::addColumn<QString>("editor");   // "ok": a working editor; "ausente": a missing one
        QTest::addColumn<bool>("mensagem");
        QTest::addColumn<bool>("abriu");
        QTest::newRow("file opened") << 1 << true << "ok" << false << true;
        QTest::newRow("file with errors opened") << 0 << true << "ok" << false << true;
        // Image 3 marks a document without records. The file exists and the editor works in this
        // row, so the image alone decides that nothing opens.
        QTest::newRow("document without records") << 3 << true << "ok" << false << false;
        QTest::newRow("file deleted") << 1 << false << "ok" << false << false;
        QTest::newRow("no editor set") << 1 << true << "" << true << false;
        // A path of blanks counts as no path and gives the same message as an empty one.
        QTest::newRow("blank editor path") << 1 << true << "   " << true << false;
        // An editor that is set but missing is a different case from none set: nothing opens and
        // none of the recorded boxes appears.
        QTest::newRow("editor file missing") << 1 << true << "ausente" << false << false;
    }

    void duploCliqueNoStatus()
    {
        QFETCH(int, imagem);
        QFETCH(bool, arquivoExiste);
        QFETCH(QString, editor);
        QFETCH(bool, mensagem);
        QFETCH(bool, abriu);

        QTemporaryDir pasta;
        // A file name with a space and a quote: the editor must get it whole.
        const QString arquivo = QDir(pasta.path()).filePath("GE 2013\"03.BAS");
        if (arquivoExiste) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\"linha\"\r\n");
        }
        const QString saida = QDir(pasta.path()).filePath("aberto.txt");
#ifdef Q_OS_WIN
        const QString programa = QDir(pasta.path()).filePath("editor.cmd");
        const QByteArray script = "@echo off\r\necho %~1> \"" + QDir::toNativeSeparators(saida).toLocal8Bit() + "\"\r\n";
#else
        // The script stores its first argument alone. Had the path been split at its space, the
        // output would end at "GE" and the comparison below would fail.
        const QString programa = QDir(pasta.path()).filePath("editor.sh");
        const QByteArray script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + saida.toLocal8Bit() + "'\n";
#endif
        {
            QFile f(programa);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(script);
            // Closed before it is run: the script has to be complete on disk, and a file still
            // open for writing cannot be executed on Linux. The execute bits are then added to the
            // permissions it already has.
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }

        auto w = abre();
        // "ok" and "ausente" are turned into paths here; any other value, empty or blanks, goes to
        // the window as it is.
        w->BlocoNotas = editor == "ok" ? programa : editor == "ausente" ? programa + ".nao-existe" : editor;
        const int linha = w->adicionaLinhaStatus("GE201303.BAS", "101-GESTORES");
        // The row's path is a path text, as the run writes it ("\" separators).
        const QString caminho = InstalacaoTeste::textoPasta(pasta.path()) + "GE 2013\"03.BAS";
        w->completaLinhaStatus(linha, imagem == 3 ? QStringList{"-"} : QStringList{"1", "17/12/2026", "0,01 Kb", caminho},
                               imagem);
        // The row for image 3 was filled with "-" alone, so the path is put in by hand. Otherwise
        // the double click could fail for lack of a path and prove nothing about the image.
        if (imagem == 3)
            w->LstStatus->topLevelItem(linha)->setText(5, caminho);
        // Item rectangles and mouse positions mean something once the window has been laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTreeWidgetItem *item = w->LstStatus->topLevelItem(linha);
        if (imagem != 3) {
            // The path as this system writes it, whole in its tooltip; the description too.
            QCOMPARE(item->text(5), QDir::toNativeSeparators(arquivo));
            QCOMPARE(item->toolTip(5), item->text(5));
        }
        QCOMPARE(item->toolTip(1), QString("101-GESTORES"));
        // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the list itself.
        const QRect r = w->LstStatus->visualItemRect(item);
        QVERIFY(r.isValid());
        // A person's double click: a click, then the second press.
        QTest::mouseClick(w->LstStatus->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->LstStatus->viewport(), Qt::LeftButton, {}, r.center());

        // A box is expected only when no editor is set; a deleted file, a missing editor and a
        // document without records pass without one.
        QCOMPARE(m_amb.caixas().count(), mensagem ? 1 : 0);
        if (mensagem) {
            QCOMPARE(m_amb.caixas().last().caption, QString("Atenção"));
            QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Information);
            QCOMPARE(m_amb.caixas().last().text,
                     QString("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                             "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção \r"
                             "\"Caminho do Editor de Textos\"."));
        }
        if (abriu) {
            // The editor is another process, so its output is awaited for up to 5 seconds. The
            // size is tested, not the existence, because the shell creates the file before it
            // writes to it.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saida).size() > 0, 5000);
            QFile f(saida);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // trimmed() removes the line end that echo adds on Windows, and the separators are
            // brought back to "/" to match the path built by QDir.
            QCOMPARE(QDir::fromNativeSeparators(QString::fromLocal8Bit(f.readAll()).trimmed()), arquivo);
        } else {
            // That something does not happen cannot be awaited, so an editor started by mistake
            // gets 200 ms to leave its trace.
            QTest::qWait(200);
            QVERIFY(!QFile::exists(saida));
        }
    }

    // The error-log grid: its columns, the LINHA text, sorting by a title
    // and the whole line on a double click.
    void gradeDoLog()
    {
        auto w = abre();
        ds::Dataset *log = w->gerador().CdsLOG;
        // 702 characters with the two quotes, over the 600 that a cell shows.
        const QString longa = "\"" + QString(700, u'X') + "\"";
        const struct
        {
            int seq;
            const char *tipo, *id, *erro, *linha;
        } linhas[] = {
            {13, "101 - GESTORES", "NOME DO GESTOR", "CONTEÚDO DO CAMPO ESTA MENOR QUE O TAMANHO MÍNIMO", "\"A\",\"B\""},
            {4, "108 - UNIDADES GESTORAS", "CÓDIGO DA UNIDADE GESTORA", "O CÓDIGO PRECISA SER PARAMETRIZADO", ""},
            {0, "109 - ORDENADORES DE DESPESAS", "ARQUIVO OBRIGATÓRIO", "ARQUIVO OBRIGATÓRIO E NÃO ESTA PRESENTE", nullptr},
        };
        for (const auto &l : linhas) {
            log->append();
            log->field("SEQ").setAsInteger(l.seq);
            log->field("STATUS").setAsString("ERRO");
            log->field("TIPO").setAsString(l.tipo);
            log->field("ID").setAsString(l.id);
            log->field("ERRO").setAsString(l.erro);
            log->field("LINHA").setAsString(l.linha ? QString::fromUtf8(l.linha) : longa);
            log->post();
        }
        GradeLog *grade = w->DBGrid1;
        QHeaderView *titulos = grade->horizontalHeader();
        const QStringList ordemVista{"STATUS", "TIPO", "SEQ", "ID", "ERRO", "CORRIGIR", "SOLUCAO", "LINHA"};
        // The columns may be moved on screen, so each visual position is turned into its logical
        // index before the field name is looked up.
        for (int visual = 0; visual < ordemVista.size(); ++visual)
            QCOMPARE(grade->dataSource()->fieldName(titulos->logicalIndex(visual)), ordemVista.at(visual));
        // Looked up by field name, so the checks below do not depend on the position of the
        // columns.
        const int colSeq = grade->colunaDoCampo("SEQ");
        const int colLinha = grade->colunaDoCampo("LINHA");
        QCOMPARE(grade->dataSource()->title(colSeq), QString("CAMPO"));
        QCOMPARE(grade->dataSource()->title(colLinha), QString("LINHA (Duplo Clique para Abrir detalhes da Linha)"));
        QCOMPARE(grade->dataSource()->title(grade->colunaDoCampo("CORRIGIR")), QString("VALOR DO CAMPO ATUAL"));
        QCOMPARE(grade->dataSource()->title(grade->colunaDoCampo("SOLUCAO")), QString("SOLUÇÃO A SER APLICADA"));

        // A line longer than 600 characters is cut in the cell.
        QCOMPARE(grade->textoLinha(2), longa.left(600));
        QCOMPARE(grade->textoLinha(0), QString("\"A\",\"B\""));

        // Sizing after the log, from its last row: each column by its own field.
        log->last();
        grade->ajustaAoLog();
        // 8 pixels per character of the longest value: 29 characters give 232. strlen() counts
        // bytes, which is right here because this text has no accented letters.
        QCOMPARE(grade->columnWidth(grade->colunaDoCampo("TIPO")), int(strlen("109 - ORDENADORES DE DESPESAS")) * 8);
        QCOMPARE(grade->columnWidth(colSeq), 5 * 10);   // the title "CAMPO" is longer than "13"

        // A click on a title sorts by it; the next click reverses.
        w->PageGeral->setTabVisible(2, true);
        // The log page is hidden until there is something to show, so the test makes it visible
        // and current; the title clicks need the grid on screen.
        w->PageGeral->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Finds the middle of the title in viewport coordinates. sectionViewportPosition() takes
        // the logical index and allows for moved columns and for scrolling.
        auto clicaTitulo = [&](int coluna) {
            const int x = titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2;
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(x, titulos->height() / 2));
        };
        // Reads the rows through the grid's model, in the order the user sees, not from the
        // dataset.
        auto seqs = [&] {
            QStringList v;
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                v << grade->model()->index(r, colSeq).data().toString();
            return v;
        };
        grade->scrollTo(grade->model()->index(0, colSeq));
        clicaTitulo(colSeq);
        // SEQ sorts as a number: as text, "13" would come before "4".
        QCOMPARE(seqs(), (QStringList{"0", "4", "13"}));
        QCOMPARE(log->indexName(), QString("idxSEQAsc"));
        clicaTitulo(colSeq);
        QCOMPARE(seqs(), (QStringList{"13", "4", "0"}));
        QCOMPARE(log->indexName(), QString("idxSEQDec"));

        // Double click on LINHA: the whole line; on another column: nothing.
        QString visto;
        // Has to be called before the double click, whose modal window blocks until it is closed.
        // The timer fires inside that window's event loop, copies the text and closes it. If no
        // window opened, visto stays as it was.
        auto olhaJanela = [&] {
            QTimer::singleShot(50, [&] {
                if (QDialog *j = grade->janelaLinha()) {
                    visto = j->findChild<QPlainTextEdit *>("MemoLinha")->toPlainText();
                    j->reject();
                }
            });
        };
        // The sorting above has moved the rows, so the long line is found again by its SEQ.
        const int linhaLonga = seqs().indexOf("0");
        grade->setCurrentIndex(grade->model()->index(linhaLonga, colLinha));
        olhaJanela();
        grade->DBGrid1DblClick();
        // The window shows the full 702 characters, not the 600 of the cell.
        QCOMPARE(visto, longa);
        visto.clear();
        grade->setCurrentIndex(grade->model()->index(linhaLonga, grade->colunaDoCampo("ERRO")));
        olhaJanela();
        grade->DBGrid1DblClick();
        // Lets the 50 ms timer fire while the variables it refers to still exist, and gives a
        // window opened by mistake the time to be seen.
        QTest::qWait(100);
        QVERIFY(visto.isEmpty());
        QVERIFY(!grade->janelaLinha());
    }

    void entidadeEscolhidaNaPesquisa()
    {
        auto w = abre();
        // A value that the search cannot return, so that the "063" below must come from the chosen
        // record.
        w->EdMunicipio->setText("999");
        // Armed before the click, because BtnEntidadeClick() does not return until the search
        // window is closed.
        quandoModal<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *pesquisa) {
            QVERIFY(pesquisa->resultado()->locate("EMPRESA", 3));
            pesquisa->accept();
        });
        w->BtnEntidadeClick();
        QCOMPARE(w->EdMunicipio->text(), QString("063"));
        QCOMPARE(w->EdEmpresa->text(), QString("3"));
        QCOMPARE(w->LblNome->text(), QString("3 - Fundo Municipal de Saúde de São Bento do Jaguaribe"));
        QCOMPARE(w->focusWidget(), w->EdMunicipio);

        // "&Voltar" changes nothing.
        quandoModal<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *pesquisa) {
            // Moves to another record before going back, so that a window which copied the current
            // record regardless would be caught.
            QVERIFY(pesquisa->resultado()->locate("EMPRESA", 1));
            pesquisa->reject();
        });
        w->BtnEntidadeClick();
        QCOMPARE(w->EdEmpresa->text(), QString("3"));
    }

    void pastaEscolhida()
    {
        QTemporaryDir destino;
        auto w = abre();
        w->EdCaminho->setText("antes");
        // Arms the answer for the next folder window and returns at once; the window opens later.
        // selecionar is therefore captured by value, while destino can be a reference because it
        // lives as long as the test.
        auto escolhe = [&destino](bool selecionar) {
            quandoModal<TfrmOpenDiretorio>([&destino, selecionar](TfrmOpenDiretorio *d) {
                QVERIFY(d->setSelectedFolder(destino.path()));
                if (selecionar)
                    d->SelecionarClick();
                else
                    d->SairClick();
            });
        };
        escolhe(false);
        w->BtnAbrirClick();
        // Leaving by the exit button keeps the old text, even though a folder was selected in the
        // window.
        QCOMPARE(w->EdCaminho->text(), QString("antes"));
        escolhe(true);
        w->BtnAbrirClick();
        // Shown as this system writes paths.
        QCOMPARE(w->EdCaminho->text(), QDir::toNativeSeparators(destino.path()) + QDir::separator());
    }

    // A name wider than its panel ends in an ellipsis, never cut mid-word,
    // and its tooltip holds the whole label; the label's text stays whole
    // (the settings and the run read it). A name that fits has no tooltip.
    void nomeDaEntidadeComReticencias_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("cortado");
        const QString longo =
            QStringLiteral("1 - ENTIDADE 1 DO MUNICÍPIO DE SÃO BENTO DO JAGUARIBE - FUNDO MUNICIPAL DE SAÚDE");
        // 165 is the width that the main window takes beside this one, the same 157 + 8 as in
        // cabeNaTelaPequena(); a 1024 screen leaves 859 pixels.
        QTest::newRow("1024x768, long name") << 1024 - 165 << longo << true;
        QTest::newRow("1280x800, long name") << 1280 - 165 << longo << true;
        QTest::newRow("1280x800, short name") << 1280 - 165 << QStringLiteral("1 - Prefeitura") << false;
    }

    void nomeDaEntidadeComReticencias()
    {
        QFETCH(int, largura);
        QFETCH(QString, nome);
        QFETCH(bool, cortado);
        auto w = abre();
        w->resize(largura, 600);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->LblNome->setText(nome);
        // The tooltip is checked after the label has been painted at its final width, so the
        // painting is forced here.
        const QImage figura = w->LblNome->grab().toImage();   // paints the label
        Q_UNUSED(figura);
        QCOMPARE(w->LblNome->text(), nome);
        // Works out the expected ellipsis from the label's own font and inner width, so the test
        // follows the font in use.
        const QString mostrado =
            w->LblNome->fontMetrics().elidedText(nome, Qt::ElideRight, w->LblNome->contentsRect().width());
        // Checks the data row itself: with this font and width the name must really be too long,
        // or really fit, or the tooltip check below would test the wrong case.
        QCOMPARE(mostrado != nome, cortado);
        if (cortado)
            QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
        QCOMPARE(w->LblNome->toolTip(), cortado ? nome : QString());
        acoes::captura(w.get(), QStringLiteral("geracao_entidade_%1").arg(largura));
    }

    // Maximised in the main window on a small screen (the group bar beside
    // it, the banner, menu, status bar and window frame above and below),
    // every button reads whole, and every choice, the progress and its bars
    // are in view as the window opens: no scrolling, sideways or down; the
    // status list takes what is left.
    void cabeNaTelaPequena_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1180x800") << QSize(1180, 800);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    void cabeNaTelaPequena()
    {
        QFETCH(QSize, tela);
        // What is left after the side bar and after the parts above and below: a 1024x768 screen
        // gives 1024 - 165 = 859 by 768 - 171 = 597.
        const QSize area = tela - QSize(157 + 8, 71 + 60 + 40);
        auto w = abre();
        // Checked before the resize, since a layout that needs more than the area would keep the
        // window larger than asked; the message shows the size it needs.
        QVERIFY2(w->minimumSizeHint().width() <= area.width() && w->minimumSizeHint().height() <= area.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())));
        w->resize(area);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), area);
        for (QPushButton *b : {w->BtnEtiqueta, w->BtnOficio, w->BtnGeraArq, w->BitParar}) {
            QVERIFY2(b->isVisible(), qPrintable(b->text()));
            // Narrower than its size hint, a button would cut its text; the next check makes sure
            // that it also lies wholly inside the window.
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            QVERIFY2(w->rect().contains(QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size())), qPrintable(b->text()));
        }
        auto *rolagem = w->findChild<QScrollArea *>("rolagemPaginas");
        QVERIFY(rolagem);
        // The scroll bars appear or go during layout, so pending events have to run before they
        // are judged.
        QCoreApplication::processEvents();
        QVERIFY2(!rolagem->horizontalScrollBar()->isVisible() && !rolagem->verticalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("page %1x%2 in %3x%4")
                                .arg(rolagem->widget()->width()).arg(rolagem->widget()->height())
                                .arg(rolagem->viewport()->width()).arg(rolagem->viewport()->height())));
        QList<QWidget *> emVista{w->CboMesSIM, w->ComboResponsavel, w->ComboTipoEnvio, w->CheckConsolidar,
                                 w->EdCaminho, w->BtnAbrir, w->EdMunicipio, w->BtnEntidade, w->EdEmpresa,
                                 w->CheckTOD, w->Status, w->LabContaErros, w->GParte, w->GTodos};
        for (QCheckBox *c : w->caixasGrupos())
            emVista << c;
        for (QWidget *c : emVista) {
            // Whole, and wide enough for its text.
            const QRect r(c->mapTo(rolagem->viewport(), QPoint(0, 0)), c->size());
            QVERIFY2(rolagem->viewport()->rect().contains(r),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7").arg(c->objectName()).arg(r.x()).arg(r.y())
                                    .arg(r.width()).arg(r.height())
                                    .arg(rolagem->viewport()->width()).arg(rolagem->viewport()->height())));
            // Just the check boxes are held to their size hint, because they carry their text
            // beside the mark and would cut it.
            if (qobject_cast<QCheckBox *>(c))
                QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
        }
        // The list gives way to everything above it but must keep the height of at least four
        // lines of text.
        QVERIFY(w->LstStatus->height() >= 4 * w->LstStatus->fontMetrics().height());
        acoes::captura(w.get(), QStringLiteral("geracao_%1x%2").arg(tela.width()).arg(tela.height()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstGeraArquivoTXT)
#include "tst_gerararquivotxt.moc"
