#include "support/Rig.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace dv::test {

Rig::Rig() = default;

Rig::~Rig() = default;

QByteArray Rig::ReadBytes(const QString& path) const
{
    const auto bytes = formats::ReadFile(ToPath(folder.File(path)), std::numeric_limits<std::uintmax_t>::max());
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

QString Rig::Write(const QString& path, const QByteArray& bytes) const
{
    const QString fullPath = folder.File(path);
    QDir().mkpath(ExtractPath(fullPath));
    EXPECT_TRUE(formats::ReplaceFile(ToPath(fullPath), bytes.toStdString())) << fullPath.toStdString();
    return fullPath;
}

QStringList Rig::Printouts() const
{
    QStringList paths;
    for (const QFileInfo& file :
         QDir(folder.File("Reports")).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
        paths += file.filePath();
    return paths;
}

QStringList PdfPages(const QString& path)
{
    if (const QString pictures = qEnvironmentVariable("DV_PICTURES"); !pictures.isEmpty()) {
        const QString copy = pictures + '/' + testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        QDir().mkpath(pictures);
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    QProcess converter;
    converter.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    EXPECT_TRUE(converter.waitForFinished() && converter.exitCode() == 0) << path.toStdString();
    return QString::fromUtf8(converter.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
}

} // namespace dv::test
