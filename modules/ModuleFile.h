#pragma once
#include <string>

namespace zuneko::modules {

// A module file checked before the dynamic loader is let near it: a plain
// file (not a pipe, a device or a folder, opened without waiting), an ELF
// shared library of this machine's kind and class, whose loadable segments
// all lie within the file. A file cut short would otherwise be mapped past
// its end and kill the game with SIGBUS at the first touch of the missing
// pages; a pipe would hold the window for good.
struct ModuleFile {
    int fd = -1;          // open on the checked file when `problem` is empty
    std::string problem;  // why it is no module to load, in a few words

    ModuleFile() = default;
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    ModuleFile(ModuleFile&& other) noexcept : fd(other.fd), problem(std::move(other.problem)) { other.fd = -1; }
    ~ModuleFile();
};

ModuleFile openModuleFile(const std::string& path);

// The name under which the dynamic loader opens the very file checked.
std::string loadableName(const ModuleFile& file);

}  // namespace zuneko::modules
