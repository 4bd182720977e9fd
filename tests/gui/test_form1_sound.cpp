// SPDX-License-Identifier: MIT
// The real wave channels: whatever the machine has (no audio output, missing or odd files),
// every command returns at once and nothing is reported. "At once" is observed without a clock:
// a command that waited for playback would run the event loop, and a timer due at once would
// fire inside it. A command that hung outright ends at the test's time limit. With OpenAL's
// file-writing output in place of a device, what a channel plays is heard in the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/MainMenu.h"
#include "forms/Form1.h"
#include "game/Commands.h"
#include "platform/OpenAlSound.h"
#include "platform/WavFile.h"

using namespace tessaron;

namespace {

QString dataFolder() { return QDir(QCoreApplication::applicationDirPath() + "/../src/app").absolutePath(); }

std::string bassWav() { return dataFolder().toStdString() + "/SOUND/Bass.wav"; }

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A RIFF WAVE of the given chunks, each "id" followed by its body (padded as RIFF pads).
std::string riff(std::initializer_list<std::pair<std::string, std::string>> chunks) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    std::string body = "WAVE";
    for (const auto& [id, bytes] : chunks) {
        body += id + u32(static_cast<std::uint32_t>(bytes.size())) + bytes;
        if (bytes.size() % 2) body += '\0';
    }
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string fmt(int format, int channels, int rate, int bits) {
    auto u16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    const int align = channels * bits / 8;
    return u16(format) + u16(channels) + u16(rate & 0xFFFF) + u16(rate >> 16) + u16((rate * align) & 0xFFFF) +
           u16((rate * align) >> 16) + u16(align) + u16(bits);
}

// Whether anything but silence was written to OpenAL's output file so far.
bool heard(const std::string& path) {
    const std::string bytes = fileBytes(path);
    const auto data = bytes.find("data");
    return data != std::string::npos && bytes.find_first_not_of('\0', data + 8) != std::string::npos;
}

// OpenAL's output into a file instead of a device, for as long as it lives.
class WaveOutput {
public:
    WaveOutput() {
        out_ = dir_.filePath("out.wav").toStdString();
        const std::string conf = dir_.filePath("alsoft.conf").toStdString();
        std::ofstream(conf) << "drivers = wave\n[wave]\nfile = " << out_ << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    ~WaveOutput() { unsetenv("ALSOFT_CONF"); }
    const std::string& file() const { return out_; }

private:
    QTemporaryDir dir_;
    std::string out_;
};

}  // namespace

TEST(WavFile, ReadsTheCuesTheBuildMakesAndRefusesEveryDamagedOrForeignFile) {
    const auto bass = WavFile::read(bassWav());
    ASSERT_TRUE(bass);
    EXPECT_EQ(bass->channels, 1);
    EXPECT_EQ(bass->bitsPerSample, 16);
    EXPECT_EQ(bass->sampleRate, 44100);
    EXPECT_EQ(bass->samples.size(), fileBytes(bassWav()).size() - 44);

    // Chunks it does not know are passed over, an odd one with its pad byte; a last half frame
    // is dropped.
    const auto stereo =
        WavFile::parse(riff({{"LIST", "abc"}, {"fmt ", fmt(1, 2, 22050, 8)}, {"data", "12345"}}));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->bitsPerSample, 8);
    EXPECT_EQ(stereo->sampleRate, 22050);
    EXPECT_EQ(stereo->samples, "1234");

