#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
constexpr double kTau = 6.283185307179586;

float Osc(Wave w, double phase) {  // phase in cycles
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw: return static_cast<float>(0.7 * (2 * p - 1));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
  return 0;
}
}  // namespace

Synth::Synth(double seconds, bool loop, uint32_t seed)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * kRate), 0.0f), loop_(loop), state_(seed | 1) {}

void Synth::Add(int64_t i, float v) {
  const int64_t n = static_cast<int64_t>(samples_.size());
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
  if (toHz <= 0) toHz = hz;
  double phase = 0;
  for (int64_t k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double u = t / length;
    double env = attack > 0 && t < attack ? t / attack : 1.0;
    const double left = length - t;
    if (release > 0 && left < release) env *= left / release;
    env *= std::exp(-3.0 * std::max(0.0, u - 0.0) * (release > length * 0.5 ? 1.0 : 0.3));
    double f = hz * std::pow(toHz / hz, u);
    if (vibrato > 0) f *= 1.0 + vibrato * std::sin(kTau * 5.5 * t);
    phase += f / kRate;
    Add(first + k, static_cast<float>(amp * env) * Osc(wave, phase));
  }
}

void Synth::Noise(double start, double length, double amp, double fromHz, double toHz, double attack,
                  double decay) {
  const int64_t first = static_cast<int64_t>(start * kRate);
  const int64_t count = static_cast<int64_t>(length * kRate);
  float low = 0;
  for (int64_t k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double u = t / length;
    const double cutoff = fromHz * std::pow(toHz / fromHz, u);
    const float a = static_cast<float>(1.0 - std::exp(-kTau * cutoff / kRate));
    low += a * (NextNoise() - low);
    const double gain = std::clamp(std::sqrt(kRate / (4.0 * cutoff)), 1.0, 6.0);  // keep loudness
    double env = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) env *= std::exp(-3.0 * t / decay);
    const double left = length - t;
    if (left < 0.01) env *= left / 0.01;
    Add(first + k, static_cast<float>(amp * env * gain) * low);
  }
}

void Synth::Tremolo(double hz, double depth) {
  for (size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    samples_[i] *= static_cast<float>(1.0 - depth * 0.5 * (1 - std::cos(kTau * hz * t)));
  }
}

void Synth::Normalize(float peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::abs(s));
  if (m <= 0) return;
  const float k = peak / m;
  for (float& s : samples_) s *= k;
}

}  // namespace content
