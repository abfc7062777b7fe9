// The band report layer: pages, headers, groups, stretching texts and the
// outputs (PDF file, printer, presenter), read back from real PDF files.

#include "bandreport.h"
#include "dataset.h"
#include "pdftext.h"

#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace widgets::report;

namespace {

QFont fonte(int pontos, bool negrito = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Rows "Item 001".."Item n" in groups of `porGrupo` ("Grupo A", "Grupo B", ...).
void preenche(ds::Dataset &d, int n, int porGrupo)
{
    d.setFieldDefs({ds::FieldDef::text(QStringLiteral("GRUPO"), 20), ds::FieldDef::text(QStringLiteral("ITEM"), 20),
                    ds::FieldDef::currency(QStringLiteral("VALOR"))});
    d.createDataSet();
    for (int i = 1; i <= n; ++i) {
        d.append();
        d.field(QStringLiteral("GRUPO")).setAsString(QStringLiteral("Grupo ") + QChar(u'A' + (i - 1) / porGrupo));
        d.field(QStringLiteral("ITEM")).setAsString(QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')));
        d.field(QStringLiteral("VALOR")).setAsDecimal(fb::Decimal(i * 12345 * (i % 2 ? 1 : -1), 2));
        d.post();
    }
}

// A list: page header, one detail line per row, page footer with the page numbers.
BandReport lista(const ds::Dataset &d)
{
    BandReport r;
    r.name = QStringLiteral("Lista");
    r.data = &d;
    r.pageHeader.height = 10;
    r.pageHeader << Element::label({0, 0, 120, 6}, QStringLiteral("CABEÇALHO DA LISTA"), fonte(11, true));
    r.detail.height = 6;
    r.detail << Element::field({0, 0, 40, 5}, QStringLiteral("ITEM"), fonte(9))
             << Element::field({50, 0, 40, 5}, QStringLiteral("VALOR"), fonte(9), Qt::AlignRight,
                               QStringLiteral("#,0.00;-#,0.00"));
    r.pageFooter.height = 6;
    r.pageFooter << Element::line({0, 0}, {180, 0})
                 << Element::computed({120, 1, 60, 5}, pageOfPages, fonte(8), Qt::AlignRight);
    return r;
}

// The items of the text of a page, in the order printed.
QStringList itens(const QString &pagina)
{
    static const QRegularExpression re(QStringLiteral("Item (\\d{3})"));
    QStringList out;
    for (auto it = re.globalMatch(pagina); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

class TstBandReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
    }

    // Many rows run onto further pages; every page repeats the page header
    // and numbers itself; every row prints once, in order.
    void muitasLinhasQuebramPaginas()
    {
        ds::Dataset d;
        preenche(d, 130, 1000);
        const BandReport r = lista(d);
        const QString arquivo = pasta.filePath(QStringLiteral("lista.pdf"));
        r.writePdf(arquivo);

        const QStringList paginas = pdftext::pages(arquivo);
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        QStringList todos;
        for (int p = 0; p < paginas.size(); ++p) {
            QVERIFY2(paginas.at(p).contains(QStringLiteral("CABEÇALHO DA LISTA")), qPrintable(paginas.at(p)));
            QVERIFY(paginas.at(p).contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size())));
            todos << itens(paginas.at(p));
        }
        QStringList esperados;
        for (int i = 1; i <= 130; ++i)
            esperados << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(todos, esperados);
        QCOMPARE(r.pageCount(QPdfWriter(pasta.filePath(QStringLiteral("medida.pdf")))), paginas.size());

        // Amounts after the picture: thousands grouped, a minus sign for negatives.
        QVERIFY(paginas.first().contains(QStringLiteral("Item 001")));
        QVERIFY(paginas.first().contains(QStringLiteral("123,45")));
        QVERIFY(paginas.first().contains(QStringLiteral("-246,90")));
        QVERIFY(paginas.last().contains(QStringLiteral("16.048,50")));
    }

    // Group headers and footers break where the key changes; a footer sees
    // the last row of its group.
    void gruposCabecalhoERodape()
    {
        ds::Dataset d;
        preenche(d, 7, 3);
        BandReport r = lista(d);
        Group g = Group::byField(QStringLiteral("GRUPO"));
        g.header.height = 7;
        g.header << Element::field({0, 1, 60, 5}, QStringLiteral("GRUPO"), fonte(10, true));
        g.footer.height = 7;
        g.footer << Element::computed({0, 1, 80, 5},
                                      [](const Scope &s) { return QStringLiteral("Fim até ") + s.text(QStringLiteral("ITEM")); },
                                      fonte(9));
        r.groups << g;
        const QString arquivo = pasta.filePath(QStringLiteral("grupos.pdf"));
        r.writePdf(arquivo);
        const QStringList linhas = pdftext::lines(pdftext::pages(arquivo).value(0));
        const QStringList esperadas{
            QStringLiteral("CABEÇALHO DA LISTA"),
            QStringLiteral("Grupo A"), QStringLiteral("Item 001 123,45"), QStringLiteral("Item 002 -246,90"),
            QStringLiteral("Item 003 370,35"), QStringLiteral("Fim até Item 003"),
            QStringLiteral("Grupo B"), QStringLiteral("Item 004 -493,80"), QStringLiteral("Item 005 617,25"),
            QStringLiteral("Item 006 -740,70"), QStringLiteral("Fim até Item 006"),
            QStringLiteral("Grupo C"), QStringLiteral("Item 007 864,15"), QStringLiteral("Fim até Item 007"),
            QStringLiteral("Página 1 de 1")};
        QCOMPARE(linhas, esperadas);
    }

    // A group kept together moves whole to the next page when the rest of
    // the page cannot take it; a group taller than a page still flows, and a
    // repeated header comes back on each page the group runs onto.
    void gruposJuntosERepetidos_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("porGrupo");
        QTest::addRow("grupos de 20") << 120 << 20;
        QTest::addRow("um grupo maior que a página") << 90 << 90;
    }
    void gruposJuntosERepetidos()
    {
        QFETCH(int, linhas);
        QFETCH(int, porGrupo);
        ds::Dataset d;
        preenche(d, linhas, porGrupo);
        BandReport r = lista(d);
        Group g = Group::byField(QStringLiteral("GRUPO"));
        g.header.height = 8;
        g.header << Element::field({0, 1, 60, 5}, QStringLiteral("GRUPO"), fonte(10, true));
        g.keepTogether = true;
        g.repeatHeader = true;
        r.groups << g;
        const QString arquivo = pasta.filePath(QStringLiteral("juntos.pdf"));
        r.writePdf(arquivo);

        const QStringList paginas = pdftext::pages(arquivo);
        QVERIFY(paginas.size() >= 2);
        QStringList todos;
        for (const QString &pagina : paginas) {
            const QStringList nesta = itens(pagina);
            QVERIFY(!nesta.isEmpty());
            todos << nesta;
            // The first row of a page has its group's name above it.
            const int grupo = (nesta.first().toInt() - 1) / porGrupo;
            const QString nome = QStringLiteral("Grupo ") + QChar(u'A' + grupo);
            QVERIFY2(pagina.contains(nome), qPrintable(pagina));
            QVERIFY(pagina.indexOf(nome) < pagina.indexOf(QStringLiteral("Item ") + nesta.first()));
            if (porGrupo < 30) {
                // Kept together: no group is split over two pages.
                QCOMPARE((nesta.first().toInt() - 1) % porGrupo, 0);
                QCOMPARE(nesta.last().toInt() % porGrupo, 0);
            }
        }
        QCOMPARE(todos.size(), linhas);
    }

