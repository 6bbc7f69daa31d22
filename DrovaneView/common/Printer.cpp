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
    const std::string stem = ToPath(QDir(folder).filePath(FileStem(job.Name))).native();
    const formats::NamePattern names{[&](int copy) {
        return formats::Path(copy == 1 ? stem + ".pdf" : stem + " (" + std::to_string(copy) + ").pdf");
    }};
    const Result<formats::Published> written = formats::WriteFile(formats::Destination::NextFree(names), {&whole, 1});
    return written ? Status() : Status(written.Error());
}

QString PdfPrinter::FileStem(const QString& jobName)
{
    constexpr int LongestName = 120;
    QString name = jobName.trimmed().left(LongestName).replace(QRegularExpression(R"([/\\:*?"<>|[:cntrl:]]|^\.)"), "_");
    return name.isEmpty() ? ExeName() : name;
}

} // namespace dv
