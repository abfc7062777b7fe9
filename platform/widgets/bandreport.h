#pragma once

// A small band report: the printed documents of the module are described as
// bands of elements over an in-memory dataset, and this layer lays them out
// on A4 pages and paints them with QPainter, so no report places its rows
// by hand.
//
// A report has, from top to bottom of each page: the page header; on the
// first page the title; the group headers, detail rows and group footers of
// its dataset's rows in their visible order; after the last row the
// summary bands; and at the bottom of each page the page footer. Positions
// and sizes are millimetres: the page's own (from the paper's top-left
// corner) for the margins, the band's own for its elements.
//
//     widgets::report::BandReport r;
//     r.name = "Relatorio";
//     r.data = &log;
//     r.pageHeader.height = 12;
//     r.pageHeader << Element::label({0, 0, 100, 6}, "RELATORIO", bold);
//     r.pageFooter << Element::computed({150, 1, 40, 5}, pageOfPages, font, Qt::AlignRight);
//     r.groups << Group::byField("TIPO");
//     r.detail.height = 5;
//     r.detail << Element::field({0, 0, 40, 5}, "ERRO", font).wrapped().stretching();
//     r.writePdf("erros.pdf");
//
// Elements are texts (fixed, a field of the band's row, or computed),
// lines and boxes. A text that wraps and stretches grows its band; an
// element placed `below` another moves down with that element's growth.
// Bands and elements may be hidden per row (`visible`), and a hidden band
// takes no room. Page numbers ("Página 1 de 3") are known to every element
// because the report is laid out before it is painted.

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace ds {
class Dataset;
}

