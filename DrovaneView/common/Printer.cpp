#include "common/Printer.h"

#include "common/Paths.h"
#include "common/Text.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>

namespace dv {

Status PdfPrinter::Print(const PrintJob& job)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(job.Name);
        writer.setCreator(ExeName());
        Page page(writer, job.Orientation);
        if (Status painted = job.Paint(page); !painted)
            return painted;
    }
    QDir().mkpath(folder);
    return formats::ReplaceFile(ToPath(UnusedPath(job.Name)), pdf.data().toStdString());
}

QString PdfPrinter::UnusedPath(const QString& jobName) const
{
    constexpr int LongestName = 120;
    QString name = jobName.trimmed().left(LongestName).replace(QRegularExpression(R"([/\\:*?"<>|[:cntrl:]]|^\.)"), "_");
    if (name.isEmpty())
        name = ExeName();
    QString path = QDir(folder).filePath(name + ".pdf");
    for (int copy = 2; QFileInfo::exists(ResolvePath(path)); ++copy)
        path = QDir(folder).filePath(name + " (" + QString::number(copy) + ").pdf");
    return path;
}

} // namespace dv
