/*
 * Tests the message boxes of mensagem.h and the opening of the help file through AbreAjuda,
 * without showing a box or starting a viewer. A RecordingMessageService created in a test takes
 * the boxes that follow, keeps their contents and supplies the answers. File URLs go to a
 * FileOpener registered with QDesktopServices, which notes them in a list. Both the list and the
 * files in the program folder are cleared before each test, so a test sees only what it caused
 * itself.
 */
#include "ajuda.h"
#include "instalacao_teste.h"
#include "mensagem.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>
#include <QtTest>

using widgets::MessageButton;
using widgets::MessageIcon;
using widgets::RecordingMessageService;

// Needed so that the enum can be stored in a test table by addColumn and read back by QFETCH.
Q_DECLARE_METATYPE(TipoMensagem)
Q_DECLARE_METATYPE(widgets::MessageIcon)

// Stands in for the desktop's viewer: records the files it is asked to open.
class FileOpener : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices invokes this by name, so it has to remain a slot that takes a QUrl and
    // match the name given in initTestCase.
    void open(const QUrl &url) { opened.append(url); }
};

class TstMensagem : public QObject
{
    Q_OBJECT

private:
    InstalacaoTeste m_inst{Banco::nenhum()};
    FileOpener m_opener;

    // Deletes plain files only; folders stay. A failing QVERIFY marks the test as failed but
    // returns only from this helper.
    void removeHelpFiles()
    {
        QDir dir(m_inst.programa());
        for (const QString &name : dir.entryList(QDir::Files))
            QVERIFY(dir.remove(name));
    }

private slots:
    void initTestCase()
    {
        // This title is what the tests below expect as the caption of boxes that bring none of
        // their own.
        QGuiApplication::setApplicationDisplayName("VAR-UR [2012]");
        QDesktopServices::setUrlHandler("file", &m_opener, "open");
    }

    void cleanupTestCase()
    {
        // The registration holds a plain pointer to m_opener, so it is removed while that object
        // still exists.
        QDesktopServices::unsetUrlHandler("file");
    }

    // QtTest calls this before every test function and before every data row, so the two file name
    // rows below do not see each other's file.
    void init()
    {
        m_opener.opened.clear();
        removeHelpFiles();
    }

    void captionAndIconFollowTheKind_data()
    {
        QTest::addColumn<TipoMensagem>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expectedCaption");
        QTest::addColumn<MessageIcon>("expectedIcon");

        QTest::newRow("warning") << TipoMensagem::Atencao << QString() << QString::fromUtf8("Atenção")
                                 << MessageIcon::Warning;
        QTest::newRow("error") << TipoMensagem::Erro << QString() << "Erro" << MessageIcon::Error;
        QTest::newRow("information") << TipoMensagem::Informacao << QString() << QString::fromUtf8("Informação")
                                     << MessageIcon::Information;
        QTest::newRow("confirmation") << TipoMensagem::Confirmacao << QString()
                                      << QString::fromUtf8("Confirmação") << MessageIcon::Question;
        QTest::newRow("custom: the application's title") << TipoMensagem::Aplicacao << QString() << "VAR-UR [2012]"
                                                         << MessageIcon::None;
        // A given caption replaces only the title; the icon still comes from the kind.
        QTest::newRow("given caption wins") << TipoMensagem::Erro << "Tabelas" << "Tabelas" << MessageIcon::Error;
    }

    void captionAndIconFollowTheKind()
    {
        QFETCH(TipoMensagem, kind);
        QFETCH(QString, caption);
        QFETCH(QString, expectedCaption);
        QFETCH(MessageIcon, expectedIcon);

        // Must exist before Mensagem is called: the function is not handed this object, yet its
        // box is recorded here.
        RecordingMessageService boxes;
        // With no answer queued, the OK box returns 1, the usual number for OK.
        QCOMPARE(Mensagem("texto", kind, widgets::Buttons::Ok, MessageButton::Ok, 0, {}, caption), 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().caption, expectedCaption);
        QCOMPARE(boxes.last().icon, expectedIcon);
        QCOMPARE(boxes.last().text, QString("texto"));
    }

