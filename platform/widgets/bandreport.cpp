// Layout and painting of the band reports.
//
// A report is laid out in two passes over the device it prints on: the
// first measures every band (the device's resolution sets the text
// measures) and shares the bands out over pages, so the page count is
// known; the second paints the pages. Millimetres are turned into device
// pixels only when measuring and painting.

#include "bandreport.h"

#include "dataset.h"
#include "values.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include "safewrite.h"
#include <QTextLayout>

#include <algorithm>

namespace widgets::report {

// The base class gets the message as UTF-8 for what(), while m_message keeps the QString so that a
// window can show it without converting it back.
ReportError::ReportError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// ---------------------------------------------------------------------------
// Scope

bool Scope::hasRow() const
{
    // Page bands and summary bands without rows carry row -1, so this one test covers a missing
    // dataset, a band without a row and an index past the last record.
    return m_dataset && m_row >= 0 && m_row < m_dataset->recordCount();
}

QVariant Scope::value(const QString &field) const
{
    if (!hasRow())
        return {};
    const int index = m_dataset->fieldIndex(field);
    // A missing field gives the same invalid value as a missing row, so a caller such as
    // Group::byField needs a single isValid() test.
    if (index < 0)
        return {};
    return m_dataset->value(m_row, index);
}

QString Scope::text(const QString &field, const QString &format) const
{
    if (!hasRow())
        return {};
    const int index = m_dataset->fieldIndex(field);
    if (index < 0)
        return {};
    const ds::FieldDef &def = m_dataset->fieldDef(index);
    const QVariant v = m_dataset->value(m_row, index);
    if (!v.isValid())
        return {};
    // The picture takes effect for numeric fields; any other type goes on to the display text
    // below, whatever the format.
    if (!format.isEmpty() && def.isNumeric()) {
        // Exact fields already hold an fb::Decimal, floats are converted through a double and the
        // remaining numeric types through a 64-bit integer, so formatNumber has one type to deal
        // with.
        const fb::Decimal number = def.isExact() ? v.value<fb::Decimal>()
                                   : def.type == ds::FieldType::Float ? fb::Decimal::fromDouble(v.toDouble(), 9)
                                                                      : fb::Decimal(v.toLongLong(), 0);
        return ds::values::formatNumber(number, format);
    }
    QString shown = m_dataset->displayText(m_row, index);
    if (def.isText()) {
        // Strips blanks at the end and leaves leading ones: " AB  " becomes " AB". A text of
        // blanks alone becomes empty, which then takes no wrapped height and is not painted.
        qsizetype end = shown.size();
        while (end > 0 && shown.at(end - 1) == u' ')
            --end;
        shown.truncate(end);
    }
    return shown;
}

QString pageOfPages(const Scope &scope)
{
    // Measuring runs with scopes that say page 1 of 1, since the count is not known until the flow
    // has been placed; the final numbers reach this text when the bands are painted.
    return QStringLiteral("Página %1 de %2").arg(scope.page()).arg(scope.pageCount());
}

// ---------------------------------------------------------------------------
// Elements, bands, groups

Element Element::label(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    // The text is captured by value, so the element does not depend on the caller's string. Labels
    // and fields both end up as computed texts, which leaves layout and painting a single path.
    return computed(rect, [text](const Scope &) { return text; }, font, alignment);
}

Element Element::field(const QRectF &rect, const QString &field, const QFont &font, Qt::Alignment alignment,
                       const QString &format)
{
    // Only the field's name is stored; it is looked up in the scope's dataset each time the text
    // is asked for, so one element serves all rows of its band.
    return computed(rect, [field, format](const Scope &s) { return s.text(field, format); }, font, alignment);
}

Element Element::computed(const QRectF &rect, const TextFunction &text, const QFont &font, Qt::Alignment alignment)
{
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::line(const QPointF &from, const QPointF &to, qreal width)
{
    Element e;
    e.kind = Kind::Line;
    // The two points become the corners of the rectangle as given, and paintBand draws from
    // topLeft() to bottomRight(), so the line keeps its two ends.
    e.rect = QRectF(from, to);
    e.lineWidth = width;
    return e;
}

Element Element::box(const QRectF &rect, const QColor &fill, qreal borderWidth)
{
    Element e;
    e.kind = Kind::Box;
    e.rect = rect;
    e.fill = fill;
    e.lineWidth = borderWidth;
    return e;
}

Group Group::byField(const QString &field)
{
    Group g;
    g.key = [field](const Scope &s) {
        const QVariant v = s.value(field);
        // The mark at the end keeps a null apart from an empty text: null gives "", an empty text
        // gives "\x01", and the two form separate groups. As Scope::text drops trailing blanks,
        // "AB" and "AB " fall into the same group.
        return v.isValid() ? s.text(field) + QStringLiteral("\x01") : QString();
    };
    return g;
}

Group Group::whole()
{
    Group g;
    // A key that does not change never breaks the group, so layout() opens it at the first row and
    // closes it after the last.
    g.key = [](const Scope &) { return QString(); };
    return g;
}

// ---------------------------------------------------------------------------
// Measures on a device

namespace {

// Millimetres to the pixels of one device.
struct Units
{
    qreal x = 1;
    qreal y = 1;

    // At 1200 dpi a millimetre is 1200 / 25.4 = 47.24 pixels. The axes are kept apart because a
    // device may have a different resolution in each.
    explicit Units(const QPaintDevice &device)
        : x(device.logicalDpiX() / 25.4), y(device.logicalDpiY() / 25.4) {}

    QRectF toDevice(const QRectF &mm) const { return {mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y}; }
    QPointF toDevice(const QPointF &mm) const { return {mm.x() * x, mm.y() * y}; }
};

// A wrapped text as the text layout takes it: line breaks as line
// separators, and a leading tab as an indent of the first line (a
// paragraph's indent, one tab stop wide).
struct Paragraph
{
    QString text;
    bool indent = false;

    explicit Paragraph(QString t)
    {
        // The pair has to go first; otherwise "a\r\nb" would end up with two separators and show
        // an empty line between a and b.
        t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        t.replace(u'\r', QChar::LineSeparator);
        t.replace(u'\n', QChar::LineSeparator);
        // One tab at the very start counts and is removed; tabs further on stay in the text.
        indent = t.startsWith(u'\t');
        text = indent ? t.mid(1) : t;
    }
};

// The element's font without ligatures ("fi" stays two letters), so the
// text of a PDF file reads back and searches as it was written. Qt drops
// ligatures when a font has letter spacing; 1/64 of a pixel is the least
// it keeps, far below what the eye sees at a printer's resolution.
QFont printFont(const QFont &font)
{
    QFont f = font;
    // The spacing widens the text slightly, so measuring and painting must both go through this
    // function, or lines could break at different places in the two passes.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

// The lines of a wrapped text laid out to a width; returns their height (px).
qreal layoutLines(QTextLayout &layout, bool indent, const Element &e, qreal widthPx, const Units &units)
{
    QTextOption option;
    // The layout handles the horizontal alignment alone; paintText applies the vertical one by
    // moving the whole block of lines.
    option.setAlignment(e.alignment & (Qt::AlignHorizontal_Mask));
    // Breaks between words where it can, and inside a word that is wider than the element.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // The indent is held to half the width so the first line keeps room for text: with a tab stop
    // of 12.5 mm, an element 20 mm wide indents by 10 mm.
    const qreal first = indent ? std::min(e.tabStop * units.x, widthPx / 2) : 0;
    qreal y = 0;
    // Lines are stacked until createLine() finds no text left. Their positions stay in the layout,
    // so paintText can draw the same object it has just measured.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const qreal x = line.lineNumber() == 0 ? first : 0;
        line.setLineWidth(widthPx - x);
        line.setPosition(QPointF(x, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The height (mm) a wrapped text needs at the element's width in a font.
qreal wrappedHeight(const Element &e, const QFont &font, const QString &text, const QPaintDevice &device)
{
    // With no height asked for, a stretching element keeps the height of its own rectangle.
    if (text.isEmpty())
        return 0;
    const Units units(device);
    const Paragraph p(text);
    // The layout is bound to the device so the font's measures are those of its resolution;
    // without it the page breaks could differ from what is painted.
    QTextLayout layout(p.text, printFont(font), &device);
    return layoutLines(layout, p.indent, e, e.rect.width() * units.x, units) / units.y;
}

qreal wrappedHeight(const Element &e, const QString &text, const QPaintDevice &device)
{
    return wrappedHeight(e, e.font, text, device);
}

// The element's font, or for a shrinking text the largest size, in steps of
// a quarter point, at which the text fits the element's rectangle.
QFont fittedFont(const Element &e, const QString &text, const QPaintDevice &device)
{
    QFont font = e.font;
    // A font sized in pixels reports a point size of -1 and is left as it is. Stretching texts are
    // not shrunk either, since their rectangle grows instead.
    if (e.minimumPointSize <= 0 || e.stretch || font.pointSizeF() <= 0)
        return font;
    constexpr qreal step = 0.25;
    // From 10 points with a minimum of 9.6, 10 is tried first and then 9.75; the next step, 9.5,
    // would be below the minimum, so 9.75 is returned even if the text is still too tall. The
    // small tolerances keep rounding from costing a step.
    while (font.pointSizeF() - step >= e.minimumPointSize - 1e-9
           && wrappedHeight(e, font, text, device) > e.rect.height() + 1e-6)
        font.setPointSizeF(font.pointSizeF() - step);
    return font;
}

// Where the elements of a band go for one row.
struct Geometry
{
    qreal height = 0;
    QList<QRectF> rects;       // mm, band coordinates
    QList<bool> shown;
    QStringList texts;
};

// Works out one band for one scope: visibility, texts, rectangles and height. layout() calls it to
// learn the height and paintBand calls it again for the positions, so both passes follow the same
// rules. A negative fixedHeight means the band takes its own height.
Geometry geometry(const Band &band, const Scope &scope, const QPaintDevice &device, qreal fixedHeight = -1)
{
    Geometry g;
    const qsizetype n = band.elements.size();
    g.rects.resize(n);
    g.shown.resize(n);
    g.texts.resize(n);
    qreal lowest = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Element &e = band.elements.at(i);
        g.shown[i] = !e.visible || e.visible(scope);
        QRectF r = e.rect;
        // The elements are placed in list order, so `below` works for an earlier element; an index
        // that points to the element itself or a later one is ignored, and the top then counts
        // from the band.
        if (e.below >= 0 && e.below < i) {
            const QRectF &above = g.rects.at(e.below);
            // A hidden element gives up its room. With an element at 10 mm, 5 mm high, one placed
            // 1 mm below it starts at 16, or at 11 when the first is hidden.
            const qreal bottom = g.shown.at(e.below) ? above.bottom() : above.top();
            r.moveTop(bottom + e.rect.y());
        }
        if (g.shown[i] && e.kind == Element::Kind::Text) {
            // The text is computed once here and handed on in the geometry, so what is painted is
            // what was measured in this call.
            g.texts[i] = e.text ? e.text(scope) : QString();
            if (e.stretch)
                r.setHeight(std::max(r.height(), wrappedHeight(e, g.texts[i], device)));
        }
        g.rects[i] = r;
        // Elements anchored to the bottom are left out, because their position depends on the
        // height being computed here.
        if (g.shown[i] && !e.fromBottom)
            lowest = std::max(lowest, r.bottom());
    }
    // The space after is added only when the elements reach past the band's height: with height 5
    // and spaceAfter 1, a lowest edge of 8 gives 9, while one of 5 gives 5.
    const qreal height = lowest > band.height ? lowest + band.spaceAfter : band.height;
    g.height = fixedHeight >= 0 ? std::max(fixedHeight, band.height) : height;
    for (qsizetype i = 0; i < n; ++i) {
        const Element &e = band.elements.at(i);
        // This has to wait for the final height. In a band of 100 mm an element with y 20 gets its
        // top at 80, and any position taken from `below` is replaced.
        if (e.fromBottom)
            g.rects[i].moveTop(g.height - e.rect.y());
    }
    return g;
}

// An empty band is never shown, so groups without a header or footer take no room. The condition
// is asked with the scope given, which has no row for page bands and the title.
bool bandShown(const Band &band, const Scope &scope)
{
    return !band.isEmpty() && (!band.visible || band.visible(scope));
}

void paintText(QPainter &painter, const Element &e, const QString &text, const QRectF &rectMm, const Units &units)
{
    if (text.isEmpty())
        return;
    const QRectF r = units.toDevice(rectMm);
    painter.setPen(e.color);
    // This font serves the single-line case; a wrapped text carries its own, possibly smaller,
    // font in the layout.
    painter.setFont(printFont(e.font));
    if (!e.wordWrap) {
        painter.drawText(r, int(e.alignment) | Qt::TextSingleLine, text);
        return;
    }
    const Paragraph p(text);
    QTextLayout layout(p.text, printFont(fittedFont(e, text, *painter.device())), painter.device());
    const qreal height = layoutLines(layout, p.indent, e, r.width(), units);
    qreal top = r.top();
    // The measured height of the lines is set against the rectangle: 20 px of text in a 50 px
    // rectangle starts 30 px down when bottom-aligned and 15 px down when centred.
    if (e.alignment & Qt::AlignBottom)
        top = r.bottom() - height;
    else if (e.alignment & Qt::AlignVCenter)
        top = r.top() + (r.height() - height) / 2;
    // Saved and restored so the clip of this text does not cut the elements painted after it.
    painter.save();
    // A stretched rectangle was already sized to hold its text; other wrapped texts are cut at
    // their rectangle.
    if (!e.stretch)
        painter.setClipRect(r);
    layout.draw(&painter, QPointF(r.left(), top));
    painter.restore();
}

void paintBand(QPainter &painter, const Band &band, const Scope &scope, const QPointF &originMm, qreal height,
               const Units &units)
{
    // The height from the layout matters for bands that fill the page, whose bottom-anchored
    // elements hang from it; other bands compute their own height again.
    const Geometry g = geometry(band, scope, *painter.device(), band.fillPage ? height : -1);
    // Elements are painted in list order, so a background box has to come before the texts that
    // stand on it.
    for (qsizetype i = 0; i < band.elements.size(); ++i) {
        if (!g.shown.at(i))
            continue;
        const Element &e = band.elements.at(i);
        const QRectF r = g.rects.at(i).translated(originMm);
        switch (e.kind) {
        case Element::Kind::Text:
            paintText(painter, e, g.texts.at(i), r, units);
            break;
        case Element::Kind::Line: {
            // Never thinner than one pixel: 0.2 mm is 9.4 pixels at 1200 dpi, but only 0.76 at 96
            // dpi.
            QPen pen(e.color, std::max(e.lineWidth * units.x, 1.0), e.lineStyle);
            // Flat caps end the line exactly at its two points instead of half a pen width beyond
            // them.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(units.toDevice(r.topLeft()), units.toDevice(r.bottomRight()));
            break;
        }
        case Element::Kind::Box: {
            const QRectF d = units.toDevice(r);
            // The fill goes first so that the border is drawn over it.
            if (e.fill.isValid())
                painter.fillRect(d, e.fill);
            if (e.lineWidth > 0) {
                QPen pen(e.color, std::max(e.lineWidth * units.x, 1.0), e.lineStyle);
                painter.setPen(pen);
                // Without this, drawRect could cover the fill with a brush left on the painter.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(d);
            }
            break;
        }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Layout

namespace {

// One band in the flow of a report.
struct Item
{
    enum Kind { Header, Detail, Footer, Summary };
    Kind kind = Detail;
    int level = -1;                    // the group of a header or footer
    // Points into the report's own bands, so those must not change or move while the layout is in
    // use.
    const Band *band = nullptr;
    const ds::Dataset *dataset = nullptr;
    int row = -1;
    int end = -1;                      // a header: the index after its group's footer
    qreal height = 0;
    bool shown = true;
};

} // namespace

// A band at its final place on a page. It holds pointers to the report's band and to the dataset,
// so both have to outlive the layout and stay unchanged until painting is done.
struct PlacedBand
{
    const Band *band = nullptr;
    const ds::Dataset *dataset = nullptr;
    int row = -1;
    qreal y = 0;        // mm from the paper's top
    qreal height = 0;
};

struct BandReport::Layout
{
    QList<QList<PlacedBand>> pages;
    qreal footerTop = 0;
};

BandReport::BandReport() = default;
BandReport::~BandReport() = default;

QSizeF BandReport::paperSize() const
{
    // A4 is 210 by 297 mm upright; landscape swaps the two.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

// Works in two steps: it first builds the whole flow as a list of measured items, then walks the
// list and deals the items out over pages. The list comes first because keepTogether needs the
// height of a group that has not been placed yet.
BandReport::Layout BandReport::layout(const QPagedPaintDevice &device) const
{
    Layout result;
    const QSizeF paper = paperSize();
    const qreal top = margins.top();
    // The footer's room is decided once, for page 1 of 1, and reserved on all pages, while paint()
    // asks for its visibility again on each page.
    const qreal footerHeight = bandShown(pageFooter, Scope(data, -1, 1, 1))
                                   ? geometry(pageFooter, Scope(data, -1, 1, 1), device).height : 0;
    // Upright, with margins of 15 mm and a footer of 10 mm, the bands may reach down to 297 - 15 -
    // 10 = 272 mm.
    const qreal bottom = paper.height() - margins.bottom() - footerHeight;
    result.footerTop = bottom;

    const int rowCount = data ? data->recordCount() : 0;
    if (data && rowCount == 0 && blankWhenEmpty) {
        // A page without bands is how paint() recognises the blank report, for which it leaves out
        // the footer too.
        result.pages.append(QList<PlacedBand>());
        return result;
    }

    // The flow: group headers, details and group footers, then the summary.
    QList<Item> items;
    // Hidden bands stay in the list with height 0, because group ends are kept as list indexes and
    // a hidden header or footer still opens or closes its group.
    const auto measure = [&](Item &item) {
        const Scope scope(item.dataset, item.row, 1, 1);
        item.shown = bandShown(*item.band, scope);
        item.height = item.shown ? geometry(*item.band, scope, device).height : 0;
        items.append(item);
    };
    const int levels = int(groups.size());
    QList<int> openHeader(levels, -1);
    QStringList previousKeys;
    for (int r = 0; r < rowCount; ++r) {
        const Scope scope(data, r, 1, 1);
        QStringList keys;
        for (const Group &g : groups)
            keys << (g.key ? g.key(scope) : QString());
        // The first row opens all groups; later rows open them from the outermost level whose key
        // changed.
        int first = 0;
        if (r > 0) {
            first = levels;
            // A change at an outer level also breaks the groups inside it, even when their own
            // keys are the same. From keys (A, 1) to (B, 1), first is 0: the footers of levels 1
            // and 0 are added, then the headers of levels 0 and 1.
            for (int l = 0; l < levels; ++l) {
                if (keys.at(l) != previousKeys.at(l)) {
                    first = l;
                    break;
                }
            }
            for (int l = levels - 1; l >= first; --l) {
                // The footer belongs to the group that just ended, so it sees that group's last
                // row, r - 1, and not the row that caused the break.
                Item f{Item::Footer, l, &groups.at(l).footer, data, r - 1};
                measure(f);
                // The footer is already in the list, so the size is the index just after it, as
                // Item::end requires.
                items[openHeader.at(l)].end = int(items.size());
            }
        }
        for (int l = first; l < levels; ++l) {
            openHeader[l] = int(items.size());
            Item h{Item::Header, l, &groups.at(l).header, data, r};
            measure(h);
        }
        Item d{Item::Detail, -1, &detail, data, r};
        measure(d);
        previousKeys = keys;
    }
    if (rowCount > 0) {
        // No later row is left to break the groups that are still open, so they are closed here,
        // innermost first.
        for (int l = levels - 1; l >= 0; --l) {
            Item f{Item::Footer, l, &groups.at(l).footer, data, rowCount - 1};
            measure(f);
            items[openHeader.at(l)].end = int(items.size());
        }
    }
    for (const Band &band : summary) {
        // Each row of the band's own dataset becomes an item of its own, so a long sub-report can
        // break between rows. A band without a dataset is measured once, with a scope that has no
        // row.
        if (band.rows) {
            for (int r = 0; r < band.rows->recordCount(); ++r) {
                Item s{Item::Summary, -1, &band, band.rows, r};
                measure(s);
            }
        } else {
            Item s{Item::Summary, -1, &band, nullptr, -1};
            measure(s);
        }
    }

    // The pages.
    const Scope pageScope(data, -1, 1, 1);
    const qreal headerHeight = bandShown(pageHeader, pageScope) ? geometry(pageHeader, pageScope, device).height : 0;
    // What a page that holds only the page header can take.
    const qreal pageRoom = bottom - top - headerHeight;
    qreal y = top;
    bool fresh = true;             // nothing but headers on the page yet
    QList<int> open(levels, -1);   // the header of each open group
    // Puts the band at the current position and moves down by its height; whether it fits is for
    // the caller to check beforehand.
    const auto place = [&](const Band *band, const ds::Dataset *dataset, int row, qreal height) {
        result.pages.last().append(PlacedBand{band, dataset, row, y, height});
        y += height;
    };
    // Opens a page and prints what stands at its top. repeatBelow is the number of outer group
    // levels whose open headers may be repeated.
    const auto startPage = [&](int repeatBelow) {
        result.pages.append(QList<PlacedBand>());
        y = top;
        const Scope scope(data, -1, int(result.pages.size()), 1);
        if (bandShown(pageHeader, scope))
            place(&pageHeader, data, -1, geometry(pageHeader, scope, device).height);
        if (result.pages.size() == 1 && bandShown(title, scope))
            place(&title, data, -1, geometry(title, scope, device).height);
        for (int l = 0; l < repeatBelow; ++l) {
            if (open.at(l) >= 0 && groups.at(l).repeatHeader && items.at(open.at(l)).shown) {
                const Item &h = items.at(open.at(l));
                place(h.band, h.dataset, h.row, h.height);
            }
        }
        // The page header, the title and repeated headers leave the page fresh, so a first band
        // with newPage stays on page 1, under the title.
        fresh = true;
    };
    startPage(0);

    for (int i = 0; i < int(items.size()); ++i) {
        const Item &item = items.at(i);
        // A group header repeats only the levels outside its own, since its own is about to be
        // printed anyway; other bands repeat all open groups that ask for it.
        const int repeatBelow = item.kind == Item::Header ? item.level : levels;
        if (item.kind == Item::Header) {
            open[item.level] = i;
            const Group &g = groups.at(item.level);
            // On a fresh page, moving the group would gain nothing.
            if (g.keepTogether && !fresh && item.end > i) {
                qreal block = 0;
                for (int k = i; k < item.end; ++k)
                    block += items.at(k).height;
                // With 30 mm left and 200 mm of page room, a group of 40 mm moves to the next
                // page, while one of 250 mm starts here because it would break anyway.
                if (block > bottom - y && block <= pageRoom)
                    startPage(repeatBelow);
            }
        }
        // A hidden footer still closes its group; otherwise the header would go on being repeated
        // on later pages.
        if (!item.shown) {
            if (item.kind == Item::Footer)
                open[item.level] = -1;
            continue;
        }
        qreal height = item.height;
        if (item.band->newPage && !fresh)
            startPage(repeatBelow);
        if (item.band->fillPage) {
            if (bottom - y < item.band->height && !fresh)
                startPage(repeatBelow);
            // The rest of the page replaces the measured height, and paintBand later receives it
            // as the fixed height.
            height = std::max(bottom - y, item.band->height);
        } else if (height > bottom - y + 1e-6 && !fresh) {
            // The tolerance absorbs rounding from adding up heights. A band taller than a whole
            // page is placed on a fresh page all the same; without the fresh test it would be
            // given yet another page with no more room.
            startPage(repeatBelow);
        }
        place(item.band, item.dataset, item.row, height);
        fresh = false;
        // Closed only after placing, so a footer that runs onto a new page still gets its group's
        // header above it.
        if (item.kind == Item::Footer)
            open[item.level] = -1;
    }
    return result;
}

int BandReport::pageCount(const QPagedPaintDevice &device) const
{
    // Runs the complete layout, measuring included, and keeps nothing; paint() computes its own
    // again.
    return int(layout(device).pages.size());
}

// ---------------------------------------------------------------------------
// Painting and output

void BandReport::configure(QPagedPaintDevice &device) const
{
    // The device gets no margins because paint() adds the report's own; with both, the bands would
    // be shifted twice.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
}

void BandReport::configure(QPrinter &printer) const
{
    // Full page puts the origin at the paper's corner instead of the corner of the printable area.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(name);
}

void BandReport::paint(QPagedPaintDevice &device) const
{
    // The layout is made on the very device that is painted, after its configuration, so measures
    // and page count fit its resolution.
    const Layout l = layout(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório %1.").arg(name));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Units units(device);
    const int count = int(l.pages.size());
    for (int p = 0; p < count; ++p) {
        // The painter starts on the first page, so a new one is asked for from the second on.
        if (p > 0)
            device.newPage();
        for (const PlacedBand &placed : l.pages.at(p)) {
            const Scope scope(placed.dataset, placed.row, p + 1, count);
            paintBand(painter, *placed.band, scope, QPointF(margins.left(), placed.y), placed.height, units);
        }
        const bool blank = l.pages.at(p).isEmpty() && data && data->recordCount() == 0;
        const Scope scope(data, -1, p + 1, count);
        // The footer is not among the placed bands; it is painted here with the page's real
        // numbers. The height of 0 passed on has no effect, as geometry() never goes below the
        // band's own.
        if (!blank && bandShown(pageFooter, scope))
            paintBand(painter, pageFooter, scope, QPointF(margins.left(), l.footerTop), 0, units);
    }
    painter.end();
}

void BandReport::print(QPrinter &printer) const
{
    configure(printer);
    paint(printer);
}

QByteArray BandReport::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has its own block, so it is gone before the bytes it fills through the buffer
        // are returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(name);
        writer.setCreator(QStringLiteral("VAR-UR"));
        // Set before painting, because the layout reads the resolution to turn millimetres into
        // pixels.
        writer.setResolution(1200);
        configure(writer);
        paint(writer);
    }
    return bytes;
}

void BandReport::writePdf(const QString &path) const
{
    // The PDF is complete in memory before the path is touched, so a report that cannot be painted
    // leaves an existing file alone. That error is already a ReportError and passes through as it
    // is.
    const QByteArray pdf = toPdf();
    try {
        files::writeWhole(path, pdf);
    } catch (const files::WriteError &e) {
        // Both texts go in with one arg() call, so a "%2" within the path is not taken for a
        // placeholder.
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.\n%2")
                              .arg(QDir::toNativeSeparators(path), e.reason()));
    }
}

} // namespace widgets::report
