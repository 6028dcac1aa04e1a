#pragma once
#include <QString>
#include <QtGlobal>

namespace zuneko::modules {

// The full name of the module `fileName` in the program's own folder.
QString moduleBesideProgram(const char* fileName);

// Why a module gave no table.
enum class ModuleFailure {
    none,
    notLoaded,   // the library or its entry function cannot be found
    noTable,     // the entry function handed back nothing
    otherBuild,  // the table is of another version
};

// The module library's entry function, or the loader's reason for none.
struct ModuleEntry {
    QFunctionPointer function = nullptr;
    QString error;  // the loader's own words, as the library left them
};

// Loads the library at `path` and finds its function `entryName`. The library
// stays loaded until the process ends: the modules keep threads of their own.
ModuleEntry findModuleEntry(const QString& path, const char* entryName);

// A module's table of functions, or why there is none.
template <class Table>
struct ModuleTable {
    const Table* table = nullptr;
    ModuleFailure failure = ModuleFailure::none;
    QString error;  // the loader's words
};

// The table the entry function `entryName` of the module at `path` hands
// back, when the module was built with table version `version`. `Table`
// starts with its `int version`.
template <class Table>
ModuleTable<Table> loadModuleTable(const QString& path, const char* entryName, int version) {
    const ModuleEntry entry = findModuleEntry(path, entryName);
    if (!entry.function) return {nullptr, ModuleFailure::notLoaded, entry.error};
    const Table* table = reinterpret_cast<const Table* (*)()>(entry.function)();
    if (!table) return {nullptr, ModuleFailure::noTable, entry.error};
    if (table->version != version) return {nullptr, ModuleFailure::otherBuild, entry.error};
    return {table, ModuleFailure::none, {}};
}

}  // namespace zuneko::modules