namespace widgets::report {

// A report that cannot be written (the PDF file, the printer).
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What an element sees while it prints: the row of its band (none for the
// page bands, titles and summary bands that are not repeated over a
// dataset), and the page numbers.
class Scope
{
public:
    Scope() = default;
    Scope(const ds::Dataset *dataset, int row, int page, int pageCount)
        : m_dataset(dataset), m_row(row), m_page(page), m_pageCount(pageCount) {}

    const ds::Dataset *dataset() const { return m_dataset; }
    int row() const { return m_row; }
    bool hasRow() const;
    int page() const { return m_page; }             // from 1
    int pageCount() const { return m_pageCount; }

    // A field of the row: the public value (fb::Decimal for exact fields),
    // invalid when null, when the field is missing or without a row.
    QVariant value(const QString &field) const;
    // The field as text: texts without their trailing blanks, numbers and
    // dates after `format` (a picture as ds::values::formatNumber and
    // formatDateTime take them) or else the field's display text.
    QString text(const QString &field, const QString &format = {}) const;

private:
    const ds::Dataset *m_dataset = nullptr;
    int m_row = -1;
    int m_page = 0;
    int m_pageCount = 0;
};

using TextFunction = std::function<QString(const Scope &)>;
using Condition = std::function<bool(const Scope &)>;

// "Página 1 de 3".
QString pageOfPages(const Scope &scope);

struct Element
{
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    // Text and box: the rectangle in the band (mm). Line: from the top-left
    // to the bottom-right corner (a horizontal line has height 0).
    QRectF rect;
    TextFunction text;
    QFont font;
    // Horizontal and vertical alignment; Qt::AlignJustify justifies the
    // lines of a wrapped text (the last line stays left-aligned).
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // The element grows downwards to hold its whole text (with wordWrap).
    bool stretch = false;
    // A wrapped text that begins with a tab indents its first line this far (mm).
    qreal tabStop = 12.5;
    // Above 0, a wrapped text taller than its rectangle is printed in a
    // smaller font, the largest that fits, down to this size (points); a
    // text that does not fit even so is cut at the rectangle's bottom.
    qreal minimumPointSize = 0;
    QColor color = Qt::black;
    // Lines and box borders: width in mm (0: no border for a box).
    qreal lineWidth = 0.2;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor fill;                 // a box's fill; invalid: none
    // The element's top is rect.y() below the bottom of element `below`
    // of the same band (after that one stretched); -1: from the band's top.
    int below = -1;
    // rect.y() is measured up from the band's bottom (for bands that fill
    // the rest of the page, to keep a block at the foot of the page).
    bool fromBottom = false;
    // Hidden for the rows where this is false; a hidden element neither
    // prints nor grows its band.
    Condition visible;

    // A fixed text.
    static Element label(const QRectF &rect, const QString &text, const QFont &font,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    // A field of the band's row (see Scope::text).
    static Element field(const QRectF &rect, const QString &field, const QFont &font,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                         const QString &format = {});
    static Element computed(const QRectF &rect, const TextFunction &text, const QFont &font,
                            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static Element line(const QPointF &from, const QPointF &to, qreal width = 0.2);
    static Element box(const QRectF &rect, const QColor &fill, qreal borderWidth = 0);

    Element &wrapped(bool on = true) { wordWrap = on; return *this; }
    Element &stretching(bool on = true) { stretch = on; wordWrap = wordWrap || on; return *this; }
    Element &placedBelow(int element) { below = element; return *this; }
    Element &anchoredToBottom(bool on = true) { fromBottom = on; return *this; }
    Element &when(const Condition &condition) { visible = condition; return *this; }
    Element &shrinking(qreal minimumPoints) { minimumPointSize = minimumPoints; wordWrap = true; return *this; }
    Element &styled(Qt::PenStyle style) { lineStyle = style; return *this; }
};

struct Band
{
    // The least height (mm); stretching elements may make the band taller.
    qreal height = 0;
    // Room left under the lowest element when the band grew past `height`.
    qreal spaceAfter = 0;
    QList<Element> elements;
    // Hidden for the rows where this is false (and then takes no room).
    Condition visible;
    // The band takes the rest of the page, at least `height`; when less is
    // left it starts a new page and takes all of that one.
    bool fillPage = false;
    // The band starts a new page unless nothing but page and group headers
    // is on the page yet (with fillPage: a page of its own).
    bool newPage = false;
    // A summary band printed once per row of this dataset, in its visible
    // order (the detail of a sub-report). Without rows it is not printed.
    const ds::Dataset *rows = nullptr;

    bool isEmpty() const { return elements.isEmpty() && height <= 0 && !fillPage; }
    // Appends an element; its index is what `placedBelow` takes.
    Band &operator<<(const Element &element)
    {
        elements.append(element);
        return *this;
    }
    int lastIndex() const { return int(elements.size()) - 1; }
};

struct Group
{
    // The group's key for a row: the group breaks where the key changes.
    TextFunction key;
    Band header;
    Band footer;
    // The group starts on a new page when the whole of it does not fit on
    // the rest of this page but fits on a page of its own.
    bool keepTogether = false;
    // The header is printed again at the top of a page the group runs onto.
    bool repeatHeader = false;

    // A group on a field's value.
    static Group byField(const QString &field);
    // One group around every row (a table's heading that repeats per page).
    static Group whole();
};

class BandReport
{
public:
    BandReport();
    ~BandReport();
    BandReport(const BandReport &) = default;
    BandReport &operator=(const BandReport &) = default;

    // The report's name (the PDF's title and file name).
    QString name;
    // The document's title as a person reads it: the preview window's
    // caption (the name when empty).
    QString caption;
    QString displayCaption() const { return caption.isEmpty() ? name : caption; }
    // The PDF file the preview offers when the user saves the report: a
    // path, folder and name (the folder need not exist any more); empty:
    // the name + ".pdf" in the file chooser's current folder.
    QString saveAs;
    // A4 in this orientation; the margins (mm) bound the bands.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15};

    // The rows (in the dataset's visible order); none: a report of its
    // title and summary only.
    const ds::Dataset *data = nullptr;
    // With a dataset that has no rows, one blank page is printed.
    bool blankWhenEmpty = true;

    Band pageHeader;
    Band title;       // the first page only, under the page header
    QList<Group> groups;   // outermost first
    Band detail;
    QList<Band> summary;
    Band pageFooter;       // at the bottom of every page

    // The paper size in mm (A4 in the report's orientation).
    QSizeF paperSize() const;

    // Lays the report out for a device (its resolution sets the text
    // measures) and returns the number of pages.
    int pageCount(const QPagedPaintDevice &device) const;

    // Sets A4, the orientation and no device margins (positions count from
    // the paper's corner). A QPrinter also prints the whole page.
    void configure(QPagedPaintDevice &device) const;
    void configure(QPrinter &printer) const;
    // Paints every page on a configured device (the preview's and the
    // print dialog's printers). Throws ReportError when painting cannot begin.
    void paint(QPagedPaintDevice &device) const;
    // Configures the printer and paints on it.
    void print(QPrinter &printer) const;
    // Writes the report as a PDF file, whole or not at all. Throws ReportError.
    void writePdf(const QString &path) const;
    QByteArray toPdf() const;

private:
    struct Layout;
    Layout layout(const QPagedPaintDevice &device) const;
};

// --- showing a report ---------------------------------------------------------

// Where the windows send a report: by default the preview window; tests
// install one that writes PDF files instead.
class ReportPresenter
{
public:
    virtual ~ReportPresenter();
    virtual void present(const BandReport &report, QWidget *parent) = 0;
};

// The presenter in use: the one installed last, or the preview.
ReportPresenter &reportPresenter();
// Installs a presenter (nullptr: the preview) and returns the one it
// replaces (nullptr when that was the preview). The caller keeps ownership.
ReportPresenter *installReportPresenter(ReportPresenter *presenter);
// Shows a report through the presenter in use.
void showReport(const BandReport &report, QWidget *parent);

// The preview window: maximised, at 100 %, with the print button (the
// system's print dialog) and a button that saves the report as a PDF file.
void previewReport(const BandReport &report, QWidget *parent);

// A presenter that writes every report it is given to a PDF file in a
// folder, named after the report (Relatorio.pdf; a second report of the
// same name Relatorio-2.pdf), instead of showing it. It installs itself
// and puts the previous presenter back when it goes.
class PdfReportPresenter : public ReportPresenter
{
public:
    explicit PdfReportPresenter(const QString &folder);
    ~PdfReportPresenter() override;
    PdfReportPresenter(const PdfReportPresenter &) = delete;
    PdfReportPresenter &operator=(const PdfReportPresenter &) = delete;

    void present(const BandReport &report, QWidget *parent) override;
    // The files written, in order.
    const QStringList &files() const { return m_files; }
    // The names of the reports presented, in order.
    const QStringList &names() const { return m_names; }
    // The files they would be offered to be saved as (BandReport::saveAs).
    const QStringList &saveAs() const { return m_saveAs; }

private:
    ReportPresenter *m_previous = nullptr;
    QString m_folder;
    QStringList m_files;
    QStringList m_names;
    QStringList m_saveAs;
};

} // namespace widgets::report
