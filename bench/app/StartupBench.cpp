// bench_startup: how soon the title window is on screen after the process
// starts, and how much memory the program holds once it idles with its game
// window shown. Runs the real program under an Xvfb of its own, each run in a
// fresh scratch folder with the game's files.
//
// usage: bench_startup [RUNS]   (default 10; three runs measure memory)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's standard error
};

Child spawn(const std::vector<std::string>& args, const fs::path& dir, int extraFd = -1) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) die("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 9);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) die("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Reads the child's standard error until a line starting with `prefix`;
// returns the rest of that line.
std::optional<std::string> waitForLine(int fd, const std::string& prefix, int timeoutMs, std::string& pending) {
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    for (;;) {
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        const long long left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        pending.append(chunk, static_cast<std::size_t>(n));
    }
}

long residentKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

void stop(Child& child) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    close(child.out);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const fs::path program = ZUNEKO_PROGRAM;
    const fs::path assets = ZUNEKO_ASSETS;
    const fs::path work = fs::temp_directory_path() / ("zuneko-bench-" + std::to_string(getpid()));

    // An X server of our own; it writes the number of the display it chose.
    // -noreset keeps it as a desktop's server is: without it, the server
    // resets whenever its last client leaves and compiles its keymap anew
    // for the next, which would be counted against each start.
    int displayPipe[2];
    if (pipe2(displayPipe, O_CLOEXEC) != 0) die("pipe");
    Child xvfb = spawn({"/usr/bin/Xvfb", "-displayfd", "9", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, {},
                       displayPipe[1]);
    close(displayPipe[1]);
    std::string display;
    {
        pollfd p{displayPipe[0], POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) die("Xvfb did not start");
        char buf[32] = {};
        if (read(displayPipe[0], buf, sizeof buf - 1) <= 0) die("Xvfb gave no display");
        display = ":" + std::to_string(std::atoi(buf));
        close(displayPipe[0]);
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("ZUNEKO_TRACE_STARTUP", "1", 1);

    auto freshFolder = [&](int run) {
        const fs::path dir = work / std::to_string(run);
        fs::create_directories(dir);
        fs::copy(assets, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return dir;
    };

    std::vector<double> splashMs;
    for (int run = 0; run < runs; ++run) {
        const fs::path dir = freshFolder(run);
        std::string pending;
        const long long start = monotonicNs();
        Child game = spawn({program.string()}, dir);
        const auto shown = waitForLine(game.out, "zuneko-trace splash-shown ", 10000, pending);
        if (!shown) {
            const bool serverGone = waitpid(xvfb.pid, nullptr, WNOHANG) != 0;
            die("no title window in run " + std::to_string(run) + (serverGone ? " (Xvfb has ended)" : "") + ": " +
                pending);
        }
        splashMs.push_back((std::stoll(*shown) - start) / 1e6);
        stop(game);
    }

    std::vector<double> rssMb;
    for (int run = 0; run < 3; ++run) {
        const fs::path dir = freshFolder(runs + run);
        std::string pending;
        Child game = spawn({program.string()}, dir);
        if (!waitForLine(game.out, "zuneko-trace main-shown ", 15000, pending)) die("no game window: " + pending);
        std::this_thread::sleep_for(std::chrono::seconds(2));  // idle, the window drawn
        rssMb.push_back(residentKb(game.pid, "VmRSS:") / 1024.0);
        stop(game);
    }

    stop(xvfb);
    fs::remove_all(work);

    // Start-up time follows the machine's load closely: say what it was.
    std::string load;
    std::getline(std::ifstream("/proc/loadavg"), load);
    std::printf("load average while measuring: %s\n", load.substr(0, load.find(' ')).c_str());
    std::sort(splashMs.begin(), splashMs.end());
    std::printf("start to title window on screen: median %.1f ms, min %.1f, max %.1f over %d runs (target <= 150 ms)\n",
                median(splashMs), splashMs.front(), splashMs.back(), runs);
    std::printf("idle resident memory with the game window shown: median %.1f MB over 3 runs (target <= 40 MB)\n",
                median(rssMb));
    return 0;
}
