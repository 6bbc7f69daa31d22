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
    const std::string bytes = pdf.data().toStdString();
    const std::string_view whole = bytes;
    // Another program may print under the same name at the same moment: the name is taken only as the file is written.
    const QString stem = FileStem(job.Name);
    for (int copy = 1;; ++copy) {
        const QString name = copy == 1 ? stem + ".pdf" : stem + " (" + QString::number(copy) + ").pdf";
        const Status written =
            formats::WriteFile(ToPath(QDir(folder).filePath(name)), {&whole, 1}, {}, formats::WhereTaken::Refuse);
        if (written || !formats::IsNameTaken(written.Error()))
            return written;
    }
}

QString PdfPrinter::FileStem(const QString& jobName)
{
    constexpr int LongestName = 120;
    QString name = jobName.trimmed().left(LongestName).replace(QRegularExpression(R"([/\\:*?"<>|[:cntrl:]]|^\.)"), "_");
    return name.isEmpty() ? ExeName() : name;
}

} // namespace dv