    void plainBoxOfAWindow_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::newRow("owned by the window") << true;
        QTest::newRow("no window") << false;
    }

    void plainBoxOfAWindow()
    {
        QFETCH(bool, withWindow);
        QWidget janela;
        RecordingMessageService boxes;
        MensagemSimples(withWindow ? &janela : nullptr, QString::fromUtf8("Parâmetro Salvo Com Sucesso!"));
        QCOMPARE(boxes.count(), 1);
        const widgets::RecordedMessage &m = boxes.last();
        QCOMPARE(m.caption, QString("VAR-UR [2012]"));
        QCOMPARE(m.icon, MessageIcon::None);
        QCOMPARE(m.text, QString::fromUtf8("Parâmetro Salvo Com Sucesso!"));
        QCOMPARE(m.buttons, widgets::Buttons::Ok);
        // Tells whether the window was passed on as the owner of the box; a null window must still
        // give a box, only without a parent.
        QCOMPARE(m.hasParent, withWindow);
    }

    void importQuestionGoesOnOnlyOnYes_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<int>("result");
        // 6 and 7 are the numbers callers compare with for Yes and No; the button captions do not
        // affect them.
        QTest::newRow("yes") << MessageButton::Yes << 6;
        QTest::newRow("no") << MessageButton::No << 7;
    }

    void importQuestionGoesOnOnlyOnYes()
    {
        QFETCH(MessageButton, answer);
        QFETCH(int, result);
        RecordingMessageService boxes;
        // The answer has to be queued before the call, since Mensagem returns only once the box
        // has been answered.
        boxes.answerNext(answer);
        // The kind asks for the question icon while the caption is the one a warning would have,
        // so the checks show that the two are set independently. No is the default, so a hasty
        // Enter does not start the import.
        const int r = Mensagem(QString::fromUtf8("Deseja realmente importa os dados novamente deste XML?"),
                               TipoMensagem::Confirmacao, widgets::Buttons::YesNo, MessageButton::No, 0,
                               {"&Sim", QString::fromUtf8("&Não")}, QString::fromUtf8("Atenção"));
        QCOMPARE(r, result);
        const widgets::RecordedMessage &m = boxes.last();
        QCOMPARE(m.caption, QString::fromUtf8("Atenção"));
        QCOMPARE(m.icon, MessageIcon::Question);
        QCOMPARE(m.defaultButton, MessageButton::No);
        QCOMPARE(m.buttonCaptions, QStringList({"&Sim", QString::fromUtf8("&Não")}));
    }

    void helpFileMissing()
    {
        RecordingMessageService boxes;
        AbreAjuda("::/IDH_Topic1990.htm");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().caption, QString("Arquivo de Ajuda"));
        QCOMPARE(boxes.last().icon, MessageIcon::Warning);
        // The text is compared whole, including the CR LF in the middle and the space before it.
        QCOMPARE(boxes.last().text,
                 QString::fromUtf8("O Arquivo de Ajuda do VELK 8.0 (VELK9.chm), \r\nNão foi Encontrado, Faça uma "
                                   "Atualização do Item \"Arquivo de Ajuda do VELK 8.0\"."));
        QVERIFY(m_opener.opened.isEmpty());
    }

    void helpFilePresentIsOpened_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("as named") << "VELK9.chm";
        // Where file names are case-sensitive, a direct lookup of VELK9.chm misses this file, so
        // the search has to ignore case.
        QTest::newRow("name in other case") << "velk9.CHM";
    }

    void helpFilePresentIsOpened()
    {
        QFETCH(QString, fileName);
        QFile file(QDir(m_inst.programa()).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ITSF");
        file.close();

        RecordingMessageService boxes;
        AbreAjuda("::/TCM_CE_SIM_PG1.htm");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_opener.opened.size(), 1);
        QVERIFY(m_opener.opened.first().isLocalFile());
        // Canonical paths resolve links and relative parts, so two spellings of the same file
        // compare equal.
        QCOMPARE(QFileInfo(m_opener.opened.first().toLocalFile()).canonicalFilePath(),
                 QFileInfo(file.fileName()).canonicalFilePath());
    }

    void helpFolderOfTheSameNameIsNotAFile()
    {
        // A check for mere existence would accept this folder; AbreAjuda must treat it as a
        // missing file and show its box.
        QVERIFY(QDir(m_inst.programa()).mkdir("VELK9.chm"));
        RecordingMessageService boxes;
        AbreAjuda("::/TCM_CE_SIM_PG1.htm");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(m_opener.opened.isEmpty());
        // init() does not delete folders, so the test removes its own; left in place, it would
        // occupy the name of the help file.
        QVERIFY(QDir(m_inst.programa()).rmdir("VELK9.chm"));
    }
};

// Creates a full QApplication, which the QWidget used as an owner requires.
QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
