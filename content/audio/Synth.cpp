/*
 * Builds a mono sample buffer by summing tones and filtered noise into it. Note and Noise compute
 * one sample at a time and pass it to Add, which decides whether a sample outside the buffer wraps
 * or is dropped. Tremolo and Normalize rescale what is already there, so they belong after the
 * layers they should affect, with Normalize last if the peak is to hold.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
constexpr double kTau = 6.283185307179586;

// One cycle of a sine, read with linear interpolation: std::sin per sample dominated the build.
struct SineTable {
  static constexpr int kSize = 4096;
  // The extra entry repeats the start of the cycle, so v[i + 1] stays in range for the last index,
  // 4095.
  float v[kSize + 1];
  SineTable() {
    for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(kTau * i / kSize));
  }
  float operator()(double p) const {
    const double x = p * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return v[i] + f * (v[i + 1] - v[i]);
  }
};
const SineTable sine;

float Osc(Wave w, double p) {  // p in cycles, [0, 1)
  switch (w) {
    case Wave::Sine:
      return sine(p);
    case Wave::Square:
      return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw:
      return static_cast<float>(0.7 * (2 * p - 1));
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
  return 0;
}
}  // namespace

Synth::Synth(double seconds, bool loop, uint32_t seed)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * kRate), 0.0f),
      loop_(loop),
      state_(seed | 1) {}

void Synth::Add(int64_t i, float v) {
  const int64_t n = static_cast<int64_t>(samples_.size());
  if (i >= 0 && i < n) {
    samples_[static_cast<size_t>(i)] += v;
    return;
  }
  if (n == 0) return;
  if (loop_)
    i = ((i % n) + n) % n;
  else if (i < 0 || i >= n)
    return;
  samples_[static_cast<size_t>(i)] += v;
}

float Synth::NextNoise() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void Synth::Note(double start, double length, double hz, double amp, Wave wave, double attack,
                 double release, double toHz, double vibrato) {
  const int64_t first = static_cast<int64_t>(start * kRate);
  const int64_t count = static_cast<int64_t>(length * kRate);
  if (count <= 0) return;
  if (toHz <= 0) toHz = hz;
  // Glide and body decay are geometric, so both advance by one multiplication per sample.
  const double glide = std::pow(toHz / hz, 1.0 / count);
  // Over the whole note the body falls to e^-3, about 5%, when the release exceeds half the
  // length, otherwise to e^-0.9, about 41%. The linear release ramp comes on top of this.
  const double bodyDecay = std::exp(-3.0 * (release > length * 0.5 ? 1.0 : 0.3) / count);
  const double vibratoStep = kTau * 5.5 / kRate;
  const int64_t attackEnd = static_cast<int64_t>(attack * kRate);
  const int64_t releaseStart = count - static_cast<int64_t>(release * kRate);
  double f = hz, body = 1, phase = 0, vibratoPhase = 0;
  for (int64_t k = 0; k < count; ++k) {
    double env = k < attackEnd ? static_cast<double>(k) / attackEnd : 1.0;
    if (k >= releaseStart) env *= static_cast<double>(count - k) / (count - releaseStart);
    double fNow = f;
    if (vibrato > 0) {
      fNow *= 1.0 + vibrato * sine(vibratoPhase);
      vibratoPhase += vibratoStep / kTau;
      if (vibratoPhase >= 1) vibratoPhase -= 1;
    }
    phase += fNow / kRate;
    // The table and the other waves need a phase below 1. A high pitch can step past a whole
    // cycle, hence floor rather than subtracting 1.
    if (phase >= 1) phase -= std::floor(phase);
    Add(first + k, static_cast<float>(amp * env * body) * Osc(wave, phase));
    f *= glide;
    body *= bodyDecay;
  }
}

void Synth::Noise(double start, double length, double amp, double fromHz, double toHz,
                  double attack, double decay) {
  const int64_t first = static_cast<int64_t>(start * kRate);
  const int64_t count = static_cast<int64_t>(length * kRate);
  if (count <= 0) return;
  const double glide = std::pow(toHz / fromHz, 1.0 / count);
  // The level reaches e^-3, about 5%, after `decay` seconds.
  const double fall = decay > 0 ? std::exp(-3.0 / (decay * kRate)) : 1.0;
  double cutoff = fromHz, level = 1;
  float low = 0, a = 0, gain = 1;
  for (int64_t k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / kRate;
    // One-pole low-pass; its coefficient and the loudness make-up follow the cut-off, refreshed
    // every 32 samples (the glide is slow next to that).
    if (k % 32 == 0) {
      a = static_cast<float>(1.0 - std::exp(-kTau * cutoff / kRate));
      // Darker noise is quieter, so it is boosted: a 500 Hz cut-off gives sqrt(11.025), about 3.3.
      // From about 5.5 kHz up the gain is 1.
      gain = static_cast<float>(std::clamp(std::sqrt(kRate / (4.0 * cutoff)), 1.0, 6.0));
    }
    low += a * (NextNoise() - low);
    double env = attack > 0 && t < attack ? t / attack : 1.0;
    const double left = length - t;
    // A fade over the last 10 ms avoids a click where the noise stops.
    if (left < 0.01) env *= left / 0.01;
    Add(first + k, static_cast<float>(amp * env * level) * gain * low);
    cutoff *= glide;
    level *= fall;
  }
}

void Synth::Tremolo(double hz, double depth) {
  for (size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The factor swings between 1 and 1 - depth, starting at 1. A loop joins smoothly only if hz
    // times its length is a whole number.
    samples_[i] *= static_cast<float>(1.0 - depth * 0.5 * (1 - std::cos(kTau * hz * t)));
  }
}

void Synth::Normalize(float peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::abs(s));
  // Silence is left alone, which also avoids dividing by zero.
  if (m <= 0) return;
  const float k = peak / m;
  for (float& s : samples_) s *= k;
}

}  // namespace content
