/*
 * Checks the game's sound from the bottom up: samples synthesized from a clip's name, voices mixed
 * on numbered channels, sources holding channels of their own, and then the whole path inside a
 * running desktop game. The synth and mixer tests need no device; they compute or mix samples by
 * hand and compare exact values. The device tests use SDL's "dummy" driver, wait for it to open
 * before counting channels, and skip themselves where it or a window is missing. Clips are made on
 * another thread, so a test must wait for them before looking at their samples.
 */
#include "support/EngineFixture.h"

#include "LeakCheckSupport.h"
#include "common/Autoplay.h"
#include "desktop/DesktopGame.h"
#include "desktop/MixerAudio.h"
#include "render/FramePacer.h"
#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"
#include "sound/SourceChannels.h"

#include "ride/GameManager.h"
#include "scenes/GameSounds.h"
#include "uimanager/UIManager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace bullride::testing {
namespace {

using namespace bullride::sound;

using namespace desktop;

// Counts lines, not occurrences: a line holding the text twice adds one.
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
    // The table mixes name styles on purpose: "big_WIN" needs its capitals matched, and "click"
    // stands for a short interface sound.
    for (const Case& c : cases)
        EXPECT_EQ(soundKindFor(c.name), c.kind) << c.name;
}

// Root mean square loudness over the half-open range from..to, so {3, 4} gives the root of 12.5,
// about 3.5. An empty range gives 0 instead of dividing by zero. The caller must keep `to` within
// the vector, as nothing checks it.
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
        // The length in samples is seconds times rate, cut to a whole number: 0.6 s at 22050 is
        // 13230.
        EXPECT_EQ(a.size(), static_cast<std::size_t>(0.6f * 22050));
        EXPECT_GT(rms(a, 0, a.size()), 500.0);
        // Compared sample by sample, so any noise in a sound has to come out the same on every
        // call for the same name, length and rate.
        EXPECT_EQ(a, synthesize(name, 0.6f, 22050));
        // It fades out: no click at the end.
        EXPECT_LT(std::abs(a.back()), 2000);
    }
    // Boy and girl are told apart by pitch: count the zero crossings.
    auto crossings = [](const std::vector<std::int16_t>& s) {
        // Zero counts as positive here, so a crossing is a step between negative and not negative.
        // Both clips last 0.4 s, so the one with more crossings has the higher pitch.
        int n = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    EXPECT_GT(crossings(synthesize("girl_oh_1", 0.4f, 22050)),
              crossings(synthesize("boy_oh_1", 0.4f, 22050)));
    // Nonsense lengths are kept sane.
    EXPECT_EQ(synthesize("x", -1.0f, 8000).size(), 400u);
    // At 8000 samples a second these sizes are lengths: a negative length gave 0.05 s, NaN gives
    // 0.5 s and a huge one stops at 30 s. NaN needs its own case because it compares false with
    // every limit and so slips through a plain clamp.
    EXPECT_EQ(synthesize("x", std::nanf(""), 8000).size(), 4000u);
    EXPECT_EQ(synthesize("x", 1e9f, 8000).size(), 240000u);
}

TEST(SoundSynth, MusicLoopsWithoutASeam) {
    // 8 s make 176400 samples. The tail checked is 200 samples, about 9 ms, the head 20 samples,
    // under 1 ms, and the busy part runs from 2 s to 4 s.
    const auto m = synthesize("bg_music_stadium", 8.0f, 22050);
    // Quiet at both ends of the loop, busy in the middle.
    EXPECT_LT(rms(m, m.size() - 200, m.size()), 300.0);
    EXPECT_LT(rms(m, 0, 20), 300.0);
    EXPECT_GT(rms(m, m.size() / 4, m.size() / 2), 1000.0);
}

// A clip made and ready, for the mixer alone.
SoundClipRef readyClip(std::vector<std::int16_t> samples) {
    auto c = std::make_shared<SoundClip>();
    c->samples = std::move(samples);
    c->ready = true;
    return c;
}