    // A hidden band takes no room; a hidden element leaves its band.
    void bandasEElementosOcultos()
    {
        ds::Dataset d;
        preenche(d, 6, 100);
        BandReport r = lista(d);
        r.detail.visible = [](const Scope &s) { return s.row() % 2 == 0; };
        r.detail.elements[1].visible = [](const Scope &s) { return s.row() != 2; };
        const QString arquivo = pasta.filePath(QStringLiteral("ocultos.pdf"));
        r.writePdf(arquivo);
        const QStringList linhas = pdftext::lines(pdftext::pages(arquivo).value(0));
        QCOMPARE(linhas, (QStringList{QStringLiteral("CABEÇALHO DA LISTA"), QStringLiteral("Item 001 123,45"),
                                      QStringLiteral("Item 003"), QStringLiteral("Item 005 617,25"),
                                      QStringLiteral("Página 1 de 1")}));
        const auto palavras = pdftext::words(arquivo);
        // Shown rows follow each other at the detail's height: no gap for the hidden ones.
        const qreal y1 = pdftext::find(palavras, QStringLiteral("001")).box.top();
        const qreal y3 = pdftext::find(palavras, QStringLiteral("003")).box.top();
        QVERIFY2(qAbs(y3 - y1 - 6) < 0.5, qPrintable(QString::number(y3 - y1)));
    }

