#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ModuleFile.h"
#include "ModuleLoader.h"

using namespace zuneko::modules;

namespace {

// File calls take this rather than throw: a failure shows in the checks that
// follow them.
std::error_code fileError;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ModuleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zuneko-modules-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, fileError);
        module = readAll(ZUNEKO_GAMEPAD_MODULE);
        ASSERT_GT(module.size(), sizeof(ElfW(Ehdr)));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path put(const char* name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    // The real module with its header changed by `change`.
    std::string patched(const std::function<void(ElfW(Ehdr) &)>& change) const {
        std::string bytes = module;
        auto* header = reinterpret_cast<ElfW(Ehdr)*>(bytes.data());
        change(*header);
        return bytes;
    }
    std::filesystem::path dir;
    std::string module;
};

// Each file that is no module of this machine gives one accurate reason, at
// once (a pipe is not waited on), and never reaches the dynamic loader.
TEST_F(ModuleFiles, WhatIsNoModuleOfThisMachineIsRefusedWithItsReason) {
    // The end of the last loadable segment: a copy cut before it would be
    // mapped past its end.
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(module.data());
    std::size_t loadEnd = 0;
    for (int i = 0; i < header->e_phnum; ++i) {
        const auto* segment =
            reinterpret_cast<const ElfW(Phdr)*>(module.data() + header->e_phoff + i * sizeof(ElfW(Phdr)));
        if (segment->p_type == PT_LOAD) loadEnd = std::max<std::size_t>(loadEnd, segment->p_offset + segment->p_filesz);
    }
    ASSERT_GT(loadEnd, 0u);
    ASSERT_EQ(::mkfifo((dir / "fifo.so").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.so", fileError);
    const struct {
        std::filesystem::path file;
        const char* problem;
    } cases[] = {
        {dir / "none.so", "missing"},
        {dir / "fifo.so", "not a plain file"},
        {"/dev/null", "not a plain file"},
        {dir / "folder.so", "a folder, not a module"},
        {put("empty.so", ""), "cut short"},
        {put("text.so", "#!/bin/sh\nexit 0\n"), "not a module (no ELF file)"},
        {put("header.so", module.substr(0, 40)), "cut short"},
        {put("cut.so", module.substr(0, loadEnd - 1)), "cut short"},
        {put("machine.so", patched([](auto& h) { h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; })),
         "not a module for this machine"},
        {put("class.so", patched([](auto& h) {
                 h.e_ident[EI_CLASS] = h.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
             })),
         "not a module for this machine"},
        {put("program.so", patched([](auto& h) { h.e_type = ET_EXEC; })), "not a module (no shared library)"},
    };
    for (const auto& c : cases) {
        const ModuleFile file = openModuleFile(c.file.string());
        EXPECT_EQ(file.problem, c.problem) << c.file;
        EXPECT_EQ(file.fd, -1) << c.file;
        const ModuleEntry entry = findModuleEntry(QString::fromStdString(c.file.string()), "zuneko_pad_module");
        EXPECT_EQ(entry.function, nullptr) << c.file;
        EXPECT_EQ(entry.error.toStdString(), c.problem) << c.file;
    }
}

// The real module loads through the descriptor of the file checked; a plain
// library of another program is told apart by its missing entry.
TEST_F(ModuleFiles, TheRealModuleLoads) {
    const std::filesystem::path copy = put("zuneko-gamepad.so", module);
    const ModuleEntry entry = findModuleEntry(QString::fromStdString(copy.string()), "zuneko_pad_module");
    EXPECT_NE(entry.function, nullptr) << entry.error.toStdString();
    const ModuleEntry other = findModuleEntry(QString::fromStdString(copy.string()), "no_such_entry");
    EXPECT_EQ(other.function, nullptr);
    EXPECT_NE(other.error.indexOf(QStringLiteral("no_such_entry")), -1) << other.error.toStdString();
}

}  // namespace
