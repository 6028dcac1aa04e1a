// The clap through its sound module: whatever is missing (the module, the
// sound file, the sound device), the game goes on silently with one warning.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <unistd.h>
#include <QStringList>

#include "ClapSound.h"
#include "ScratchFolder.h"

using zuneko::sound::ClapSound;

namespace {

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
    // No sound server to be found, and none started for us.
    qputenv("PULSE_SERVER", "unix:/nonexistent/zuneko-test");
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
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
        clap.play();
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.front().contains(QLatin1String(c.warning))) << warnings.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Missing, ClapSoundCase,
                         testing::Values(ClapCase{"module", false, true, "zuneko-clap.so cannot be loaded"},
                                         ClapCase{"sound", true, false, "clap.wav is missing"},
                                         ClapCase{"device", true, true, "no sound device"}),
                         [](const testing::TestParamInfo<ClapCase>& info) { return std::string(info.param.what); });

// In a folder named in bytes that are not UTF-8 the sound is found: here it
// gets as far as the missing sound device.
TEST(ClapSound, FindsItsSoundInAFolderNamedInOtherBytes) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/zuneko-test");
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
    ScratchFolder folder;
    const std::string odd = QFile::encodeName(folder.path(QStringLiteral("caf"))).toStdString() + "\xE9";
    std::filesystem::create_directory(odd);
    std::filesystem::copy_file(ZUNEKO_ASSETS "/clap.wav", odd + "/clap.wav");
    ASSERT_EQ(::chdir(odd.c_str()), 0);
    QStringList warnings;
    {
        ClapSound clap(nullptr, QStringLiteral(ZUNEKO_CLAP_MODULE), [&](const QString& line) { warnings << line; });
        clap.prepare();
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QLatin1String("no sound device"))) << warnings.front().toStdString();
}

}  // namespace
