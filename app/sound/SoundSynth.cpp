/*
 * Makes a clip's samples from its name alone. Words in the name choose a kind of sound, and a hash
 * of the name seeds what varies within the kind, so the same name, length and rate give the same
 * samples. Each generator writes into a shared float buffer that starts silent, and synthesize
 * then clips and scales that buffer to 16 bits.
 */
#include "sound/SoundSynth.h"

#include "engine/Maths.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bullride::sound {

namespace {
bool has(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// Changes only ASCII letters, so the result does not depend on the locale; other bytes pass
// through.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Xor, then multiply, byte by byte, so the order of letters counts as well as which they are.
// Callers pass the name as written: "Coin" and "coin" are the same kind but hash differently.
std::uint64_t hashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A small noise source of its own: sounds never draw on the game's random numbers.
class Noise {
public:
    // The lowest bit is forced on because a xorshift state of zero would stay zero for good.
    explicit Noise(std::uint64_t seed) : state_(seed | 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 24 bits over 2^23 give 0 up to just under 2, so the result lies from -1 to just
        // under 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 23) - 1.0f;
    }

private:
    std::uint64_t state_;
};

float noteHz(int semitonesFromA4) {
    // Twelve semitones double the pitch: 0 gives 440 Hz, 12 gives 880, -12 gives 220.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// Attack and release so nothing clicks.
float envelope(float t, float length, float attack, float release) {
    // Times outside the sound are silent, which lets growl pass a negative time for a part that
    // has not begun.
    if (t < 0.0f || t > length)
        return 0.0f;
    float e = 1.0f;
    if (attack > 0.0f && t < attack)
        e = t / attack;
    if (release > 0.0f && t > length - release)
        e = std::min(e, (length - t) / release);
    return e;
}

struct Synth {
    int rate;
    std::vector<float> out;
    Noise noise;
    float seconds() const { return static_cast<float>(out.size()) / static_cast<float>(rate); }
};

// A voiced tone: a buzz (a few harmonics) through two resonances, like a short vowel.
float voice(float phase, float f0, float formant1, float formant2) {
    // `phase` is summed by the caller from sample to sample; harmonic k uses k times it, so all
    // stay in step while the pitch glides.
    float v = 0.0f;
    for (int k = 1; k <= 12; ++k) {
        const float fk = f0 * static_cast<float>(k);
        // The gain peaks at the resonance and is halved 180 Hz away. With f0 at 150 and formant1
        // at 650, the fourth harmonic, 600 Hz, gets about 0.93.
        const float g1 = 1.0f / (1.0f + std::pow((fk - formant1) / 180.0f, 2.0f));
        const float g2 = 0.6f / (1.0f + std::pow((fk - formant2) / 260.0f, 2.0f));
        v += (g1 + g2 + 0.05f) * std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
    }
    return v * 0.6f;
}

void music(Synth& s, std::uint64_t h) {
    // Four bars of a pentatonic tune over a bass, repeated to fill the clip; every note fades
    // out before the next bar, so the end meets the start.
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const int root = -14 + static_cast<int>(h % 5); // around G3
    const float beat = 0.25f;                       // eighth notes at 120 beats a minute
    const float length = s.seconds();
    // Only whole beats are played, at least one; what is left over at the end stays silent.
    const int steps = std::max(1, static_cast<int>(length / beat));
    Noise tune(h);
    std::vector<int> melody(16);
    // The factor just under 4 keeps the index within the eight notes: a draw near 1 gives about
    // 7.998, cut to 7.
    for (int& n : melody)
        n = scale[static_cast<int>((tune.next() + 1.0f) * 3.999f)];
    const int bass[] = {0, -5, -3, -7};
    for (int step = 0; step < steps; ++step) {
        const float t0 = static_cast<float>(step) * beat;
        const int note = root + 12 + melody[static_cast<std::size_t>(step % 16)];
        // The bass moves every eight steps, so its cycle takes 32 steps, or 8 seconds, while the
        // melody repeats every 16.
        const int bassNote = root - 12 + bass[(step / 8) % 4];
        const float f = noteHz(note), fb = noteHz(bassNote);
        const int from = static_cast<int>(t0 * static_cast<float>(s.rate));
        // The last note is cut at the buffer's end: a clip of 0.1 seconds still gets one step of
        // 0.25.
        const int to = std::min(static_cast<int>((t0 + beat) * static_cast<float>(s.rate)),
                                static_cast<int>(s.out.size()));
        for (int i = from; i < to; ++i) {
            // Time restarts with each note, so its sines begin at zero.
            const float t = static_cast<float>(i - from) / static_cast<float>(s.rate);
            const float e = envelope(t, beat, 0.01f, 0.12f) * std::exp(-3.0f * t);
            float v = 0.22f * e * (std::sin(kTau * f * t) + 0.3f * std::sin(2.0f * kTau * f * t));
            if (step % 2 == 0)
                v += 0.18f * envelope(t, beat, 0.01f, 0.05f) *
                     (std::sin(kTau * fb * t) + 0.5f * std::sin(kTau * 2.0f * fb * t));
            s.out[static_cast<std::size_t>(i)] += v;
        }
    }
}

void fall(Synth& s, bool high, bool gameOver) {
    const float length = s.seconds();
    // The game-over pitch takes precedence over `high`, which then only changes the vowel.
    const float start = gameOver ? 392.0f : (high ? 620.0f : 330.0f);
    const float end = start * (gameOver ? 0.5f : 0.35f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.rate);
        // `u` runs from 0 to 1 over the clip, and the power makes the glide even in musical steps:
        // 392 Hz falls to 196, passing about 277 halfway. A 2% wobble six times a second rides on
        // it.
        const float u = t / length;
        const float f =
            start * std::pow(end / start, u) * (1.0f + 0.02f * std::sin(kTau * 6.0f * t));
        // The phase is added up from each sample's own frequency; multiplying a changing `f` by
        // `t` would bend the pitch wrongly.
        phase += kTau * f / static_cast<float>(s.rate);
        const float e = envelope(t, length, 0.02f, 0.2f);
        s.out[i] = 0.45f * e *
                   (high ? voice(phase, f, 800.0f, 1600.0f) : voice(phase, f, 600.0f, 1200.0f));
    }
}

void fanfare(Synth& s) {
    const int notes[] = {0, 4, 7, 12, 16};
    const float length = s.seconds();
    // A sixth of the clip at most, so all five notes start within it: 0.6 seconds gives steps of
    // 0.1, and the last note starts at 0.4.
    const float step = std::min(0.14f, length / 6.0f);
    for (int k = 0; k < 5; ++k) {
        const float t0 = step * static_cast<float>(k);
        const float f = noteHz(3 + notes[k]);
        // Notes last two steps and so overlap the next, which is why samples are added; the last
        // one holds to the end.
        const float noteLength = k == 4 ? length - t0 : step * 2.0f;
        for (std::size_t i = static_cast<std::size_t>(t0 * static_cast<float>(s.rate));
             i < s.out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(s.rate) - t0;
            if (t > noteLength)
                break;
            const float e = envelope(t, noteLength, 0.01f, 0.08f) * std::exp(-1.5f * t);
            s.out[i] += 0.25f * e *
                        (std::sin(kTau * f * t) + 0.4f * std::sin(kTau * 2.0f * f * t) +
                         0.2f * std::sin(kTau * 3.0f * f * t));
        }
    }
}

void growl(Synth& s, std::uint64_t h) {
    // A low rough tone under filtered noise, then a short snort of breath.
    const float length = s.seconds();
    const float f0 = 70.0f + static_cast<float>(h % 30);
    float phase = 0.0f, low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.rate);
        // Two noise values are drawn per sample, one for the pitch and one for the breath.
        // Changing their order or number changes every growl.
        const float rough = 1.0f + 0.3f * s.noise.next();
        phase += kTau * f0 * rough / static_cast<float>(s.rate);
        const float n = s.noise.next();
        // Both are smoothed copies of the same noise: `low` follows it slowly and sounds dull,
        // `band` follows faster and keeps more hiss.
        low += 0.08f * (n - low);
        band += 0.3f * (n - band) - 0.05f * band;
        const float body = envelope(t, length * 0.7f, 0.03f, 0.2f);
        // The snort begins before the body has faded: in a one-second clip the body lasts to 0.7
        // and the snort runs from 0.6 to 1.
        const float snort = envelope(t - length * 0.6f, length * 0.4f, 0.01f, 0.15f);
        const float saw = std::fmod(phase, kTau) / kTau * 2.0f - 1.0f;
        s.out[i] = body * (0.35f * saw + 0.6f * low) + snort * 0.5f * band;
    }
}