// Left channel of `frames` mixed stereo frames.
std::vector<int> mixed(SoundMixer& m, int frames) {
    // Two samples per frame, left then right. Filling with 7 first shows up a mix that leaves part
    // of the buffer unwritten, since silence has to be written as 0.
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames), 7);
    m.mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
        // Both sides must be equal, which lets the left channel stand for the whole mix in the
        // callers.
        EXPECT_EQ(out[static_cast<std::size_t>(2 * i)], out[static_cast<std::size_t>(2 * i + 1)]);
        left.push_back(out[static_cast<std::size_t>(2 * i)]);
    }
    return left;
}

TEST(SoundMixer, VoicesAddUpLoopEndPauseAndWaitForTheirClip) {
    SoundMixer m;
    ASSERT_TRUE(m.play(-1, readyClip({100, 200, 300}), false));
    ASSERT_TRUE(m.play(0, readyClip({10, 20}), true));
    // Frame by frame: 100+10, 200+20, 300+10 as the loop wraps, then the loop alone with 20 and
    // 10.
    EXPECT_EQ(mixed(m, 5), (std::vector<int>{110, 220, 310, 20, 10}));
    EXPECT_EQ(m.playing(-1), 1); // the one-shot ended, the loop goes on
    m.pause(0);
    EXPECT_EQ(mixed(m, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(m.paused(0), 1);
    m.halt(0);
    // Channel -1 asks about all channels together, so this also shows that nothing else is left
    // running.
    EXPECT_EQ(m.playing(-1), 0);

    // A clip still being made keeps its channel and starts from its beginning once ready.
    auto late = std::make_shared<SoundClip>();
    ASSERT_TRUE(m.play(1, late, false));
    EXPECT_EQ(mixed(m, 2), (std::vector<int>{0, 0}));
    // The clip is filled after play() returned, so the mixer has to share this object rather than
    // copy its samples. The two silent frames above must not move its position, or 5 would be
    // lost.
    late->samples = {5, 6};
    late->ready = true;
    EXPECT_EQ(mixed(m, 3), (std::vector<int>{5, 6, 0}));
    EXPECT_EQ(m.playing(1), 0);

    // Loud voices are held at the sample's limits, not wrapped round.
    m.play(-1, readyClip({30000, -30000}), false);
    m.play(-1, readyClip({30000, -30000}), false);
    // 30000 + 30000 is 60000, held at 32767; wrapped to 16 bits it would come out as -5536.
    EXPECT_EQ(mixed(m, 2), (std::vector<int>{32767, -32768}));
}

TEST(SoundMixer, OneShotsTakeOnlyFreeChannelsAboveTheReservedOnes) {
    SoundMixer m;
    const auto clip = readyClip(std::vector<std::int16_t>(100, 1));
    for (int i = SoundMixer::kOwnChannels; i < SoundMixer::kChannels; ++i)
        ASSERT_TRUE(m.play(-1, clip, false));
    EXPECT_FALSE(m.play(-1, clip, false)); // all taken: dropped
    for (int ch = 0; ch < SoundMixer::kOwnChannels; ++ch)
        EXPECT_EQ(m.playing(ch), 0);
    EXPECT_TRUE(m.play(0, clip, false)); // a source's own channel is still there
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
    EXPECT_FALSE(audio.waitForDevice());
    const AudioClipRef clip = makeClip("bg_music_ranch", 8.0f);
    audio.play(*music, *clip, true);
    audio.playOneShot(*sounds, *makeClip("bull_snort_1"));
    audio.pause(*music);
    audio.forget(*music);
    // Without a device nothing is made or kept, so silent play calls cost no memory.
    EXPECT_EQ(audio.cachedClips(), 0u);
    EXPECT_EQ(mentions(log, "no audio device"), 1);
}

TEST_F(MixerAudioTest, MusicGetsItsOwnChannelAndOneShotsOverlap) {
    MixerAudio audio(log, "dummy");
    if (!audio.waitForDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    const AudioClipRef song = makeClip("bg_music_ranch", 8.0f);
    audio.play(*music, *song, true);
    const int ch = audio.channelOf(*music);
    ASSERT_GE(ch, 0);
    ASSERT_LT(ch, MixerAudio::kOwnChannels);
    EXPECT_EQ(audio.mixer().playing(ch), 1);

    const AudioClipRef snort = makeClip("bull_snort_1", 0.6f);
    for (int i = 0; i < 3; ++i)
        audio.playOneShot(*sounds, *snort);
    // The count holds only while the 0.6 s one-shots are still running, so nothing slow may go
    // between starting them and this line.
    EXPECT_EQ(audio.mixer().playing(-1), 4); // three one-shots over the music
    // The song and one snort: the three one-shots share a single cached clip.
    EXPECT_EQ(audio.cachedClips(), 2u);
    EXPECT_EQ(audio.channelOf(*sounds), -1); // one-shots never take a source's channel

    audio.pause(*music);
    EXPECT_EQ(audio.mixer().paused(ch), 1);
    EXPECT_EQ(audio.mixer().paused(-1), 1); // the one-shots play on
    // Playing on a source that already holds a channel reuses that channel and lifts its pause.
    audio.play(*music, *song, true);
    EXPECT_EQ(audio.mixer().paused(ch), 0);
    EXPECT_EQ(audio.channelOf(*music), ch);

    audio.forget(*music);
    EXPECT_EQ(audio.channelOf(*music), -1);
    EXPECT_EQ(audio.mixer().playing(ch), 0);
}

// A source holds its own channel until it is forgotten; then that channel falls silent and is
// the next source's, while the others keep theirs.
TEST_F(MixerAudioTest, AForgottenSourcesChannelGoesToTheNextSource) {
    SoundMixer mixer;
    SourceChannels channels(mixer);
    std::vector<AudioSource*> sources;
    // The <= makes one source more than there are own channels, and the last one has to go
    // without.
    for (int i = 0; i <= SoundMixer::kOwnChannels; ++i)
        sources.push_back(engine->create("S" + std::to_string(i)).add<AudioSource>());
    const auto song = readyClip(std::vector<std::int16_t>(100, 1));
    for (int i = 0; i < SoundMixer::kOwnChannels; ++i) {
        // Channels are handed out from the lowest free one, so source i gets channel i. take()
        // only assigns the channel; the sound is started separately on the mixer.
        ASSERT_EQ(channels.take(*sources[static_cast<std::size_t>(i)]), i);
        mixer.play(i, song, true);
    }
    AudioSource& late = *sources.back();
    EXPECT_EQ(channels.take(late), -1); // every own channel is held

    channels.forget(*sources[1]);
    EXPECT_EQ(channels.of(*sources[1]), -1);
    EXPECT_EQ(mixer.playing(1), 0);
    EXPECT_EQ(mixer.playing(-1), SoundMixer::kOwnChannels - 1);
    EXPECT_EQ(channels.take(late), 1);
    EXPECT_EQ(channels.of(*sources[2]), 2);
}

// A frame never waits for a sound: clips are made on the sound thread, those asked for ahead
// before anything plays them, and one played unannounced starts once it is made.
TEST_F(MixerAudioTest, SoundsAreMadeOnTheSoundThreadAheadOfTheirFirstPlay) {
    MixerAudio audio(log, "dummy");
    const std::vector<AudioClipRef> ahead = {makeClip("bg_music_ranch", 8.0f),
                                             makeClip("girl_oh_1", 0.4f)};
    // Asked for before the device is known to be open, so requests made that early have to be kept
    // until it is.
    audio.prepare(ahead);
    if (!audio.waitForDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio.waitForClips();
    for (const AudioClipRef& c : ahead) {
        const SoundClip* made = audio.made(*c);
        ASSERT_NE(made, nullptr) << c->name;
        EXPECT_NE(made->madeOn, std::this_thread::get_id());
        // The length is checked against the rate the audio object reports, not a fixed number, as
        // samples are made for that rate.
        EXPECT_EQ(made->samples.size(), static_cast<std::size_t>(c->seconds * audio.sampleRate()));
    }
    audio.play(*music, *ahead[0], true);
    audio.playOneShot(*sounds, *ahead[1]);
    EXPECT_EQ(audio.cachedClips(), 2u); // nothing new to make

    const AudioClipRef unannounced = makeClip("crowd_cheer_1", 1.0f);
    audio.playOneShot(*sounds, *unannounced);
    // Music, the first one-shot and this one: a clip not yet made already holds its channel and
    // counts as playing.
    EXPECT_EQ(audio.mixer().playing(-1), 3);
    audio.waitForClips();
    ASSERT_NE(audio.made(*unannounced), nullptr);
    EXPECT_NE(audio.made(*unannounced)->madeOn, std::this_thread::get_id());
}

TEST_F(MixerAudioTest, MoreMusicSourcesThanChannelsStillPlay) {
    MixerAudio audio(log, "dummy");
    if (!audio.waitForDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    std::vector<AudioSource*> sources;
    for (int i = 0; i < MixerAudio::kOwnChannels + 2; ++i)
        sources.push_back(engine->create("S" + std::to_string(i)).add<AudioSource>());
    const AudioClipRef song = makeClip("bg_music_sunset", 2.0f);
    for (AudioSource* s : sources)
        audio.play(*s, *song, true);
    // The two sources left without a channel of their own are still heard, and the log mentions it
    // once, not once for each of them.
    EXPECT_EQ(audio.mixer().playing(-1), MixerAudio::kOwnChannels + 2);
    EXPECT_EQ(mentions(log, "more sources"), 1);
}

// The window makes every sound of the game at start: a level played with sound on never has a
// sound made inside one of its frames.
TEST(DesktopSoundTest, EverySoundIsReadyBeforeALevelPlaysIt) {
    // Declared before the game so that it is destroyed after it, since the options hand the game a
    // pointer to this log.
    CapturedLog log;
    DesktopOptions o;
    o.host.now = makeLocalTime(2026, 12, 23, 12, 0, 0);
    o.window.hidden = true;
    o.window.vsync = false;
    o.audioDriver = "dummy";
    o.log = &log;
    std::string error;
    std::unique_ptr<DesktopGame> game = DesktopGame::open(o, error);
    if (!game)
        GTEST_SKIP() << "no display to draw on: " << error;
    keepLoadedLibrariesForLeakCheck();
    MixerAudio& audio = *game->audio();
    if (!audio.waitForDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio.waitForClips();
    for (const AudioClipRef& c : gameSounds())
        EXPECT_NE(audio.made(*c), nullptr) << c->name;
    // Taken once the sounds made at start are done; any clip first asked for during play would
    // raise the count above it.
    const std::size_t made = audio.cachedClips();

    GameManager::gameStart = true;
    UIManager::resetRunStatics();
    ASSERT_TRUE(game->startScene(1));
    AutoplayBot bot(game->engine(), 180, 9.0, 2);
    // 1200 fixed steps, with the bot acting before each one so that the step sees its input.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        bot.beforeFrame(kFixedFrameSeconds);
        game->step(kFixedFrameSeconds);
    }
    EXPECT_GT(audio.mixer().playing(-1), 0);
    EXPECT_EQ(audio.cachedClips(), made); // nothing new was asked for
    // `audio` refers into the game and dangles from here on, so every check on it has to come
    // earlier.
    game.reset();
    // These statics outlive the game object, so they are set again for whichever test runs next in
    // this process.
    UIManager::resetRunStatics();
    GameManager::gameStart = true;
}

} // namespace
} // namespace bullride::testing
