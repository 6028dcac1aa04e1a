// bench_startup: zuneko against a bare Qt Widgets program (a main window with
// a menu bar and a label, bench_reference_window), launched in turn under an
// Xvfb of the bench's own, each zuneko launch in a fresh scratch folder with
// the game's files. For every launch:
//   (a) the time from the process's start until its first window is drawn
//       (zuneko: the title window; the reference: its only window);
//   (b) the resident memory and the anonymous proportional set size 2 s after
//       its main window was shown, idle;
// and the shared objects it maps then. Then one launch of each is played for
// a while, a key every 150 ms (F2 first, then the keys that move the pair),
// with its threads sampled every 50 ms: the threads it has idle, the most at
// once while played, and how many threads it made that the idle program did
// not have. No sound server is reachable. Prints the medians of both programs
// and their ratios, with the machine's load.
//
// usage: bench_startup [LAUNCHES [PROGRAM [PLAY_SECONDS]]]
//   LAUNCHES of each program (default 20); PROGRAM in place of this build's
//   zuneko ("" for this build's), to measure another build against the same
//   reference; PLAY_SECONDS of scripted play (default 60, 0 for none).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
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

// Reads the child's "zuneko-trace EVENT NS" lines until every one of `events`
// has come; gives the time of each, or nothing after `timeoutMs`.
std::optional<std::map<std::string, long long>> waitForEvents(int fd, const std::vector<std::string>& events,
                                                              int timeoutMs, std::string& pending) {
    const std::string prefix = "zuneko-trace ";
    std::map<std::string, long long> seen;
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    for (;;) {
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind(prefix, 0) != 0) continue;
            const std::size_t space = line.find(' ', prefix.size());
            if (space == std::string::npos) continue;
            seen[line.substr(prefix.size(), space - prefix.size())] = std::atoll(line.c_str() + space + 1);
        }
        if (std::all_of(events.begin(), events.end(), [&](const std::string& e) { return seen.count(e) != 0; }))
            return seen;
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

std::string readAll(const fs::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

// A "Name:   N kB" field of a /proc file.
long fieldKb(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + ":");
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + name.size() + 1, nullptr, 10);
}

long residentKb(pid_t pid) { return fieldKb(readAll("/proc/" + std::to_string(pid) + "/status"), "VmRSS"); }

