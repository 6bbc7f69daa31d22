#include "support/Rig.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTransform>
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

std::vector<PdfWord> PdfWords(const QString& path)
{
    QProcess converter;
    converter.start("pdftotext", {"-bbox", path, "-"});
    EXPECT_TRUE(converter.waitForFinished() && converter.exitCode() == 0) << path.toStdString();
    const QRegularExpression sheet(R"re(width="(.+?)" height="(.+?)")re"),
        word(R"re(xMin="(.+?)" yMin="(.+?)" xMax="(.+?)" yMax="(.+?)">(.*?)<)re");
    std::vector<PdfWord> words;
    const QStringList pages = QString::fromUtf8(converter.readAllStandardOutput()).split("<page ").mid(1);
    for (int number = 0; number < pages.size(); ++number) {
        const QRegularExpressionMatch size = sheet.match(pages[number]);
        const QTransform toSheet =
            QTransform::fromScale(1 / size.captured(1).toDouble(), 1 / size.captured(2).toDouble());
        for (const QRegularExpressionMatch& found : word.globalMatch(pages[number])) {
            const auto at = [&found](int index) { return found.captured(index).toDouble(); };
            words.push_back(
                {number, toSheet.mapRect(QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))), found.captured(5)});
        }
    }
    return words;
}

std::optional<QRectF> FindWords(const std::vector<PdfWord>& words, const QString& text)
{
    const QStringList wanted = text.split(' ');
    for (std::size_t first = 0; first + wanted.size() <= words.size(); ++first) {
        QRectF box;
        bool same = true;
        for (qsizetype index = 0; same && index < wanted.size(); ++index) {
            const PdfWord& word = words[first + index];
            same = word.Text == wanted[index] && word.Page == words[first].Page;
            box |= word.Box;
        }
        if (same)
            return box;
    }
    return std::nullopt;
}

} // namespace dv::test
