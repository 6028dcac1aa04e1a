/*
 * Lists the Unix sockets where a PulseAudio server could listen and checks whether any of them
 * takes a connection, so the caller can skip loading the sound library when nothing listens.
 * serverPlaces reads PULSE_SERVER first. When that variable is set, its entries alone decide, and
 * any entry that is not a socket path marks the places unknown. Otherwise it looks for a
 * default-server line in client.conf files and adds the per-user and system-wide socket paths.
 * aServerMayAnswer takes unknown as a yes and otherwise tries each socket in turn.
 */
#include "ServerSockets.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zuneko::sound {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether the library's own settings name a server (default-server).
bool clientConfNamesAServer() {
    std::vector<std::filesystem::path> files;
    if (const std::string conf = environment("PULSE_CLIENTCONFIG"); !conf.empty())
        files.emplace_back(conf);  // in place of the others
    const std::string configHome = environment("XDG_CONFIG_HOME");
    const std::string home = environment("HOME");
    // The empty branch keeps the file PULSE_CLIENTCONFIG names on its own; otherwise the user's
    // file comes from XDG_CONFIG_HOME, or failing that from HOME.
    if (!files.empty()) {
    } else if (!configHome.empty()) {
        files.push_back(std::filesystem::path(configHome) / "pulse/client.conf");
    } else if (!home.empty()) {
        files.push_back(std::filesystem::path(home) / ".config/pulse/client.conf");
    }
    if (environment("PULSE_CLIENTCONFIG").empty()) files.emplace_back("/etc/pulse/client.conf");
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            const auto start = line.find_first_not_of(" \t");
            // Only the key's start is matched after leading blanks and tabs, so "default-server =
            // x" counts, while a line starting with a comment sign does not.
            if (start != std::string::npos && line.compare(start, 14, "default-server") == 0) return true;
        }
    }
    return false;
}

bool accepts(const std::string& path) {
    sockaddr_un address{};
    // A path that would not fit in sun_path with a terminating zero is refused rather than cut;
    // the zeroed address supplies that terminator.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Connecting and closing at once is enough: a listening server accepts, while a missing path
    // or a socket file with no listener makes connect fail.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

ServerPlaces serverPlaces() {
    ServerPlaces places;
    if (const std::string named = environment("PULSE_SERVER"); !named.empty()) {
        // A list of servers, tried in turn: "unix:/path", "/path", or one
        // over the network.
        std::istringstream list(named);
        std::string server;
        // Entries are split on whitespace: "unix:/run/x" yields "/run/x", "/run/x" is kept as it
        // is, and "tcp:host" or a bare host name sets unknown.
        while (list >> server) {
            if (server.rfind("unix:", 0) == 0)
                places.sockets.push_back(server.substr(5));
            else if (server.front() == '/')
                places.sockets.push_back(server);
            else
                places.unknown = true;
        }
        // With PULSE_SERVER set, neither client.conf nor the default sockets are looked at.
        return places;
    }
    places.unknown = clientConfNamesAServer();
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the per-user path comes from the real user id; uid 1000 gives
    // /run/user/1000/pulse/native.
    places.sockets.push_back(runtime.empty() ? "/run/user/" + std::to_string(::getuid()) + "/pulse/native"
                                             : runtime + "/pulse/native");
    places.sockets.emplace_back("/run/pulse/native");
    places.sockets.emplace_back("/var/run/pulse/native");
    return places;
}

bool aServerMayAnswer(const ServerPlaces& places) {
    if (places.unknown) return true;
    for (const std::string& socket : places.sockets)
        if (accepts(socket)) return true;
    return false;
}

}  // namespace zuneko::sound
