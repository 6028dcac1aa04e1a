// The clap through its sound module: whatever is missing (the module, the
// sound file, the sound server), the game goes on silently with one warning,
// and without a sound server neither the module nor Qt Multimedia is loaded.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ClapSound.h"
#include "../ui/ScratchFolder.h"

using zuneko::sound::ClapSound;

namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// No sound server to be found, and none started for us.
void noSoundServer() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/zuneko-test");
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
}

// Waits, running the event loop, until the clap is ready or silent for good.
bool settles(const ClapSound& clap) {
    const QDeadlineTimer deadline(20000);
    while (!clap.settled() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return clap.settled();
}

struct ClapCase {
    const char* what;
    bool moduleThere;
    bool soundThere;
    const char* warning;  // a piece of the one warning expected
};

void PrintTo(const ClapCase& c, std::ostream* os) { *os << "missing " << c.what; }

class ClapSoundCase : public testing::TestWithParam<ClapCase> {};

TEST_P(ClapSoundCase, StaysSilentWithOneWarning) {
    const ClapCase& c = GetParam();
    noSoundServer();
    ScratchFolder folder;
    if (c.soundThere) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNEKO_ASSETS "/clap.wav"), folder.path("clap.wav")));
    }
    const QString module = c.moduleThere ? QStringLiteral(ZUNEKO_CLAP_MODULE) : folder.path("zuneko-clap.so");

    QStringList warnings;
    {
        ClapSound clap(nullptr, module, [&](const QString& line) { warnings << line; });
        clap.play();  // a burst before the first game's preparation prepares it
        clap.prepare();
        clap.play();
        ASSERT_TRUE(settles(clap));
        clap.play();
        EXPECT_FALSE(clap.ready());
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.front().contains(QLatin1String(c.warning))) << warnings.front().toStdString();
    // Without a server there is nothing to load the sound library for.
    EXPECT_FALSE(mapped("zuneko-clap.so"));
    EXPECT_FALSE(mapped("libQt6Multimedia"));
    EXPECT_FALSE(mapped("libpulse")) << "no socket of a server: its library is not even asked";
}

INSTANTIATE_TEST_SUITE_P(Missing, ClapSoundCase,
                         testing::Values(ClapCase{"module", false, true, "zuneko-clap.so cannot be loaded"},
                                         ClapCase{"sound", true, false, "clap.wav is missing"},
                                         ClapCase{"device", true, true, "no sound device"}),
                         [](const testing::TestParamInfo<ClapCase>& info) { return std::string(info.param.what); });

// The player's own socket left behind by a server that has ended (it refuses
// the connection), and no other: the sound library is never loaded, since it
// could not be let go again.
TEST(ClapSound, ASocketLeftBehindLoadsNoSoundLibrary) {
    ScratchFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNEKO_ASSETS "/clap.wav"), folder.path("clap.wav")));
    ASSERT_TRUE(QDir(folder.path(QString())).mkpath(QStringLiteral("pulse")));
    const QByteArray socketPath = QFile::encodeName(folder.path(QStringLiteral("pulse/native")));
    const int ended = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    ASSERT_EQ(::bind(ended, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(ended);  // bound, never listening: a connection is refused
    qunsetenv("PULSE_SERVER");
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path(QString())));
    for (const char* system : {"/run/pulse/native", "/var/run/pulse/native"})
        if (std::filesystem::exists(system)) GTEST_SKIP() << "this machine has a system-wide sound server";
    QStringList warnings;
    {
        ClapSound clap(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
        clap.prepare();
        ASSERT_TRUE(settles(clap));
        EXPECT_FALSE(clap.ready());
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.front().contains(QLatin1String("no sound device")));
    EXPECT_FALSE(mapped("libpulse"));
}

// In a folder named in bytes that are not UTF-8 the sound is found: here it
// gets as far as the missing sound server.
TEST(ClapSound, FindsItsSoundInAFolderNamedInOtherBytes) {
    noSoundServer();
    ScratchFolder folder;
    const std::string odd = QFile::encodeName(folder.path(QStringLiteral("caf"))).toStdString() + "\xE9";
    std::filesystem::create_directory(odd);
    std::filesystem::copy_file(ZUNEKO_ASSETS "/clap.wav", odd + "/clap.wav");
    ASSERT_EQ(::chdir(odd.c_str()), 0);
    QStringList warnings;
    {
        ClapSound clap(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
        clap.prepare();
        ASSERT_TRUE(settles(clap));
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QLatin1String("no sound device"))) << warnings.front().toStdString();
}

// A sound server that takes the connection and never says a word: the window
// goes on at once (prepare() returns with no answer yet), the question gives
// up on its own, and a clap destroyed while its question waits cuts it short.
TEST(ClapSound, AServerThatNeverAnswersKeepsNobodyWaiting) {
    ScratchFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNEKO_ASSETS "/clap.wav"), folder.path("clap.wav")));
    const QByteArray socketPath = QFile::encodeName(folder.path(QStringLiteral("mute-server")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    qputenv("PULSE_SERVER", "unix:" + socketPath);
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");

    QStringList warnings;
    {
        ClapSound cutShort(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
        cutShort.prepare();
        EXPECT_FALSE(cutShort.settled());
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    {
        ClapSound clap(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
        clap.prepare();
        EXPECT_FALSE(clap.settled()) << "the server never answers: nothing can be known yet";
        clap.play();  // silent meanwhile
        ASSERT_TRUE(settles(clap));
        EXPECT_FALSE(clap.ready());
    }
    ::close(listener);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.front().contains(QLatin1String("no sound device"))) << warnings.front().toStdString();
    EXPECT_FALSE(mapped("libQt6Multimedia"));
}

// The game's first frame comes before the clap: prepareAfterPaint() waits
// for the surface's next paint.
TEST(ClapSound, GetsReadyOnlyAfterTheSurfaceIsPainted) {
    noSoundServer();
    ScratchFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNEKO_ASSETS "/clap.wav"), folder.path("clap.wav")));
    QStringList warnings;
    ClapSound clap(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
    QWidget surface;
    clap.prepareAfterPaint(&surface);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(clap.settled());
    EXPECT_TRUE(warnings.isEmpty());
    surface.show();
    surface.repaint();
    ASSERT_TRUE(settles(clap));
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
}

}  // namespace
