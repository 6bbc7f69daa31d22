#include "common/SharedLibrary.h"

#include "formats/Files.h"

#include <QFileInfo>

namespace dv {

SharedLibrary::SharedLibrary(const QString& path, FailureHandler onFailure)
    : library(QFileInfo(formats::ResolvePath(path.toStdString())).absoluteFilePath()), onFailure(std::move(onFailure))
{}

SharedLibrary::~SharedLibrary()
{
    if (library.isLoaded())
        library.unload();
}

QFunctionPointer SharedLibrary::Resolve(const char* name)
{
    if (const auto known = bound.find(std::string_view(name)); known != bound.end())
        return known->second;

    const bool loaded = library.load();
    const QFunctionPointer function = loaded ? library.resolve(name) : nullptr;
    bound.emplace(name, function);
    if (!function && onFailure) {
        const QFileInfo file(library.fileName());
        const QString description = loaded          ? QString("%1 has no function %2").arg(file.fileName(), name)
                                    : file.exists() ? library.errorString()
                                                    : "File not found: " + file.fileName();
        onFailure(Failure{description.toStdString()});
    }
    return function;
}

} // namespace dv
