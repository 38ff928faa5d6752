#include "support/EngineFixture.h"

#include "desktop/MixerAudio.h"
#include "desktop/SoundSynth.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace bullride::testing {
namespace {

using namespace desktop;

int mentions(const CapturedLog& log, std::string_view text) {
    int n = 0;
    for (const auto& l : log.lines())
        n += l.text.find(text) != std::string::npos;
    return n;
}

TEST(SoundSynth, ClipNamesPickTheirSound) {
    struct Case {
        const char* name;
        SoundKind kind;
    };
    const Case cases[] = {
        {"bg_music_ranch", SoundKind::Music},     {"girl_fall_1", SoundKind::Fall},
        {"man_fall_2", SoundKind::Fall},          {"over_1", SoundKind::Fall},
        {"level_complete_1", SoundKind::Fanfare}, {"big_WIN", SoundKind::Fanfare},
        {"bull_snort_3", SoundKind::Growl},       {"girl_oh_1", SoundKind::Grunt},
        {"boy_oh_2", SoundKind::Grunt},           {"crowd_cheer_1", SoundKind::Cheer},
        {"cash_target_1", SoundKind::Coin},       {"click", SoundKind::Blip},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundKindFor(c.name), c.kind) << c.name;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(SoundSynth, EveryKindIsAudibleTheAskedLengthAndTheSameEachTime) {
    for (const char* name : {"bg_music_ranch", "girl_fall_1", "over_1", "level_complete_1",
                             "bull_snort_1", "boy_oh_1", "crowd_cheer_1", "cash_target_1", "x"}) {
        SCOPED_TRACE(name);
        const auto a = synthesize(name, 0.6f, 22050);
        EXPECT_EQ(a.size(), static_cast<std::size_t>(0.6f * 22050));
        EXPECT_GT(rms(a, 0, a.size()), 500.0);
        EXPECT_EQ(a, synthesize(name, 0.6f, 22050));
        // It fades out: no click at the end.
        EXPECT_LT(std::abs(a.back()), 2000);
    }
    // Boy and girl are told apart by pitch: count the zero crossings.
    auto crossings = [](const std::vector<std::int16_t>& s) {
        int n = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    EXPECT_GT(crossings(synthesize("girl_oh_1", 0.4f, 22050)),
              crossings(synthesize("boy_oh_1", 0.4f, 22050)));
    // Nonsense lengths are kept sane.
    EXPECT_EQ(synthesize("x", -1.0f, 8000).size(), 400u);
    EXPECT_EQ(synthesize("x", std::nanf(""), 8000).size(), 4000u);
    EXPECT_EQ(synthesize("x", 1e9f, 8000).size(), 240000u);
}

TEST(SoundSynth, MusicLoopsWithoutASeam) {
    const auto m = synthesize("bg_music_stadium", 8.0f, 22050);
    // Quiet at both ends of the loop, busy in the middle.
    EXPECT_LT(rms(m, m.size() - 200, m.size()), 300.0);
    EXPECT_LT(rms(m, 0, 20), 300.0);
    EXPECT_GT(rms(m, m.size() / 4, m.size() / 2), 1000.0);
}

TEST(SoundSynth, WaveFilesCarryAMonoSixteenBitHeader) {
    const std::vector<std::int16_t> s = {0, 1000, -1000, 32767};
    const auto f = waveFile(s, 44100);
    ASSERT_EQ(f.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(f.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(f.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(f[22], 1);                                    // one channel
    EXPECT_EQ(f[24] | (f[25] << 8) | (f[26] << 16), 44100); // the rate
    EXPECT_EQ(f[34], 16);                                   // bits
    EXPECT_EQ(std::memcmp(f.data() + 36, "data", 4), 0);
    EXPECT_EQ(f[40], 8);
    EXPECT_EQ(static_cast<std::int16_t>(f[50] | (f[51] << 8)), 32767);
}

class MixerAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        GameObject& o = engine->create("Music");
        music = o.add<AudioSource>();
        GameObject& s = engine->create("Sounds");
        sounds = s.add<AudioSource>();
    }
    AudioSource* music = nullptr;
    AudioSource* sounds = nullptr;
};

TEST_F(MixerAudioTest, WithoutAnAudioDeviceItStaysSilentAndSaysSoOnce) {
    MixerAudio audio(log, "no-such-audio-driver");
    EXPECT_FALSE(audio.available());
    const AudioClipRef clip = makeClip("bg_music_ranch", 8.0f);
    audio.play(*music, *clip, true);
    audio.playOneShot(*sounds, *makeClip("bull_snort_1"));
    audio.pause(*music);
    audio.forget(*music);
    EXPECT_EQ(audio.cachedClips(), 0u);
    EXPECT_EQ(mentions(log, "no audio device"), 1);
}

TEST_F(MixerAudioTest, MusicGetsItsOwnChannelAndOneShotsOverlap) {
    MixerAudio audio(log, "dummy");
    if (!audio.available())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    const AudioClipRef song = makeClip("bg_music_ranch", 8.0f);
    audio.play(*music, *song, true);
    const int ch = audio.channelOf(*music);
    ASSERT_GE(ch, 0);
    ASSERT_LT(ch, MixerAudio::kOwnChannels);
    EXPECT_TRUE(Mix_Playing(ch));

    const AudioClipRef snort = makeClip("bull_snort_1", 0.6f);
    for (int i = 0; i < 3; ++i)
        audio.playOneShot(*sounds, *snort);
    EXPECT_EQ(Mix_Playing(-1), 4); // three one-shots over the music
    EXPECT_EQ(audio.cachedClips(), 2u);
    EXPECT_EQ(audio.channelOf(*sounds), -1); // one-shots never take a source's channel

    audio.pause(*music);
    EXPECT_TRUE(Mix_Paused(ch));
    EXPECT_EQ(Mix_Paused(-1), 1); // the one-shots play on
    audio.play(*music, *song, true);
    EXPECT_FALSE(Mix_Paused(ch));
    EXPECT_EQ(audio.channelOf(*music), ch);

    audio.forget(*music);
    EXPECT_EQ(audio.channelOf(*music), -1);
    EXPECT_FALSE(Mix_Playing(ch));
}

TEST_F(MixerAudioTest, MoreMusicSourcesThanChannelsStillPlay) {
    MixerAudio audio(log, "dummy");
    if (!audio.available())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    std::vector<AudioSource*> sources;
    for (int i = 0; i < MixerAudio::kOwnChannels + 2; ++i)
        sources.push_back(engine->create("S" + std::to_string(i)).add<AudioSource>());
    const AudioClipRef song = makeClip("bg_music_sunset", 2.0f);
    for (AudioSource* s : sources)
        audio.play(*s, *song, true);
    EXPECT_EQ(Mix_Playing(-1), MixerAudio::kOwnChannels + 2);
    EXPECT_EQ(mentions(log, "more sources"), 1);
}

} // namespace
} // namespace bullride::testing
