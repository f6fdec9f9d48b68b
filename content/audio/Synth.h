#pragma once
// A small additive synthesizer for the game's procedural sounds: notes with attack/release and
// pitch glides, filtered noise, and a loop mode where tails wrap round to the start so music and
// ambiences repeat without a seam. Noise comes from its own generator so building sounds never
// disturbs the game's random sequence.
#include <cstdint>
#include <vector>

namespace content {

enum class Wave { Sine, Square, Saw, Triangle };

class Synth {
 public:
  static constexpr int kRate = 22050;

  Synth(double seconds, bool loop, uint32_t seed = 1);

  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  // A tone from `start` lasting `length` s, gliding to `toHz` when given, with linear attack and
  // exponential release (release seconds at the end of the note).
  void Note(double start, double length, double hz, double amp, Wave wave = Wave::Sine,
            double attack = 0.005, double release = 0.05, double toHz = 0, double vibrato = 0);
  // Noise through a one-pole low-pass whose cut-off glides from `fromHz` to `toHz`; amplitude
  // follows attack then decay^(t) shape (decay = seconds to fall to ~5%, 0 = flat).
  void Noise(double start, double length, double amp, double fromHz, double toHz,
             double attack = 0.002, double decay = 0);
  // Multiplies the whole buffer by a tremolo (0..1 depth at `hz`).
  void Tremolo(double hz, double depth);
  // Scales so the loudest sample is `peak`.
  void Normalize(float peak = 0.9f);
  std::vector<float> Take() { return std::move(samples_); }

 private:
  void Add(int64_t i, float v);
  float NextNoise();

  std::vector<float> samples_;
  bool loop_;
  uint32_t state_;
};

}  // namespace content