void grunt(Synth& s, bool high) {
    const float length = s.seconds();
    const float f0 = high ? 300.0f : 150.0f;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.rate);
        const float u = t / length;
        // The pitch arches up, then sinks: from 150 Hz it is about 169 halfway and 120 at the end.
        const float f = f0 * (1.0f + 0.25f * std::sin(3.14159f * u)) * (1.0f - 0.2f * u);
        phase += kTau * f / static_cast<float>(s.rate);
        const float e = envelope(t, length, 0.015f, length * 0.5f);
        s.out[i] = 0.5f * e * voice(phase, f, high ? 850.0f : 650.0f, high ? 1700.0f : 1100.0f);
    }
}

void cheer(Synth& s) {
    const float length = s.seconds();
    float a = 0.0f, b = 0.0f;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.rate);
        const float n = s.noise.next();
        a += 0.25f * (n - a);
        // `b` is a slower copy of `a`, so their difference drops the rumble as well as the hiss
        // and leaves the middle of the noise.
        b += 0.05f * (a - b);
        const float e = envelope(t, length, 0.08f, length * 0.6f);
        const float swell = 0.8f + 0.2f * std::sin(kTau * 5.0f * t);
        s.out[i] = 0.5f * e * swell * (a - b);
    }
}

void blips(Synth& s, const std::vector<float>& hz, float each) {
    // Each tone rings for one and a half times `each`, overlapping the next by half. With 0.07 the
    // second starts at 0.07 and the first ends at 0.105; the rest of a longer clip stays silent.
    for (std::size_t k = 0; k < hz.size(); ++k) {
        const float t0 = each * static_cast<float>(k);
        for (std::size_t i = static_cast<std::size_t>(t0 * static_cast<float>(s.rate));
             i < s.out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(s.rate) - t0;
            if (t > each * 1.5f)
                break;
            s.out[i] += 0.3f * envelope(t, each * 1.5f, 0.005f, each) * std::sin(kTau * hz[k] * t);
        }
    }
}
} // namespace

