#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace klunk {

QString ProgramModuleFolder()
{
    return QCoreApplication::applicationDirPath();
}

void* ModuleFunction(const QString& folder, const QString& file, const char* symbol, QString* error)
{
    // A module lacking one of the program's functions fails here, not at its first call.
    QLibrary module(QDir(folder).filePath(file));
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    void* function = module.load() ? reinterpret_cast<void*>(module.resolve(symbol)) : nullptr;
    if (!function && error)
        *error = module.errorString();
    return function;
}

}  // namespace klunk