    // A stretching text grows its band, and an element placed below it moves
    // down with it; the next band starts under the grown one.
    void textoQueEstica()
    {
        BandReport r;
        r.name = QStringLiteral("Estica");
        r.margins = QMarginsF(20, 20, 20, 20);
        Band b;
        b.height = 10;
        QString longo;
        for (int i = 0; i < 60; ++i)
            longo += QStringLiteral("palavra%1 ").arg(i);
        b << Element::label({0, 0, 80, 5}, longo, fonte(10)).stretching()
          << Element::label({0, 2, 80, 5}, QStringLiteral("DEPOIS"), fonte(10)).placedBelow(0);
        Band seguinte;
        seguinte.height = 6;
        seguinte << Element::label({0, 0, 80, 5}, QStringLiteral("SEGUINTE"), fonte(10));
        r.summary << b << seguinte;
        const QString arquivo = pasta.filePath(QStringLiteral("estica.pdf"));
        r.writePdf(arquivo);
        const auto palavras = pdftext::words(arquivo);
        const pdftext::Word ultima = pdftext::find(palavras, QStringLiteral("palavra59"));
        const pdftext::Word depois = pdftext::find(palavras, QStringLiteral("DEPOIS"));
        const pdftext::Word seguinteW = pdftext::find(palavras, QStringLiteral("SEGUINTE"));
        QVERIFY(!ultima.text.isEmpty() && !depois.text.isEmpty() && !seguinteW.text.isEmpty());
        QVERIFY2(ultima.box.top() > 50, qPrintable(QString::number(ultima.box.top())));   // many lines
        QVERIFY(depois.box.top() > ultima.box.bottom());
        QVERIFY(depois.box.top() < ultima.box.bottom() + 5);
        QVERIFY(seguinteW.box.top() > depois.box.bottom());
        // The wrapped text stays in its 80 mm column.
        for (const pdftext::Word &w : palavras)
            if (w.text.startsWith(QLatin1String("palavra")))
                QVERIFY2(w.box.right() <= 100.5, qPrintable(w.text));
    }

    // A band that fills the page keeps its bottom-anchored block at the foot
    // of the page, on a new page when the rest of this one is too short.
    void bandaQuePreencheAPagina_data()
    {
        QTest::addColumn<qreal>("antes");
        QTest::addColumn<int>("paginaDoBloco");
        QTest::addRow("cabe nesta página") << qreal(50) << 1;
        QTest::addRow("vai para a próxima") << qreal(200) << 2;
    }
    void bandaQuePreencheAPagina()
    {
        QFETCH(qreal, antes);
        QFETCH(int, paginaDoBloco);
        BandReport r;
        r.name = QStringLiteral("Rodape");
        Band topo;
        topo.height = antes;
        topo << Element::label({0, 0, 80, 5}, QStringLiteral("INÍCIO"), fonte(10));
        Band bloco;
        bloco.height = 90;
        bloco.fillPage = true;
        bloco << Element::label({0, 20, 80, 5}, QStringLiteral("PÉ"), fonte(10)).anchoredToBottom();
        r.summary << topo << bloco;
        const QString arquivo = pasta.filePath(QStringLiteral("preenche.pdf"));
        r.writePdf(arquivo);
        QCOMPARE(pdftext::pages(arquivo).size(), paginaDoBloco);
        const pdftext::Word pe = pdftext::find(pdftext::words(arquivo), QStringLiteral("PÉ"));
        QCOMPARE(pe.page, paginaDoBloco);
        // 297 mm paper, 15 mm margin, 20 mm up from the band's bottom.
        QVERIFY2(qAbs(pe.box.top() - (297 - 15 - 20)) < 1.5, qPrintable(QString::number(pe.box.top())));
    }

