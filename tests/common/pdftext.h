#pragma once

// What a PDF file says, read back with poppler's tools (poppler-utils): the
// text of each page as `pdftotext -layout` lays it out, the words with their
// boxes in millimetres (`pdftotext -bbox`), and the paper size (`pdfinfo`).
// A missing tool fails the test that calls it.

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace pdftext {

inline QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1 failed: %2 %3")
                                    .arg(program, p.errorString(), QString::fromUtf8(p.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    return p.readAllStandardOutput();
}

// The text of every page (pdftotext -layout), one string per page.
inline QStringList pages(const QString &pdf)
{
    QStringList list = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}))
                           .split(u'\f');
    if (!list.isEmpty() && list.last().trimmed().isEmpty())
        list.removeLast();
    return list;
}

// The lines of a page's text with runs of blanks made one blank.
inline QStringList lines(const QString &page)
{
    QStringList out;
    for (const QString &line : page.split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            out << simple;
    }
    return out;
}

struct Word
{
    int page = 0;      // from 1
    QRectF box;        // mm from the paper's top-left corner
    QString text;
};

// Every word with its box (pdftotext -bbox).
inline QList<Word> words(const QString &pdf)
{
    const QByteArray html = run(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                 QStringLiteral("-")});
    QList<Word> list;
    QXmlStreamReader xml(html);
    int page = 0;
    constexpr qreal mm = 25.4 / 72.0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            Word w;
            w.page = page;
            w.box = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble() * mm,
                                   a.value(QLatin1String("yMin")).toDouble() * mm),
                           QPointF(a.value(QLatin1String("xMax")).toDouble() * mm,
                                   a.value(QLatin1String("yMax")).toDouble() * mm));
            w.text = xml.readElementText();
            list << w;
        }
    }
    return list;
}

// The first word with this text (on a page, or any page when 0); an empty
// word when none.
inline Word find(const QList<Word> &list, const QString &text, int page = 0)
{
    for (const Word &w : list)
        if (w.text == text && (page == 0 || w.page == page))
            return w;
    return {};
}

// The paper size of the first page in mm (pdfinfo).
inline QSizeF paperSize(const QString &pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(info);
    if (!m.hasMatch())
        return {};
    constexpr qreal mm = 25.4 / 72.0;
    return {m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm};
}

} // namespace pdftext