    const std::string mono16 = fmt(1, 1, 44100, 16);
    const std::string good = riff({{"fmt ", mono16}, {"data", "abcd"}});
    std::string bigData = good;
    bigData[good.size() - 8] = char(0x40);  // the data chunk claims more than the file holds
    const std::pair<const char*, std::string> refused[] = {
        {"nothing", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the samples", good.substr(0, good.size() - 2)},
        {"data larger than the file", bigData},
        {"no data chunk", riff({{"fmt ", mono16}})},
        {"data before its format", riff({{"data", "abcd"}, {"fmt ", mono16}})},
        {"no samples", riff({{"fmt ", mono16}, {"data", ""}})},
        {"less than a frame", riff({{"fmt ", mono16}, {"data", "a"}})},
        {"compressed", riff({{"fmt ", fmt(2, 1, 44100, 16)}, {"data", "abcd"}})},
        {"24-bit", riff({{"fmt ", fmt(1, 1, 44100, 24)}, {"data", "abcdef"}})},
        {"six channels", riff({{"fmt ", fmt(1, 6, 44100, 16)}, {"data", std::string(12, 'a')}})},
        {"no channels", riff({{"fmt ", fmt(1, 0, 44100, 16)}, {"data", "abcd"}})},
        {"rate 0", riff({{"fmt ", fmt(1, 1, 0, 16)}, {"data", "abcd"}})},
        {"short format", riff({{"fmt ", mono16.substr(0, 12)}, {"data", "abcd"}})},
    };
    for (const auto& [what, bytes] : refused) EXPECT_FALSE(WavFile::parse(bytes)) << what;

    QTemporaryDir tmp;
    EXPECT_FALSE(WavFile::read(tmp.filePath("missing.wav").toStdString()));
    EXPECT_FALSE(WavFile::read(tmp.path().toStdString())) << "a folder";
}

TEST(OpenAlSound, WhatAChannelPlaysReachesTheOutputAndEachFileIsReadOnce) {
    WaveOutput output;
    QTemporaryDir tmp;
    QFile junk(tmp.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF not really a wave");
    junk.close();
    {
        OpenAlSound sound;
        ASSERT_TRUE(sound.hasDevice()) << "OpenAL's file output was not taken";
        sound.setFileName(kVoiceChannel, junk.fileName().toStdString());
        sound.command(kVoiceChannel, "OPEN");
        sound.command(kVoiceChannel, "PLAY");  // a damaged file: silent, nothing reported
        for (int ch : {kMoveChannel, kCollisionChannel}) {
            sound.setFileName(ch, bassWav());
            sound.command(ch, "OPEN");
        }
        EXPECT_EQ(sound.bufferCount(), 2) << "the cue and the damaged file, each looked at once";
        sound.command(kCollisionChannel, "PLAY");
        sound.command(kCollisionChannel, "PLAY");  // starts again: one sound at a time
        // The output is mixed in real time, on OpenAL's own thread: wait until the cue is in
        // the file (the test's time limit ends a wait for a cue that never comes). The file's
        // samples are floats; silence is all zero bytes.
        while (!heard(output.file())) QThread::msleep(20);
    }
    const std::string mixed = fileBytes(output.file());
    EXPECT_EQ(mixed.substr(0, 4), "RIFF");
    EXPECT_TRUE(heard(output.file())) << "the closed output lost the cue";
}

TEST(OpenAlSound, AnyCommandOnAnyChannelReturnsAtOnce) {
    QTemporaryDir tmp;
    QFile junk(tmp.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF not really a wave");
    junk.close();

    OpenAlSound sound;
    bool loopRan = false;
    QObject scope;  // the probe goes with this test
    QTimer::singleShot(0, &scope, [&] { loopRan = true; });
    const std::string files[] = {bassWav(), tmp.filePath("missing.wav").toStdString(),
                                 junk.fileName().toStdString(), ""};
    for (const auto& file : files) {
        for (int ch : {-1, 0, 1, 2, 3}) {
            sound.setWait(ch, false);
            sound.setFileName(ch, file);
            for (const char* word :
                 {"STOP", "PLAY", "OPEN", "STOP", "PREV", "PLAY", "PLAY", "CLOSE", "PLAY", "CLOSE", "BOGUS"})
                sound.command(ch, word);
            sound.refresh(ch);
        }
    }
    EXPECT_FALSE(loopRan) << "a command waited in the event loop";
}

TEST(OpenAlSound, AGameWithSoundOnPlaysThroughOnTheRealChannels) {
    Game game;
    OpenAlSound sound;
    Form1 form(game, sound);
    MainMenu::of(form);
    form.setAppPath(dataFolder());
    form.setupChannels();
    form.applyAppSetting();
    form.action(MenuId::SoundOn)->trigger();
    game.MissionBoard.cells[9] = 5;
    game.MissionBoard.cells[11] = 2;
    game.MissionBoard.cells[40] = 1;
    game.MissionBoard.cells[41] = 0;
    MissionMake(game);
    form.action(MenuId::FaceRUK)->trigger();  // voice channel closed and opened again
    form.pressCell(9);
    int ticks = 0;
    for (; ticks < 20 && game.PlayState != PlayPhase::Ready; ++ticks) {
        bool loopRan = false;
        QObject scope;
        QTimer::singleShot(0, &scope, [&loopRan] { loopRan = true; });
        form.tick();
        EXPECT_FALSE(loopRan) << "tick " << ticks << " waited in the event loop";
        QApplication::processEvents();
    }
    EXPECT_EQ(game.PlayState, PlayPhase::Ready);
    EXPECT_LE(ticks, 6) << "the chain plays in its steps, never held up by a sound";
    form.close();  // the channels let go of their files
}

int main(int argc, char** argv) {
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