long anonymousPssKb(pid_t pid) {
    return fieldKb(readAll("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Pss_Anon");
}

// The ids of the process's threads now.
std::set<long> threadIds(pid_t pid) {
    std::set<long> ids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        ids.insert(std::atol(entry.path().filename().c_str()));
    return ids;
}

// The shared objects (".so" files) that the process maps.
std::size_t sharedObjects(pid_t pid) {
    const std::string maps = readAll("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    std::size_t start = 0;
    for (std::size_t nl; (nl = maps.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string line = maps.substr(start, nl - start);
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            names.insert(line.substr(slash));
    }
    return names.size();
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

std::string loadAverage() {
    const std::string load = readAll("/proc/loadavg");
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

// " (name, name)" of the threads made, "" for none.
std::string threadNames(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? " (" : ", ") + name;
    return text.empty() ? text : text + ")";
}

struct Program {
    const char* name;
    fs::path path;
    const char* firstDrawn;  // the trace event of its first window drawn
    bool needsGameFiles;
    std::vector<double> firstMs{};
    std::vector<double> rssMb{};
    std::vector<double> anonPssMb{};
    std::vector<double> objects{};
    // The scripted play.
    std::size_t idleThreads = 0;
    std::size_t mostThreads = 0;
    std::size_t newThreads = 0;
    std::set<std::string> newThreadNames{};
    double playedRssMb = 0;
};

// Runs a tool (args[0], a full path) with its arguments and waits for it.
void runTool(const std::vector<std::string>& args) {
    Child tool = spawn(args, {});
    waitpid(tool.pid, nullptr, 0);
    close(tool.out);
}

}  // namespace

int main(int argc, char** argv) {
    const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::error_code failed;  // a folder that cannot be made shows as a program that does not start
    const fs::path assets = ZUNEKO_ASSETS;
    const fs::path work = fs::temp_directory_path(failed) / ("zuneko-bench-" + std::to_string(getpid()));

    // An X server of our own; it writes the number of the display it chose.
    // -noreset keeps it as a desktop's server is: without it, the server
    // resets whenever its last client leaves and compiles its keymap anew
    // for the next, which would be counted against each start.
    int displayPipe[2];
    if (pipe2(displayPipe, O_CLOEXEC) != 0) die("pipe");
    Child xvfb =
        spawn({"/usr/bin/Xvfb", "-displayfd", "9", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, {},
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

    // No sound server: a runtime folder of our own with none in it, and no
    // server started on demand.
    const fs::path runtime = work / "runtime";
    fs::create_directories(runtime, failed);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace, failed);
    {
        FILE* conf = std::fopen((work / "client.conf").c_str(), "w");
        if (!conf) die("cannot write " + (work / "client.conf").string());
        std::fputs("autospawn = no\n", conf);
        std::fclose(conf);
    }
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", (work / "client.conf").c_str(), 1);

    const int playSeconds = argc > 3 ? std::max(0, std::atoi(argv[3])) : 60;
    Program zuneko{.name = "zuneko",
                   .path = argc > 2 && argv[2][0] ? fs::path(argv[2]) : fs::path(ZUNEKO_PROGRAM),
                   .firstDrawn = "splash-shown",
                   .needsGameFiles = true};
    Program reference{
        .name = "reference", .path = ZUNEKO_REFERENCE, .firstDrawn = "first-drawn", .needsGameFiles = false};

    // Starts `program` in a folder of its own and waits until its main window
    // has been shown; the times of its trace events.
    auto start = [&](Program& program, const std::string& folder, Child& child) {
        const fs::path dir = work / folder;
        fs::create_directories(dir, failed);
        if (program.needsGameFiles)
            fs::copy(assets, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
        std::string pending;
        child = spawn({program.path.string()}, dir);
        const auto events = waitForEvents(child.out, {program.firstDrawn, "main-shown"}, 20000, pending);
        if (!events) {
            const bool serverGone = waitpid(xvfb.pid, nullptr, WNOHANG) != 0;
            die(std::string("no window of ") + program.name + " in " + folder +
                (serverGone ? " (Xvfb has ended)" : "") + ": " + pending);
        }
        return *events;
    };

    // One launch played for `playSeconds`: a key every 150 ms, the threads
    // looked at every 50 ms.
    auto play = [&](Program& program) {
        Child child;
        const auto events = start(program, std::string(program.name) + "-play", child);
        const long long idleAt = events.at("main-shown") + 2000000000LL;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::max(0LL, idleAt - monotonicNs())));
        const std::set<long> idle = threadIds(child.pid);
        std::set<long> seen = idle;
        program.idleThreads = idle.size();
        program.mostThreads = idle.size();
        const std::vector<std::string> keys{"Left", "Right", "Up",    "space", "Down", "Left",
                                            "Left", "Up",    "Right", "Right", "Down"};
        const long long end = monotonicNs() + playSeconds * 1000000000LL;
        for (int step = 0; monotonicNs() < end; ++step) {
            if (step % 3 == 0) {
                const int key = step / 3;
                // F2 starts a game, and after a game over clears the board for the next.
                runTool({"/usr/bin/xdotool", "key", key % 40 == 0 ? "F2" : keys[key % keys.size()]});
            }
            const std::set<long> now = threadIds(child.pid);
            program.mostThreads = std::max(program.mostThreads, now.size());
            for (const long id : now) {
                if (!seen.insert(id).second) continue;
                std::string name =
                    readAll("/proc/" + std::to_string(child.pid) + "/task/" + std::to_string(id) + "/comm");
                program.newThreadNames.insert(name.substr(0, name.find('\n')));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        program.newThreads = seen.size() - idle.size();
        program.playedRssMb = residentKb(child.pid) / 1024.0;
        stop(child);
    };

    auto launch = [&](Program& program, int run) {
        Child child;
        const long long started = monotonicNs();
        const auto events = start(program, std::string(program.name) + std::to_string(run), child);
        program.firstMs.push_back((events.at(program.firstDrawn) - started) / 1e6);
        // Idle, its window drawn, 2 s after it was shown.
        const long long sample = events.at("main-shown") + 2000000000LL;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::max(0LL, sample - monotonicNs())));
        program.rssMb.push_back(residentKb(child.pid) / 1024.0);
        program.anonPssMb.push_back(anonymousPssKb(child.pid) / 1024.0);
        program.objects.push_back(static_cast<double>(sharedObjects(child.pid)));
        stop(child);
    };

    const std::string loadBefore = loadAverage();
    // In turn, each program first in every other round, so that neither
    // always meets the page cache or the machine as the other left it.
    for (int run = 0; run < launches; ++run) {
        if (run % 2 == 0) {
            launch(zuneko, run);
            launch(reference, run);
        } else {
            launch(reference, run);
            launch(zuneko, run);
        }
    }
    if (playSeconds > 0) {
        play(zuneko);
        play(reference);
    }
    const std::string loadAfter = loadAverage();

    stop(xvfb);
    fs::remove_all(work, failed);

    // Start-up time follows the machine's load closely: say what it was.
    std::printf("load average (1, 5, 15 min): %s before, %s after; %d launches of each program, in turn\n",
                loadBefore.c_str(), loadAfter.c_str(), launches);
    std::printf("%-10s %22s %20s %20s %16s\n", "", "first window drawn", "idle resident", "idle anonymous PSS",
                "shared objects");
    for (const Program* p : {&zuneko, &reference}) {
        std::printf("%-10s %13.1f ms median %12.1f MB median %12.2f MB median %9.0f median\n", p->name,
                    median(p->firstMs), median(p->rssMb), median(p->anonPssMb), median(p->objects));
    }
    const double timeRatio = median(zuneko.firstMs) / median(reference.firstMs);
    const double memoryRatio = median(zuneko.rssMb) / median(reference.rssMb);
    const double anonRatio = median(zuneko.anonPssMb) / median(reference.anonPssMb);
    std::printf(
        "ratio zuneko / reference: first window drawn %.3fx (target <= 1.00x), idle resident memory %.3fx "
        "(target <= 1.08x), idle anonymous PSS %.3fx\n",
        timeRatio, memoryRatio, anonRatio);
    if (playSeconds > 0) {
        std::printf("%d s of play, a key every 150 ms, threads sampled every 50 ms (no sound server):\n", playSeconds);
        for (const Program* p : {&zuneko, &reference})
            std::printf(
                "%-10s threads idle %zu, at most %zu while played (%zu beyond idle, target <= 2); "
                "%zu threads made in all%s; resident after play %.1f MB\n",
                p->name, p->idleThreads, p->mostThreads, p->mostThreads - p->idleThreads, p->newThreads,
                threadNames(p->newThreadNames).c_str(), p->playedRssMb);
    }
    return 0;
}