SoundKind soundKindFor(std::string_view clipName) {
    const std::string n = lower(clipName);
    // The first match wins, so the order of these tests matters: "BullFall" is a fall, not a
    // growl, and "CrowdWin" a fanfare, not a cheer.
    if (has(n, "music") || has(n, "bg"))
        return SoundKind::Music;
    if (has(n, "fall") || has(n, "over"))
        return SoundKind::Fall;
    if (has(n, "complete") || has(n, "win"))
        return SoundKind::Fanfare;
    if (has(n, "bull"))
        return SoundKind::Growl;
    if (has(n, "girl") || has(n, "boy") || has(n, "man"))
        return SoundKind::Grunt;
    if (has(n, "cheer") || has(n, "crowd"))
        return SoundKind::Cheer;
    if (has(n, "cash") || has(n, "coin"))
        return SoundKind::Coin;
    return SoundKind::Blip;
}

std::vector<std::int16_t> synthesize(std::string_view clipName, float seconds, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    // Tested before the clamp, which would let a NaN through to the buffer's size.
    if (!std::isfinite(seconds))
        seconds = 0.5f;
    // The lower limit keeps `length` above zero, which the generators divide by; the upper ones
    // hold the buffer to 5.76 million samples.
    seconds = std::clamp(seconds, 0.05f, 30.0f);
    const std::uint64_t h = hashName(clipName);
    Synth s{sampleRate,
            std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)),
                               0.0f),
            Noise(h)};
    const std::string n = lower(clipName);
    const bool high = has(n, "girl");
    switch (soundKindFor(clipName)) {
    case SoundKind::Music:
        music(s, h);
        break;
    case SoundKind::Fall:
        fall(s, high, has(n, "over"));
        break;
    case SoundKind::Fanfare:
        fanfare(s);
        break;
    case SoundKind::Growl:
        growl(s, h);
        break;
    case SoundKind::Grunt:
        grunt(s, high);
        break;
    case SoundKind::Cheer:
        cheer(s);
        break;
    case SoundKind::Coin:
        blips(s, {988.0f, 1319.0f}, 0.07f);
        break;
    case SoundKind::Blip:
        blips(s, {660.0f + static_cast<float>(h % 200)}, 0.08f);
        break;
    }
    // Added notes can pass 1, so each sample is clipped first; full level becomes 30000, a little
    // under the 16-bit limit.
    std::vector<std::int16_t> pcm(s.out.size());
    for (std::size_t i = 0; i < s.out.size(); ++i)
        pcm[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(s.out[i], -1.0f, 1.0f) * 30000.0f));
    return pcm;
}

} // namespace bullride::sound
