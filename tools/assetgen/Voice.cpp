/*
 * Turns recipe entries into sound sources that add themselves to a clip's sample buffer. makeVoice
 * picks a class by its type name, the constructor reads the keys, and leftover keys are then
 * rejected. Noise, tone and modal sources share one render path: fill a private buffer, filter it,
 * then shape its level while mixing. The events source instead builds a fresh voice per event and
 * renders it at its own time. Rendering draws its randomness from the caller's seed, so the order
 * and number of draws shape the sound.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "Filter.h"
#include "Noise.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Attack, hold, then an exponential decay given as the time to fall by 60 dB; a short
// release at the end of the voice so a cut never clicks.
struct Envelope {
    float attack = 0.002f, hold = 0, decay = 0, release = 0.005f;

    explicit Envelope(const Params& p)
        : attack(p.number("attack", 0.002f, 0, 600)),
          hold(p.number("hold", 0, 0, 600)),
          decay(p.number("decay", 0, 0, 600)),
          release(p.number("release", 0.005f, 0, 600)) {}

    // Length after which the voice is inaudible (80 dB down), or 0 when it sustains.
    double audibleLength() const { return decay > 0 ? attack + hold + decay * 80.0 / 60.0 : 0; }

    // Both times are seconds from the start of the voice. The stages multiply, so the release eats
    // into the tail instead of extending the voice. One full decay gives 10^-3, or -60 dB: with
    // decay 0.6, the level 0.3 s into the decay is 10^-1.5, about 0.032.
    float at(double t, double length) const {
        float a = attack > 0 && t < attack ? static_cast<float>(t / attack) : 1.0f;
        if (decay > 0 && t > attack + hold)
            a *= static_cast<float>(std::pow(10.0, -3.0 * (t - attack - hold) / decay));
        double left = length - t;
        if (release > 0 && left < release) a *= static_cast<float>(std::max(0.0, left / release));
        return a;
    }
};

// What every source voice shares: when it plays, how loud, its envelope, filters and
// an optional slow random flicker of its level.
class SourceVoice : public Voice {
public:
    // finish() is left to makeVoice, because the derived constructors still have keys of their own
    // to read from p.
    explicit SourceVoice(const Params& p)
        : start_(p.number("start", 0, 0, 600)),
          duration_(p.number("duration", 0, 0, 600)),
          gain_(p.number("gain", 1, 0, 100)),
          envelope_(p) {
        if (p.has("filter")) {
            const auto& f = p.raw("filter");
            if (f.is_array()) {
                for (const Params& item : p.children("filter", "filter")) {
                    filters_.emplace_back(item);
                    item.finish();
                }
            } else {
                Params item = p.child("filter");
                filters_.emplace_back(item);
                item.finish();
            }
        }
        if (p.has("flicker")) {
            Params f = p.child("flicker");
            flickerRate_ = f.number("rate", 8, 0.01f, 1000);
            flickerDepth_ = f.number("depth", 0.5f, 0, 1);
            f.finish();
        }
        if (p.has("tremolo")) {
            Params f = p.child("tremolo");
            tremoloRate_ = f.number("rate", 10, 0.01f, 2000);
            tremoloDepth_ = f.number("depth", 1, 0, 1);
            tremoloSharpness_ = f.number("sharpness", 1, 1, 64);
            f.finish();
        }
    }

    void render(std::vector<float>& out, uint64_t seed, double offset) const override {
        // May be negative, since a jittered event can begin before the clip does. The mixing loop
        // drops those early samples.
        auto first = static_cast<long long>(std::llround((offset + start_) * kSampleRate));
        if (first >= static_cast<long long>(out.size())) return;
        // An explicit duration wins. Otherwise the longer of the envelope and the source's own
        // ringing counts, and 0 from both means a sustained sound that fills the rest of the clip.
        double length =
            duration_ > 0 ? duration_ : std::max(envelope_.audibleLength(), naturalLength());
        if (length <= 0) length = static_cast<double>(out.size()) / kSampleRate - offset - start_;
        long long count = std::min(static_cast<long long>(std::ceil(length * kSampleRate)),
                                   static_cast<long long>(out.size()) - first);
        if (count <= 0) return;
        // Clipping has to shorten the length too, so that the release fades to the new end. A 2 s
        // voice starting 1.5 s into a 2 s clip gets length 0.5 and fades out there instead of
        // being cut.
        length = std::min(length, static_cast<double>(count) / kSampleRate);
        std::vector<float> buffer(static_cast<size_t>(count));
        Rng rng(seed);
        generate(buffer, rng);
        for (const Filter& f : filters_) f.process(buffer.data(), static_cast<int>(count));
        uint32_t flickerSeed = static_cast<uint32_t>(rng.next());
        for (long long i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            float level = gain_ * envelope_.at(t, length);
            if (flickerDepth_ > 0) {
                float n = 0.5f + 0.5f * noise1(static_cast<float>(t * flickerRate_), flickerSeed);
                level *= 1 - flickerDepth_ * n;
            }
            if (tremoloDepth_ > 0) {
                // Sharper pulses are narrower peaks of the same period: rotor blades, gun shots.
                double pulse =
                    std::pow(0.5 + 0.5 * std::cos(kTwoPi * tremoloRate_ * t), tremoloSharpness_);
                // Depth 0.8 moves the level between 0.2 and 1. A quarter period in, the pulse is
                // 0.5 at sharpness 1 but 0.5^4 = 0.0625 at sharpness 4.
                level *= static_cast<float>(1 - tremoloDepth_ + tremoloDepth_ * pulse);
            }
            if (first + i >= 0)
                out[static_cast<size_t>(first + i)] += buffer[static_cast<size_t>(i)] * level;
        }
    }

protected:
    // Fills the buffer with the raw source, before filters and envelope.
    virtual void generate(std::vector<float>& buffer, Rng& rng) const = 0;
    // How long the source rings by itself, for sources that decay on their own.
    virtual double naturalLength() const { return 0; }

private:
    float start_, duration_, gain_;
    Envelope envelope_;
    std::vector<Filter> filters_;
    float flickerRate_ = 0, flickerDepth_ = 0;
    float tremoloRate_ = 0, tremoloDepth_ = 0, tremoloSharpness_ = 1;
};

class NoiseVoice : public SourceVoice {
public:
    explicit NoiseVoice(const Params& p)
        : SourceVoice(p),
          spectrum_(p.choice<Spectrum>(
              "color", "white",
              {{"white", Spectrum::White}, {"pink", Spectrum::Pink}, {"brown", Spectrum::Brown}})) {
    }

protected:
    void generate(std::vector<float>& buffer, Rng& rng) const override {
        float p0 = 0, p1 = 0, p2 = 0, brown = 0;
        for (float& s : buffer) {
            // One draw per sample whatever the colour, so changing the colour leaves the flicker
            // seed, drawn after generate, as it was.
            float white = static_cast<float>(rng.range(-1, 1));
            switch (spectrum_) {
                case Spectrum::White:
                    s = white;
                    break;
                case Spectrum::Pink:
                    // Paul Kellet's economy pink filter.
                    p0 = 0.99765f * p0 + white * 0.0990460f;
                    p1 = 0.96300f * p1 + white * 0.2965164f;
                    p2 = 0.57000f * p2 + white * 1.0526913f;
                    s = 0.25f * (p0 + p1 + p2 + white * 0.1848f);
                    break;
                case Spectrum::Brown:
                    // A leaky running sum: dividing by 1.02 pulls it back towards zero, so it
                    // cannot drift beyond -1..1. Its steps are small, hence the gain below.
                    brown = (brown + 0.02f * white) / 1.02f;
                    s = 3.5f * brown;
                    break;
            }
        }
    }

private:
    enum class Spectrum { White, Pink, Brown };
    Spectrum spectrum_;
};

class ToneVoice : public SourceVoice {
public:
    explicit ToneVoice(const Params& p)
        : SourceVoice(p),
          wave_(p.choice<Wave>("wave", "sine",
                               {{"sine", Wave::Sine},
                                {"square", Wave::Square},
                                {"saw", Wave::Saw},
                                {"triangle", Wave::Triangle}})),
          freq_(p.number("freq", 440, 1, 20000)),
          freqEnd_(p.number("freqEnd", freq_, 1, 20000)),
          sweep_(p.number("sweepTime", 0, 0, 600)) {
        if (p.has("vibrato")) {
            Params v = p.child("vibrato");
            vibratoRate_ = v.number("rate", 5, 0.01f, 2000);
            vibratoDepth_ = v.number("depth", 1, 0, 48);
            v.finish();
        }
    }

protected:
    // Adds up phase from the momentary frequency, so sweeps and vibrato bend the pitch without
    // jumps in the waveform. With no sweep time, the sweep spans the whole buffer.
    void generate(std::vector<float>& buffer, Rng&) const override {
        double sweepSamples =
            sweep_ > 0 ? sweep_ * kSampleRate : static_cast<double>(buffer.size());
        double phase = 0;
        for (size_t i = 0; i < buffer.size(); ++i) {
            double t = std::min(1.0, static_cast<double>(i) / std::max(sweepSamples, 1.0));
            // Equal times give equal pitch ratios: from 440 to 1760 Hz, the halfway point is 880,
            // not 1100. After the sweep t stays at 1, which holds freqEnd_.
            double f = freq_ * std::pow(static_cast<double>(freqEnd_) / freq_, t);
            if (vibratoDepth_ > 0) {
                double seconds = static_cast<double>(i) / kSampleRate;
                f *= std::exp2(vibratoDepth_ / 12.0 * std::sin(kTwoPi * vibratoRate_ * seconds));
            }
            buffer[i] = static_cast<float>(waveAt(phase - std::floor(phase)));
            phase += f / kSampleRate;
        }
    }

private:
    enum class Wave { Sine, Square, Saw, Triangle };

    // Expects the position within one period, from 0 up to 1. The triangle runs from -1 at 0 to 1
    // at 0.5 and back.
    double waveAt(double cycle) const {
        switch (wave_) {
            case Wave::Sine:
                return std::sin(kTwoPi * cycle);
            case Wave::Square:
                return cycle < 0.5 ? 1 : -1;
            case Wave::Saw:
                return 2 * cycle - 1;
            case Wave::Triangle:
                return 1 - 4 * std::fabs(cycle - 0.5);
        }
        return 0;
    }

    Wave wave_;
    // freq_ must stay declared before freqEnd_: members initialise in declaration order, and freq_
    // is the default for freqEnd_.
    float freq_, freqEnd_, sweep_;
    float vibratoRate_ = 0, vibratoDepth_ = 0;
};

// Struck resonances: each partial is a sine that rings down over its own time.
class ModalVoice : public SourceVoice {
public:
    explicit ModalVoice(const Params& p)
        : SourceVoice(p),
          pitch_(p.number("pitch", 1, 0.01f, 100)),
          detune_(p.number("detune", 0, 0, 0.5f)) {
        const auto& list = p.raw("partials");
        const char* shape = "must be a list of [freq, gain, decay]";
        if (!list.is_array() || list.empty()) p.failKey("partials", shape);
        for (const auto& item : list) {
            if (!item.is_array() || item.size() != 3) p.failKey("partials", shape);
            Partial partial{p.numberIn("partials", item[0]) * pitch_,
                            p.numberIn("partials", item[1]), p.numberIn("partials", item[2])};
            if (partial.freq < 1 || partial.gain < 0 || partial.decay <= 0) {
                p.failKey("partials",
                          "needs a frequency of at least 1 Hz, a gain >= 0 and a decay > 0");
            }
            partials_.push_back(partial);
        }
    }

protected:
    void generate(std::vector<float>& buffer, Rng& rng) const override {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        for (const Partial& partial : partials_) {
            // Detune 0.01 shifts a partial by up to 1% either way, anew for each render. The draw
            // comes before the skip below, so a skipped partial does not change the detuning of
            // later ones.
            double f = partial.freq * (1 + detune_ * rng.range(-1, 1));
            if (f >= kSampleRate * 0.45) continue;
            // A rotating phasor with a per-sample decay: no sin() per sample.
            double w = kTwoPi * f / kSampleRate,
                   damp = std::pow(10.0, -3.0 / (partial.decay * kSampleRate));
            // The phasor starts at angle 0, where the sine is 0, so a partial begins without a
            // click. The damping multiplies up to 10^-3 after partial.decay seconds.
            double c = std::cos(w), s = std::sin(w), re = 1, im = 0, amp = partial.gain;
            for (float& sample : buffer) {
                sample += static_cast<float>(im * amp);
                // Held apart because the next line still needs the old re.
                double nre = re * c - im * s;
                im = re * s + im * c;
                re = nre;
                amp *= damp;
            }
        }
    }

    // Uses the same 80 dB limit as the envelope: partials with decays of 0.3 and 1.5 s give 2 s.
    double naturalLength() const override {
        double longest = 0;
        for (const Partial& p : partials_) longest = std::max(longest, p.decay * 80.0 / 60.0);
        return longest;
    }

private:
    struct Partial {
        float freq, gain, decay;
    };
    float pitch_, detune_;
    std::vector<Partial> partials_;
};

// Many short copies of one voice scattered in time. Any number in the event's voice
// may be a [lo, hi] range, drawn afresh for each event.
class EventsVoice : public Voice {
public:
    explicit EventsVoice(const Params& p)
        : count_(p.integer("count", 10, 0, 5000)),
          start_(p.number("start", 0, 0, 600)),
          span_(p.number("span", 0, 0, 600)),
          bias_(p.number("bias", 1, 0.1f, 20)),
          even_(p.choice<bool>("spacing", "random", {{"random", false}, {"even", true}})),
          jitter_(p.number("jitter", 0, 0, 1)),
          voice_(p.raw("voice")),
          where_(p.where() + ": voice") {
        if (!voice_.is_object()) p.failKey("voice", "must be an object");
        if (voice_.value("type", "") == "events") p.failKey("voice", "cannot itself be events");
        // Builds a throwaway voice so that mistakes in the nested recipe show up on loading, even
        // when count is 0. The fixed seed makes this check repeatable; ranges are tested with one
        // sample draw only.
        Rng probe(1);
        Params check(voice_, where_, &probe);
        makeVoice(check);
    }

    void render(std::vector<float>& out, uint64_t seed, double offset) const override {
        Rng rng(seed);
        double clip = static_cast<double>(out.size()) / kSampleRate;
        double span = span_ > 0 ? span_ : clip - offset - start_;
        for (int i = 0; i < count_; ++i) {
            double at = offset + start_;
            if (even_) {
                double slot = span / std::max(count_, 1);
                // With count 4 and span 2 a slot is 0.5 s, so event 1 sits at 0.5 s and jitter 1
                // moves it by up to 0.25 s either way. Event 0 can therefore land before the
                // start.
                at += slot * (i + jitter_ * rng.range(-0.5, 0.5));
            } else {
                // Bias 2 turns a draw of 0.5 into 0.25 of the span, crowding the start; a bias
                // below 1 crowds the end.
                at += span * std::pow(rng.uniform(), bias_);
            }
            // The recipe's ranges get a generator of their own, so adding a range to the voice
            // does not move later events or change their seeds.
            Rng ranges(rng.next());
            Params params(voice_, where_, &ranges);
            makeVoice(params)->render(out, rng.next(), at);
        }
    }

private:
    int count_;
    float start_, span_, bias_;
    bool even_;
    float jitter_;
    nlohmann::json voice_;
    std::string where_;
};

template <typename T>
VoicePtr make(const Params& p) {
    return std::make_shared<T>(p);
}

struct VoiceType {
    std::string_view name;
    VoicePtr (*make)(const Params&);
};

// A new type needs an entry here and its name in the error text of makeVoice.
constexpr VoiceType kVoiceTypes[] = {{"noise", make<NoiseVoice>},
                                     {"tone", make<ToneVoice>},
                                     {"modal", make<ModalVoice>},
                                     {"events", make<EventsVoice>}};

}  // namespace

VoicePtr makeVoice(const Params& p) {
    std::string type = p.text("type");
    for (const VoiceType& entry : kVoiceTypes) {
        if (entry.name == type) {
            VoicePtr voice = entry.make(p);
            p.finish();
            return voice;
        }
    }
    // Relies on failKey not returning, as there is no voice to give back here.
    p.failKey("type", "\"" + type + "\" is not one of noise, tone, modal, events");
}

}  // namespace assetgen
