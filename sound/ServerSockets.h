#pragma once
#include <string>
#include <vector>

namespace zuneko::sound {

// Where a sound server would listen, looked at before any sound library is
// loaded: a question to a server that is not there maps nothing.
//
// PULSE_SERVER names the server when set; otherwise the player's own socket
// ($XDG_RUNTIME_DIR/pulse/native, or /run/user/UID/pulse/native) and the
// system-wide one (/run/pulse/native, /var/run/pulse/native). A server
// named in a way this cannot try (over the network, or by a client.conf)
// counts as one that may answer: the sound library is asked then.
struct ServerPlaces {
    std::vector<std::string> sockets;  // Unix sockets to try
    bool unknown = false;              // a server named that only the library can reach
};
ServerPlaces serverPlaces();

// Whether anything accepts a connection at one of the places (a socket
// left behind by a server that has ended refuses it).
bool aServerMayAnswer(const ServerPlaces& places);

}  // namespace zuneko::sound