    // A dataset without rows prints one blank page: no header, no footer.
    void semLinhasPaginaEmBranco()
    {
        ds::Dataset d;
        preenche(d, 0, 1);
        const BandReport r = lista(d);
        const QString arquivo = pasta.filePath(QStringLiteral("vazio.pdf"));
        r.writePdf(arquivo);
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 1);
        QVERIFY2(paginas.first().trimmed().isEmpty(), qPrintable(paginas.first()));
    }

    // A4 in the report's orientation, positions from the paper's corner.
    void papelEOrientacao_data()
    {
        QTest::addColumn<bool>("paisagem");
        QTest::addRow("retrato") << false;
        QTest::addRow("paisagem") << true;
    }
    void papelEOrientacao()
    {
        QFETCH(bool, paisagem);
        BandReport r;
        r.name = QStringLiteral("Papel");
        r.orientation = paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
        r.margins = QMarginsF(29.4, 42.9, 10, 10);
        Band b;
        b << Element::label({0, 0, 60, 6}, QStringLiteral("CANTO"), fonte(10));
        r.summary << b;
        const QString arquivo = pasta.filePath(QStringLiteral("papel.pdf"));
        r.writePdf(arquivo);
        const QSizeF papel = pdftext::paperSize(arquivo);
        const QSizeF a4 = paisagem ? QSizeF(297, 210) : QSizeF(210, 297);
        QVERIFY2(qAbs(papel.width() - a4.width()) < 0.5 && qAbs(papel.height() - a4.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(papel.width()).arg(papel.height())));
        const pdftext::Word canto = pdftext::find(pdftext::words(arquivo), QStringLiteral("CANTO"));
        QVERIFY2(qAbs(canto.box.left() - 29.4) < 1.0, qPrintable(QString::number(canto.box.left())));
        QVERIFY2(canto.box.top() > 42.8 && canto.box.top() < 45, qPrintable(QString::number(canto.box.top())));
    }

    // The printer gets the same pages as the PDF file.
    void impressora()
    {
        ds::Dataset d;
        preenche(d, 70, 1000);
        const BandReport r = lista(d);
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        const QString arquivo = pasta.filePath(QStringLiteral("impressora.pdf"));
        impressora.setOutputFileName(arquivo);
        r.print(impressora);
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 2);
        QVERIFY(paginas.at(1).contains(QStringLiteral("CABEÇALHO DA LISTA")));
        QVERIFY(paginas.at(1).contains(QStringLiteral("Página 2 de 2")));
        QVERIFY(paginas.at(1).contains(QStringLiteral("Item 070")));
    }

    // A file that cannot be written: an error naming it, and no file.
    void pdfNaoGravado()
    {
        ds::Dataset d;
        preenche(d, 3, 10);
        const BandReport r = lista(d);
        const QString arquivo = pasta.filePath(QStringLiteral("nao/existe/lista.pdf"));
        try {
            r.writePdf(arquivo);
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(arquivo)), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(arquivo));
    }

    // The presenter writes a file per report and puts the previous presenter back.
    void apresentadorPdf()
    {
        ds::Dataset d;
        preenche(d, 2, 10);
        const BandReport r = lista(d);
        ReportPresenter *antes = &reportPresenter();
        QTemporaryDir saida;
        {
            PdfReportPresenter pdf(saida.path());
            QCOMPARE(&reportPresenter(), static_cast<ReportPresenter *>(&pdf));
            showReport(r, nullptr);
            showReport(r, nullptr);
            QCOMPARE(pdf.names(), (QStringList{QStringLiteral("Lista"), QStringLiteral("Lista")}));
            QCOMPARE(pdf.files(), (QStringList{QDir(saida.path()).filePath(QStringLiteral("Lista.pdf")),
                                               QDir(saida.path()).filePath(QStringLiteral("Lista-2.pdf"))}));
            QVERIFY(pdftext::pages(pdf.files().at(1)).value(0).contains(QStringLiteral("Item 002")));
        }
        QCOMPARE(&reportPresenter(), antes);
    }

    // The preview: maximised at 100 %, every page shown, and its button that
    // saves the report as a PDF file, offering the report's own file.
    void visualizacao()
    {
        ds::Dataset d;
        preenche(d, 70, 1000);
        BandReport r = lista(d);
        QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("03")));
        const QString mes = QDir(pasta.path()).filePath(QStringLiteral("03"));
        const QString arquivo = QDir(mes).filePath(QStringLiteral("Lista 03-2013.pdf"));
        r.saveAs = arquivo;
        bool visto = false;
        QString oferecido;
        QTimer::singleShot(0, this, [&] {
            auto *dialogo = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            const auto fecha = qScopeGuard([dialogo] { dialogo->reject(); });
            visto = true;
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Lista"));
            QVERIFY(dialogo->isMaximized());
            auto *vista = dialogo->findChild<QPrintPreviewWidget *>();
            QVERIFY(vista);
            QCOMPARE(vista->zoomFactor(), 1.0);
            QCOMPARE(vista->pageCount(), 2);
            QAction *salvar = dialogo->findChild<QAction *>(QStringLiteral("SalvarPDF"));
            QVERIFY(salvar);
            QTimer::singleShot(0, this, [&] {
                auto *escolha = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!escolha)
                    return;
                oferecido = escolha->selectedFiles().value(0);
                static_cast<QDialog *>(escolha)->accept();
            });
            salvar->trigger();
        });
        previewReport(r, nullptr);
        QVERIFY(visto);
        QCOMPARE(oferecido, arquivo);
        const QStringList paginas = pdftext::pages(arquivo);
        QCOMPARE(paginas.size(), 2);
        QVERIFY(paginas.at(1).contains(QStringLiteral("Página 2 de 2")));
    }

private:
    QTemporaryDir pasta;
};

QTEST_MAIN(TstBandReport)
#include "tst_bandreport.moc"
