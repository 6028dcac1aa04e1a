#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A fresh, empty folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("zuneko-storage-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::error_code ignored;
        std::filesystem::remove(dir.parent_path(), ignored);  // only when no other test is using it
    }

    void put(const std::string& file, const std::string& bytes) const {
        std::ofstream(dir / file, std::ios::binary) << bytes;
    }
    std::string get(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs `check` in a child process as an ordinary user (the tests may run
    // as root, whom no permission stops), with the scratch folder open to it.
    // True when the check returned true.
    bool asOrdinaryUser(const std::function<bool()>& check, mode_t folderMode = 0777) const {
        ::chmod(dir.parent_path().c_str(), 0755);
        ::chmod(dir.c_str(), folderMode);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            const bool ok = check();
            std::fflush(stdout);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::chmod(dir.c_str(), 0755);
        return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The process number of a process that has ended, as a killed writer's.
    static pid_t goneProcess() {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }

    std::filesystem::path dir;
};
