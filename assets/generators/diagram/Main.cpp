// Draws the symbols of the flow diagram, and writes their catalogue and the sample diagram.

#include "SampleDiagram.h"
#include "Symbols.h"
#include "common/Text.h"
#include "visualisation/LayoutFile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include <iostream>

namespace {

using namespace dv;
using namespace dv::visualisation;
using Files = std::map<QString, QByteArray>;

QByteArray Encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

Catalogue AddCatalogue(Files& files)
{
    const std::vector<drawing::Symbol> symbols = drawing::Symbols();
    Catalogue catalogue;
    for (const drawing::Symbol& symbol : symbols) {
        // PNG, because a symbol must be transparent on any background.
        const QString file = QString(symbol.Name).remove(QRegularExpression("[^A-Za-z0-9]")) + ".png";
        files[ObjectFolder + file] = Encoded(symbol.Bitmap(), "PNG");
        catalogue.Objects.push_back({symbol.Name, symbol.Rows, symbol.States, file});
    }
    int row = 0;
    for (const ObjectClass listed : {ObjectClass::Picture, ObjectClass::ValueLabel, ObjectClass::NotificationLabel,
                                     ObjectClass::InformationDisplay}) {
        for (CatalogueObject& object : catalogue.Objects) {
            if (object.Class() == listed)
                object.DisplayOrder = ++row;
        }
    }

    QString text = QString::number(symbols.size()) + "\r\n";
    int number = 0;
    for (const auto& [name, rows, columns, file, order] : catalogue.Objects)
        text +=
            QString("%1,\"%2\",%3,%4,%5,%6\r\n").arg(++number).arg(name).arg(rows).arg(columns).arg(file).arg(order);
    files[CatalogueFile] = ToBytes(text);
    return catalogue;
}

} // namespace

int main(int argc, char** argv)
{
    const QGuiApplication fonts(argc, argv);
    if (argc != 2)
        return 2;
    Files files;
    Diagram sample = drawing::SampleDiagram(AddCatalogue(files));
    sample.BackgroundFile = "Preparative HPLC.bmp";
    files[BackgroundFolder + sample.BackgroundFile] = Encoded(drawing::SampleBackground(), "BMP");
    files[LayoutFolder + FactoryConfiguration().VisualisationFile] = EncodeLayout(sample);

    const QDir program(argv[1]);
    for (const auto& [path, bytes] : files) {
        program.mkpath(QFileInfo(path).path());
        if (const Status status = formats::ReplaceFile(ToPath(program.filePath(path)), bytes.toStdString()); !status) {
            std::cerr << path.toStdString() << ": " << status.Error().Description << '\n';
            return 1;
        }
    }
    return 0;
}
