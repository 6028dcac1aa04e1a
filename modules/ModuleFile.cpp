/*
 * Checks a module file before the dynamic loader opens it, keeping the checked descriptor open so
 * the loader reads that same file. openModuleFile looks at the name with stat, opens it without
 * blocking, and checks the opened object again with fstat. elfProblem then reads the ELF
 * identification, the header and each program header with pread, and tests them against this build
 * and against the file's size. On any problem the descriptor is closed and only `problem` is set;
 * on success the returned ModuleFile owns the descriptor, and loadableName names it through /proc.
 */
#include "ModuleFile.h"

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuneko::modules {

namespace {

// The machine this program was built for, as an ELF header names it; 0
// where it is not known here (then any machine is taken).
constexpr int kThisMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__i386__)
    EM_386;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__riscv)
    EM_RISCV;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__s390x__)
    EM_S390;
#else
    0;
#endif

// Class and byte order are compared against e_ident before the full header is read, because the
// layout of ElfW(Ehdr) depends on both.
constexpr unsigned char kThisClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kThisData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// pread may return fewer bytes than asked, so this loops; EINTR is retried, and end of file (0) or
// any other error gives false.
bool readAt(int fd, void* into, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Why the open plain file is no module of this machine, or "".
std::string elfProblem(int fd, std::uint64_t fileSize) {
    ElfW(Ehdr) header{};
    // Only the identification bytes are read first; the full header is read further down once its
    // class is known to match.
    if (fileSize < EI_NIDENT || !readAt(fd, header.e_ident, EI_NIDENT, 0)) return "cut short";
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "not a module (no ELF file)";
    if (header.e_ident[EI_CLASS] != kThisClass || header.e_ident[EI_DATA] != kThisData)
        return "not a module for this machine";
    if (fileSize < sizeof header || !readAt(fd, &header, sizeof header, 0)) return "cut short";
    if (kThisMachine != 0 && header.e_machine != kThisMachine) return "not a module for this machine";
    if (header.e_type != ET_DYN) return "not a module (no shared library)";
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) return "not a module (no program headers)";
    // Computed in 64 bits: e_phoff 64 with 11 headers of 56 bytes ends at 680, so a 600-byte file
    // is cut short.
    const std::uint64_t tableEnd = std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (tableEnd > fileSize) return "cut short";
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!readAt(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment)))
            return "cut short";
        if (segment.p_type != PT_LOAD) continue;
        const std::uint64_t end = std::uint64_t{segment.p_offset} + std::uint64_t{segment.p_filesz};
        // `end < p_offset` catches a sum that wrapped past 2^64; p_offset 0x1000 with p_filesz
        // 0x2000 ends at 0x3000, which a 0x2800-byte file fails.
        if (end < segment.p_offset || end > fileSize) return "cut short";
    }
    return {};
}

}  // namespace

// A moved-from ModuleFile has fd -1, so a descriptor is closed once.
ModuleFile::~ModuleFile() {
    if (fd >= 0) ::close(fd);
}

ModuleFile openModuleFile(const std::string& path) {
    ModuleFile file;
    // A look before the open: a device is not even opened.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        file.problem = errno == ENOENT ? "missing" : std::strerror(errno);
        return file;
    }
    if (!S_ISREG(named.st_mode)) {
        file.problem = S_ISDIR(named.st_mode) ? "a folder, not a module" : "not a plain file";
        return file;
    }
    // O_NONBLOCK keeps open from waiting if a FIFO has replaced the name since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.problem = errno == ENOENT ? "missing" : std::strerror(errno);
        return file;
    }
    struct stat opened {};
    // The name may now point elsewhere than the stat saw, so the opened object itself is checked.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        file.problem = "not a plain file";
        return file;
    }
    file.problem = elfProblem(fd, static_cast<std::uint64_t>(opened.st_size));
    if (!file.problem.empty()) {
        ::close(fd);
        return file;
    }
    file.fd = fd;
    return file;
}

// The name is valid only while `file` keeps its descriptor open.
std::string loadableName(const ModuleFile& file) { return "/proc/self/fd/" + std::to_string(file.fd); }

}  // namespace zuneko::modules
