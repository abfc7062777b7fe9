// Showing a band report: the preview window and the replaceable presenter
// through which the windows send their reports.

#include "bandreport.h"

#include "messageservice.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

namespace widgets::report {

namespace {

// The presenter in use, not owned here; null stands for the built-in preview.
ReportPresenter *g_presenter = nullptr;

class PreviewPresenter : public ReportPresenter
{
public:
    void present(const BandReport &report, QWidget *parent) override { previewReport(report, parent); }
};

// Created on first use, so it needs no set-up before the first report.
PreviewPresenter &preview()
{
    static PreviewPresenter presenter;
    return presenter;
}

// Asks for a file name and writes the report there as a PDF file.
void savePdf(const BandReport &report, QWidget *parent)
{
    const QString offered = report.saveAs.isEmpty() ? report.name + QStringLiteral(".pdf") : report.saveAs;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar como PDF"), offered,
                                                QStringLiteral("Arquivo PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // "conta" becomes "conta.pdf" and "conta.v2" becomes "conta.v2.pdf", while "CONTA.PDF" stays
    // as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    // This runs from a Qt signal, and an exception must not travel through Qt's event loop, so a
    // ReportError ends here as a box.
    try {
        report.writePdf(path);
    } catch (const ReportError &e) {
        showMessage(QStringLiteral("Erro"), MessageIcon::Error, e.message());
    }
}

} // namespace

ReportPresenter::~ReportPresenter() = default;

ReportPresenter &reportPresenter()
{
    return g_presenter ? *g_presenter : preview();
}

// Returns the replaced presenter so that the caller can put it back; passing null returns to the
// preview.
ReportPresenter *installReportPresenter(ReportPresenter *presenter)
{
    ReportPresenter *previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

void showReport(const BandReport &report, QWidget *parent)
{
    reportPresenter().present(report, parent);
}

void previewReport(const BandReport &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog exists, because the dialog lays out its pages from this printer's
    // settings.
    report.configure(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.displayCaption());
    // Emitted whenever the preview needs its pages again, so the report may be printed several
    // times. The references to the report and the dialog stay valid because exec() returns only
    // after the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter *p) {
        try {
            report.print(*p);
        } catch (const ReportError &e) {
            showMessage(QStringLiteral("Erro"), MessageIcon::Error, e.message());
        }
    });
    // The toolbar belongs to Qt's own dialog and is looked up by type; if none is found, the
    // preview opens without the PDF button.
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                      QStringLiteral("Salvar como PDF"));
        pdf->setObjectName(QStringLiteral("SalvarPDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&report, &dialog] { savePdf(report, &dialog); });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // Opens at actual size instead of fitted to the window.
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    dialog.exec();
}

// ---------------------------------------------------------------------------

PdfReportPresenter::PdfReportPresenter(const QString &folder)
    : m_folder(folder)
{
    m_previous = installReportPresenter(this);
}

PdfReportPresenter::~PdfReportPresenter()
{
    // Restores without checking who is installed now, so nested presenters must be destroyed in
    // the reverse order of their creation.
    installReportPresenter(m_previous);
}

void PdfReportPresenter::present(const BandReport &report, QWidget *)
{
    const QDir dir(m_folder);
    QString path = dir.filePath(report.name + QStringLiteral(".pdf"));
    // Existing files are kept: with "Vendas.pdf" present the next is "Vendas-2.pdf", then
    // "Vendas-3.pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(report.name).arg(n));
    // A ReportError goes on to the caller, unlike in the preview. The lists are extended only
    // after a successful write, so they keep the same length and order.
    report.writePdf(path);
    m_files.append(path);
    m_names.append(report.name);
    m_saveAs.append(report.saveAs);
}

} // namespace widgets::report
