#pragma once
// Reads printed PDF files back with poppler's tools, for the printing tests.

#include <QProcess>
#include <QString>
#include <QStringList>

// The standard output of a tool, or empty when it did not finish in time.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

enum class PdfText { Plain, Layout };

// The text of one page (1-based); Layout keeps the page's columns.
inline QString pageText(const QString& pdf, int page, PdfText mode = PdfText::Plain)
{
    const QString number = QString::number(page);
    QStringList arguments{QStringLiteral("-f"), number, QStringLiteral("-l"), number};
    if (mode == PdfText::Layout) arguments << QStringLiteral("-layout");
    arguments << pdf << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), arguments);
}

// The number of pages, or -1 when it cannot be read.
inline int pageCount(const QString& pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}
