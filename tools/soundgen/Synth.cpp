/*
 * Turns a JSON recipe into mono samples and stores them as a WAV. render adds notes into one
 * growing mix: layers are voices timed in seconds, tracks are voices played through a parsed
 * pattern in beats, and both end in renderNote, which runs oscillator, filter, drive and envelope
 * for each sample. One Noise, seeded from the recipe's name, serves all of them in turn, so
 * changing the order of the work changes the sound. The mix then gets echo, wrapping or cutting to
 * length, a fade and peak scaling, in that order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace soundgen {

namespace {

using Json = nlohmann::json;
constexpr double kTau = 6.283185307179586;

// A missing key gives the fallback, but a key holding something other than a number throws with
// its name, so a mistyped value is reported instead of replaced.
double num(const Json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    return j[key].get<double>();
}

// A small deterministic noise source (the same recipe always gives the same file).
struct Noise {
    // Must not be zero: shifting and xoring zero gives zero again, and the source would repeat one
    // value. The constructor turns a zero seed into 1.
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

// 32-bit FNV-1a. Reading bytes as unsigned char gives the same seed whether plain char is signed
// or not.
uint32_t hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

struct Voice {
    std::string wave = "sine";  // sine square saw triangle noise
    // freqEnd, like cutoffEnd below, is a target only when it is above zero; -1 means no sweep.
    double freq = 440.0, freqEnd = -1.0;
    bool expSweep = true;
    double duty = 0.5;
    double volume = 1.0;
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.08;
    std::string filter;  // lowpass highpass bandpass, or none
    double cutoff = 2000.0, cutoffEnd = -1.0, q = 0.7;
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // semitones
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double drive = 0.0;
    double noiseHold = 0.0;  // pitched noise: a new value every 1/freq s
    double pan = 0.0;
};

// Oscillator, envelope and filter settings fall back to what v already holds, so a recipe names
// only what differs from the defaults.
Voice readVoice(const Json& j, Voice v = {}) {
    if (!j.is_object()) throw std::runtime_error("a voice must be an object");
    if (j.contains("wave")) v.wave = j["wave"].get<std::string>();
    static const char* waves[] = {"sine", "square", "saw", "triangle", "noise"};
    // Checked here because renderNote plays a wave it does not recognise as noise.
    if (std::find(std::begin(waves), std::end(waves), v.wave) == std::end(waves))
        throw std::runtime_error("unknown wave '" + v.wave + "'");
    v.freq = num(j, "freq", v.freq);
    v.freqEnd = num(j, "freqEnd", v.freqEnd);
    if (j.contains("sweep")) v.expSweep = j["sweep"].get<std::string>() != "linear";
    v.duty = num(j, "duty", v.duty);
    v.volume = num(j, "volume", v.volume);
    v.drive = num(j, "drive", v.drive);
    v.noiseHold = num(j, "pitchedNoise", v.noiseHold);
    if (j.contains("env")) {
        const Json& e = j["env"];
        v.attack = num(e, "attack", v.attack);
        v.decay = num(e, "decay", v.decay);
        v.sustain = num(e, "sustain", v.sustain);
        v.release = num(e, "release", v.release);
    }
    if (j.contains("filter")) {
        const Json& f = j["filter"];
        // A filter object without a type is a lowpass. Any non-empty name switches the filter on
        // in renderNote.
        v.filter = f.value("type", std::string("lowpass"));
        if (v.filter != "lowpass" && v.filter != "highpass" && v.filter != "bandpass")
            throw std::runtime_error("unknown filter '" + v.filter + "'");
        v.cutoff = num(f, "cutoff", v.cutoff);
        v.cutoffEnd = num(f, "cutoffEnd", v.cutoffEnd);
        v.q = num(f, "q", v.q);
    }
    if (j.contains("vibrato")) {
        v.vibratoRate = num(j["vibrato"], "rate", 0.0);
        v.vibratoDepth = num(j["vibrato"], "depth", 0.0);
    }
    if (j.contains("tremolo")) {
        v.tremoloRate = num(j["tremolo"], "rate", 0.0);
        v.tremoloDepth = num(j["tremolo"], "depth", 0.0);
    }
    return v;
}

double envelope(const Voice& v, double t, double hold) {
    double level;
    if (t < v.attack)
        level = v.attack > 0 ? t / v.attack : 1.0;
    else if (t < v.attack + v.decay)
        level = 1.0 - (1.0 - v.sustain) * (t - v.attack) / std::max(v.decay, 1e-9);
    else
        level = v.sustain;
    if (t > hold) {
        // Release from the level reached at the end of the hold.
        double atHold = envelope(v, hold, 1e30);
        double r = (t - hold) / std::max(v.release, 1e-9);
        level = r >= 1.0 ? 0.0 : atHold * (1.0 - r);
    }
    return std::max(level, 0.0);
}

// Renders one note of a voice into out at `start` seconds, held for `hold` seconds.
void renderNote(std::vector<double>& out, int rate, const Voice& v, double start, double hold, double freq,
                double freqEnd, double gain, Noise& noise) {
    const double length = hold + v.release;
    const size_t first = static_cast<size_t>(std::max(0.0, start * rate));
    const size_t count = static_cast<size_t>(length * rate);
    // Notes are added to what is already there, so the mix only grows here and new samples start
    // at zero.
    if (out.size() < first + count + 1) out.resize(first + count + 1, 0.0);
    // holdPhase starts at a full period so that pitched noise draws a value on its first sample
    // instead of playing the 0 in held.
    double phase = 0.0, held = 0.0, holdPhase = 1.0;
    // State-variable filter.
    double low = 0.0, band = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Sweep position over hold and release together, so the end pitch is reached as the note
        // dies away, not when it is let go.
        const double k = std::min(1.0, t / std::max(length, 1e-9));
        double f = freq;
        // Halfway from 400 to 100 Hz the exponential sweep is at 200 Hz, an even glide in
        // semitones, and the linear one at 250 Hz.
        if (freqEnd > 0.0) f = v.expSweep ? freq * std::pow(freqEnd / freq, k) : freq + (freqEnd - freq) * k;
        if (v.vibratoDepth > 0.0)
            f *= std::pow(2.0, v.vibratoDepth * std::sin(kTau * v.vibratoRate * t) / 12.0);
        // The phase is summed from the current f rather than worked out from t, which keeps the
        // wave continuous while sweep and vibrato move the pitch.
        phase += f / rate;
        phase -= std::floor(phase);
        double s;
        if (v.wave == "sine")
            s = std::sin(kTau * phase);
        else if (v.wave == "square")
            s = phase < v.duty ? 1.0 : -1.0;
        else if (v.wave == "saw")
            s = 2.0 * phase - 1.0;
        else if (v.wave == "triangle")
            s = 4.0 * std::abs(phase - 0.5) - 1.0;
        else {
            if (v.noiseHold > 0.0) {
                // Pitched noise: a fresh random value every 1/(freq * pitchedNoise) seconds.
                holdPhase += f * v.noiseHold / rate;
                if (holdPhase >= 1.0) {
                    holdPhase -= std::floor(holdPhase);
                    held = noise.next();
                }
                s = held;
            } else {
                s = noise.next();
            }
        }
        if (!v.filter.empty()) {
            double c = v.cutoff;
            if (v.cutoffEnd > 0.0) c = v.cutoff * std::pow(v.cutoffEnd / v.cutoff, k);
            // Run twice per sample (2x oversampled): the state-variable filter stays stable up to
            // high cutoffs (hi-hats).
            double fc = 2.0 * std::sin(3.14159265 * std::min(c, rate * 0.45) / (2.0 * rate));
            // A q below 0.5 counts as 0.5, so damp never exceeds 2.
            double damp = 1.0 / std::max(v.q, 0.5);
            double high = 0.0;
            for (int pass = 0; pass < 2; ++pass) {
                high = s - low - damp * band;
                band += fc * high;
                low += fc * band;
            }
            s = v.filter == "lowpass" ? low : (v.filter == "highpass" ? high : band);
        }
        // Dividing by the tanh of the same factor keeps an input of 1 at 1, so more drive changes
        // the shape without raising full scale.
        if (v.drive > 0.0) s = std::tanh(s * (1.0 + v.drive)) / std::tanh(1.0 + v.drive);
        double amp = envelope(v, t, hold) * v.volume * gain;
        if (v.tremoloDepth > 0.0)
            amp *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTau * v.tremoloRate * t));
        out[first + i] += s * amp;
    }
}

// "C4", "F#3", "Bb2" -> Hz.
double noteFrequency(const std::string& n) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (n.size() < 2 || !base.count(static_cast<char>(std::toupper(n[0]))))
        throw std::runtime_error("bad note '" + n + "'");
    int semis = base.at(static_cast<char>(std::toupper(n[0])));
    size_t i = 1;
    if (n[i] == '#')
        ++semis, ++i;
    else if (n[i] == 'b')
        --semis, ++i;
    // stoi throws when no number follows; render catches that and adds the track's index.
    int octave = std::stoi(n.substr(i));
    int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Pattern tokens "C4:1", "C4+E4+G4:2" (a chord), "x:0.5" (a hit at the voice's own pitch),
// "r:1" (rest); lengths in beats.
struct Step {
    std::vector<double> freqs;  // empty: rest
    double beats = 1.0;
};

// A token without a colon lasts one beat. A rest still becomes a step, with no pitches, because
// render needs its length to move time on.
std::vector<Step> parsePattern(const std::string& text, double voiceFreq) {
    std::vector<Step> steps;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        std::string tok = text.substr(pos, end - pos);
        pos = end;
        Step s;
        size_t colon = tok.find(':');
        std::string what = tok.substr(0, colon);
        if (colon != std::string::npos) s.beats = std::stod(tok.substr(colon + 1));
        if (what == "r") {
        } else if (what == "x") {
            s.freqs.push_back(voiceFreq);
        } else {
            size_t a = 0;
            // For "C4+E4" a goes 0, 3, 6 and stops past size 5. The <= lets a trailing "+" or an
            // empty name reach noteFrequency as an empty string, which throws.
            while (a <= what.size()) {
                size_t b = what.find('+', a);
                if (b == std::string::npos) b = what.size();
                s.freqs.push_back(noteFrequency(what.substr(a, b - a)));
                a = b + 1;
            }
        }
        steps.push_back(s);
    }
    // render takes the step index modulo the number of steps, so there must be at least one.
    if (steps.empty()) throw std::runtime_error("an empty pattern");
    return steps;
}

}  // namespace

Rendered render(const Json& recipe, const std::string& name) {
    Rendered r;
    r.sampleRate = static_cast<int>(num(recipe, "sampleRate", 44100));
    r.loop = recipe.value("loop", false);
    const int rate = r.sampleRate;
    Noise noise(hash(name));
    std::vector<double> mix;

    const double bpm = num(recipe, "bpm", 60.0);
    const double beat = 60.0 / bpm;
    // Seconds. Four bars of four beats at 120 bpm make 16 * 0.5 = 8; bars wins over length when
    // both are given, and 0 means no fixed length.
    const double loopLength = recipe.contains("bars")
                                  ? num(recipe, "bars", 1) * num(recipe, "beatsPerBar", 4) * beat
                                  : num(recipe, "length", 0.0);

    if (recipe.contains("layers")) {
        size_t li = 0;
        for (const Json& layer : recipe["layers"]) {
            try {
                Voice v = readVoice(layer);
                double start = num(layer, "start", 0.0);
                double hold = num(layer, "hold", std::max(0.0, v.attack + v.decay));
                int count = static_cast<int>(num(layer, "repeat", 1));
                // By default each repeat starts when the one before has finished its release.
                double every = num(layer, "every", hold + v.release);
                double pitchStep = num(layer, "pitchStep", 0.0);  // semitones per repeat
                double jitter = num(layer, "pitchJitter", 0.0);   // semitones, random per repeat
                for (int k = 0; k < count; ++k) {
                    // A value is drawn even when the jitter is 0, so each repeat moves the shared
                    // noise on by one; skipping the draw would alter the noise that follows.
                    double shift = std::pow(2.0, (pitchStep * k + jitter * noise.next()) / 12.0);
                    // The target moves by the same ratio as the start, so each repeat sweeps over
                    // the same interval.
                    double fe = v.freqEnd > 0.0 ? v.freqEnd * shift : -1.0;
                    renderNote(mix, rate, v, start + every * k, hold, v.freq * shift, fe, 1.0, noise);
                }
            } catch (const std::exception& e) {
                throw std::runtime_error("layers/" + std::to_string(li) + ": " + e.what());
            }
            ++li;
        }
    }
    if (recipe.contains("tracks")) {
        size_t ti = 0;
        for (const Json& track : recipe["tracks"]) {
            try {
                Voice v = readVoice(track.value("voice", Json::object()));
                auto steps = parsePattern(track.at("notes").get<std::string>(), v.freq);
                double gate = num(track, "gate", 0.85);  // part of each step the note is held
                double total = loopLength > 0.0 ? loopLength : 0.0;
                double t = num(track, "start", 0.0) * beat;
                double slide = num(track, "slide", 0.0);  // semitones each note bends by
                size_t i = 0;
                // Without a loop length the pattern plays once.
                while (total > 0.0 ? t < total - 1e-9 : i < steps.size()) {
                    const Step& s = steps[i % steps.size()];
                    double len = s.beats * beat;
                    for (double f : s.freqs) {
                        double fe = slide != 0.0 ? f * std::pow(2.0, slide / 12.0) : -1.0;
                        // Chord notes share the level by the square root of their number: three
                        // notes play at about 0.58 each.
                        renderNote(mix, rate, v, t, len * gate, f, fe, 1.0 / std::sqrt(s.freqs.size()),
                                   noise);
                    }
                    t += len;
                    ++i;
                }
            } catch (const std::exception& e) {
                throw std::runtime_error("tracks/" + std::to_string(ti) + ": " + e.what());
            }
            ++ti;
        }
    }
    // Tracks made only of rests end here too, since a rest adds nothing to the mix.
    if (mix.empty()) throw std::runtime_error("the recipe makes no sound (no layers or tracks)");

    if (recipe.contains("echo")) {
        double delay = num(recipe["echo"], "delay", 0.15), fb = num(recipe["echo"], "feedback", 0.3);
        size_t d = static_cast<size_t>(delay * rate);
        size_t tail = r.loop ? 0 : static_cast<size_t>(delay * rate * 4);
        mix.resize(mix.size() + tail, 0.0);
        // Going forward reads samples that already carry echo, so one pass gives repeats at 0.3,
        // 0.09, 0.027 and so on for a feedback of 0.3. One-shots get four delays of extra room for
        // them.
        for (size_t i = d; i < mix.size(); ++i) mix[i] += mix[i - d] * fb;
    }
    if (r.loop && loopLength > 0.0) {
        // Everything that rings past the loop's end continues at its start.
        size_t n = static_cast<size_t>(loopLength * rate);
        // Sample n + 5 is added to sample 5. The modulo also folds tails longer than the whole
        // loop.
        for (size_t i = n; i < mix.size(); ++i) mix[i % n] += mix[i];
        mix.resize(n);
    } else if (loopLength > 0.0) {
        mix.resize(static_cast<size_t>(loopLength * rate), 0.0);
    }
    // Gentle fades against clicks at the ends of one-shots.
    if (!r.loop) {
        // Comes after the cut to length so that it acts on the final end: at 44100 Hz the last 176
        // samples fall to exactly 0, or fewer in a very short sound. Loops skip it, as it would
        // leave a dip at the seam.
        size_t fade = std::min<size_t>(mix.size() / 4, static_cast<size_t>(0.004 * rate));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    // Not zero, so that a silent mix does not divide by zero below.
    double peak = 1e-9;
    for (double s : mix) {
        // Tested before max, which would pass over a NaN and leave the peak looking normal.
        if (!std::isfinite(s)) throw std::runtime_error("the mix went out of range (an unstable filter?)");
        peak = std::max(peak, std::abs(s));
    }
    // The loudest sample lands on gain, so the volumes in a recipe only set the balance between
    // its voices.
    double gain = num(recipe, "gain", 0.85) / peak;
    r.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) r.samples[i] = static_cast<float>(mix[i] * gain);
    return r;
}

bool writeWav(const std::string& path, const Rendered& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sound.sampleRate));
    u32(static_cast<uint32_t>(sound.sampleRate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : sound.samples) {
        // Clamped first because a recipe gain above 1 gives samples outside the 16-bit range,
        // which would wrap round in the cast.
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
