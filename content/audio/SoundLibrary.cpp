/*
 * Turns a sound's name into a clip synthesized in code. Recipes() maps names to functions that
 * make the samples; Get() wraps such a function in a deferred clip and keeps it in Cache(), so
 * later calls share it. The samples come when a clip is prepared: by BuildAll on the calling
 * thread, by the worker of PrepareAllInBackground, or at first play. The cache has no lock, and
 * the worker gets its clips ready collected instead of reading it, so calls to Get and ClearCache
 * must not overlap on different threads.
 */
#include "content/audio/SoundLibrary.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/Synth.h"
#include "engine/core/BackgroundPriority.h"

// Each sound is a short recipe on the synthesizer. Music is three loops of eight bars (chord pad,
// bass, arpeggio, drums) in different keys, tempi and moods; ambiences are seamless loops.
namespace content {
namespace {
using engine::AudioClip;

// Peaks that leave the mix headroom: music, the mini-gun, a rocket and two blasts sounding at
// once, with the fight's smaller sounds, stay below full scale at both volumes full.
constexpr float kMusicPeak = 0.4f;
constexpr float kBlastPeak = 0.5f;
// Shared by the mini-gun and the rocket; enemyFireSound sets its own peak of 0.85.
constexpr float kWeaponPeak = 0.38f;

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 57 gives 220 Hz
// and 81 gives 880 Hz.
double Hz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The recipes fill this by position, so a field added or moved here means changing each Music call
// as well.
struct MusicStyle {
  // Sets the loop's length too: eight bars of four beats last 15 s at 128 and about 18.5 s at 104.
  double bpm;
  int roots[8];  // one chord root (MIDI) per bar
  // Bar by bar beside roots: true lowers the chord's third by one semitone.
  bool minor[8];
  // Zero leaves the part out, since its loop then runs no pass; the same holds for arpPerBeat and
  // hatsPerBeat.
  int bassPerBeat;  // bass notes per beat
  int arpPerBeat;   // arpeggio notes per beat
  Wave arpWave;
  bool kick, snare;
  int hatsPerBeat;
  uint32_t seed;
};

// Mixes the parts bar by bar into one buffer. The amplitudes given to the notes only weigh the
// parts against each other; the final Normalize sets the level.
std::vector<float> Music(const MusicStyle& m) {
  const double beat = 60.0 / m.bpm, bar = 4 * beat;
  Synth s(8 * bar, true, m.seed);
  for (int b = 0; b < 8; ++b) {
    const double t0 = b * bar;
    // Root 57 gives 57, 60, 64 when minor and 57, 61, 64 when major.
    const int r = m.roots[b], third = r + (m.minor[b] ? 3 : 4), fifth = r + 7;
    for (int n : {r, third, fifth})
      s.Note(t0, bar, Hz(n), 0.06, Wave::Triangle, 0.25, 0.4, 0, 0.003);
    // The bass repeats the root an octave down; each note fills 0.9 of its slot, which leaves a
    // gap before the next.
    for (int k = 0; k < 4 * m.bassPerBeat; ++k) {
      const double len = beat / m.bassPerBeat;
      s.Note(t0 + k * len, len * 0.9, Hz(r - 12), 0.16, Wave::Saw, 0.005, len * 0.5);
    }
    // Root, third, fifth and third again, an octave above the pad; k % 4 walks through them
    // whatever the number of notes per beat.
    const int tones[4] = {r + 12, third + 12, fifth + 12, third + 12};
    for (int k = 0; k < 4 * m.arpPerBeat; ++k) {
      const double len = beat / m.arpPerBeat;
      // Touches only the second half of bars 3 and 7, counted from 0: at four notes per beat, k
      // from 8 to 15 sounds an octave higher.
      const int up = (b % 4 == 3 && k >= 2 * m.arpPerBeat) ? 12 : 0;  // lift at the phrase end
      s.Note(t0 + k * len, len * 0.8, Hz(tones[k % 4] + up), 0.05, m.arpWave, 0.004, len * 0.6);
    }
    for (int q = 0; q < 4; ++q) {
      const double tb = t0 + q * beat;
      // Slow pieces get the kick on beats 0 and 2, those above 120 bpm on all four: "mm" at 104
      // has two per bar, "gp" at 128 has four.
      if (m.kick && (q % 2 == 0 || m.bpm > 120))
        s.Note(tb, 0.18, 130, 0.45, Wave::Sine, 0.001, 0.12, 42);
      // Beats 1 and 3, between the kicks of a slow piece.
      if (m.snare && q % 2 == 1) s.Noise(tb, 0.16, 0.16, 3000, 900, 0.001, 0.08);
      for (int h = 0; h < m.hatsPerBeat; ++h)
        s.Noise(tb + h * beat / m.hatsPerBeat, 0.035, 0.035, 9000, 7000, 0.0005, 0.02);
    }
  }
  s.Normalize(kMusicPeak);
  return s.Take();
}

// A four-second bed of noise and a low tone, on which extra lays what sets the scene apart. It
// runs before Normalize, so a loud extra pushes the bed down in the finished clip.
std::vector<float> Ambience(uint32_t seed, double hum, const std::function<void(Synth&)>& extra) {
  Synth s(4.0, true, seed);
  s.Noise(0, 4.0, 0.12, hum, hum * 1.2);  // distant city
  s.Note(0, 4.0, 55, 0.03, Wave::Sine, 0.5, 0.5);
  extra(s);
  s.Normalize(0.7f);
  return s.Take();
}

// Noise and a low thump whose timings follow length: at 1.6 s the thump lasts 0.96 s and the
// second noise ends at 1.3 s, inside the clip. body scales the starting pitch of the thump, 90 Hz
// at 1.0.
std::vector<float> Explosion(double length, uint32_t seed, double body) {
  Synth s(length, false, seed);
  s.Noise(0, length, 0.6, 5000, 120, 0.002, length * 0.5);
  s.Note(0, length * 0.6, 90 * body, 0.6, Wave::Sine, 0.002, length * 0.4, 30);
  s.Noise(0.02, length * 0.8, 0.25, 800, 200, 0.01, length * 0.6);
  s.Normalize(kBlastPeak);
  return s.Take();
}

// loops is what SoundLibrary::Loops reports. In each recipe it agrees with the second argument of
// the Synth that is built, and the two must be changed together.
struct Recipe {
  bool loops;
  std::function<std::vector<float>()> make;
};

// Built on first use and not changed afterwards, which Names() relies on. The std::less<>
// comparator lets find() take a string_view without making a string first.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      // Music.
      {"mm",
       {true,
        [] {
          // Only the third bar, root 69, is minor.
          return Music({104,
                        {60, 67, 69, 65, 60, 67, 65, 67},
                        {0, 0, 1, 0, 0, 0, 0, 0},
                        2,
                        4,
                        Wave::Square,
                        true,
                        true,
                        2,
                        11});
        }}},
      {"ss",
       {true,
        [] {
          // No kick and no snare, so the hats are all that is left of the drums; at 92 bpm the
          // loop lasts about 20.9 s.
          return Music({92,
                        {65, 62, 70, 72, 65, 62, 70, 72},
                        {0, 1, 0, 0, 0, 1, 0, 0},
                        1,
                        2,
                        Wave::Triangle,
                        false,
                        false,
                        2,
                        12});
        }}},
      {"gp",
       {true,
        [] {
          // Bars 0, 4 and 6 are minor, and four hats per beat make sixteen in a bar.
          return Music({128,
                        {57, 53, 60, 55, 57, 53, 62, 64},
                        {1, 0, 0, 0, 1, 0, 1, 0},
                        2,
                        4,
                        Wave::Saw,
                        true,
                        true,
                        4,
                        13});
        }}},
      // Looping alerts and machinery.
      {"warningBeep",
       {true,
        [] {
          // Two beeps end at 0.43 s; the silent rest of the second is the pause before the pair
          // repeats.
          Synth s(1.0, true);
          s.Note(0.0, 0.18, 880, 0.5, Wave::Square, 0.004, 0.03);
          s.Note(0.25, 0.18, 880, 0.5, Wave::Square, 0.004, 0.03);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      {"spark",
       {true,
        [] {
          Synth s(1.5, true, 21);
          // The i % 3 term breaks up the even spacing. The last crackle starts at 1.391 + 0.013 =
          // 1.404 s and ends before the loop does.
          for (int i = 0; i < 14; ++i)
            s.Noise(i * 0.107 + (i % 3) * 0.013, 0.05, 0.6, 9000, 3000, 0.0005, 0.02);
          s.Noise(0, 1.5, 0.05, 6000, 6000);
          s.Note(0, 1.5, 120, 0.05, Wave::Saw, 0.1, 0.1);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      {"robotOff",
       {false,
        [] {
          Synth s(1.4, false);
          s.Note(0, 1.3, 420, 0.4, Wave::Saw, 0.01, 0.3, 38);
          // Keeps a ratio of 3:2 to the voice above in both figures, 630 to 420 and 57 to 38.
          s.Note(0, 1.3, 630, 0.15, Wave::Square, 0.01, 0.3, 57);
          s.Noise(1.0, 0.35, 0.3, 1500, 200, 0.005, 0.2);
          s.Normalize(0.8f);
          return s.Take();
        }}},
      // Opening-scene ambiences.
      {"cutScene1",
       {true,
        [] {
          return Ambience(31, 300, [](Synth& s) {  // street and horns
            s.Note(0.6, 0.35, Hz(64), 0.12, Wave::Square, 0.01, 0.05);
            s.Note(0.6, 0.35, Hz(68), 0.1, Wave::Square, 0.01, 0.05);
            s.Note(2.6, 0.2, Hz(62), 0.1, Wave::Square, 0.01, 0.05);
          });
        }}},
      {"cutScene2",
       {true,
        [] {
          return Ambience(32, 350, [](Synth& s) {  // siren in the distance
            // Four wails of one second, end to end, fill the loop exactly.
            for (int i = 0; i < 4; ++i)
              s.Note(i * 1.0, 1.0, 700, 0.08, Wave::Triangle, 0.1, 0.1, 960, 0.0);
          });
        }}},
      {"cutScene3",
       {true,
        [] {
          return Ambience(33, 250, [](Synth& s) {  // fire crackle
            s.Noise(0, 4.0, 0.2, 600, 500);
            // i * 7 % 5 shifts each crackle by 0 to 0.08 s, irregular to the ear but the same on
            // every run; the last one ends at about 3.95 s.
            for (int i = 0; i < 30; ++i)
              s.Noise(i * 0.133 + (i * 7 % 5) * 0.02, 0.03, 0.5, 7000, 3000, 0.0005, 0.01);
          });
        }}},
      {"cutScene4",
       {true,
        [] {
          return Ambience(34, 400, [](Synth& s) {  // murmuring crowd
            // The remainders spread the voices without a random source: voice 3 gets 160 + 111 %
            // 90 = 181 and 140 + 159 % 70 = 159.
            for (int i = 0; i < 12; ++i)
              s.Note(i * 0.33, 0.5, 160 + (i * 37 % 90), 0.05, Wave::Saw, 0.08, 0.2,
                     140 + (i * 53 % 70), 0.02);
          });
        }}},
      {"cutScene6",
       {true,
        [] {
          return Ambience(36, 280, [](Synth& s) {  // alarm bell
            // Sixteen strokes, eight a second, take up the first 2 s; the other half of the loop
            // is left to the bed.
            for (int i = 0; i < 16; ++i)
              s.Note(i * 0.125, 0.11, 1250, 0.12, Wave::Square, 0.001, 0.08);
            s.Tremolo(0.5, 0.6);
          });
        }}},
      {"cutScene7",
       {true,
        [] {
          return Ambience(37, 180, [](Synth& s) {  // wind and engine idle
            s.Noise(0, 4.0, 0.25, 400, 900);
            s.Note(0, 4.0, 48, 0.1, Wave::Saw, 0.2, 0.2);
          });
        }}},
      {"cutScene8",
       {true,
        [] {
          return Ambience(38, 320, [](Synth& s) {  // two-tone alarm
            // Even steps are 880 Hz and odd ones 660 Hz. Eight steps end on 660, so the
            // alternation carries on when the loop starts again.
            for (int i = 0; i < 8; ++i)
              s.Note(i * 0.5, 0.48, i % 2 ? 660 : 880, 0.08, Wave::Square, 0.01, 0.02);
          });
        }}},
      {"cutScene9",
       {true,
        [] {
          return Ambience(39, 220, [](Synth& s) {  // tense pulse
            for (int i = 0; i < 8; ++i) s.Note(i * 0.5, 0.3, 73.4, 0.25, Wave::Sine, 0.01, 0.2, 65);
            s.Note(0, 4.0, Hz(50), 0.06, Wave::Saw, 1.0, 1.0, Hz(51));
          });
        }}},
      {"ignitionFailure",
       {true,
        [] {
          Synth s(2.0, true, 41);
          // Ten turns end at 1.36 s, which leaves about 0.64 s of rest before the loop tries
          // again.
          for (int i = 0; i < 10; ++i) {
            s.Note(i * 0.14, 0.1, 70, 0.35, Wave::Saw, 0.005, 0.05, 55);
            s.Noise(i * 0.14, 0.09, 0.2, 1200, 400, 0.002, 0.05);
          }
          s.Normalize(0.75f);
          return s.Take();
        }}},
      {"carEngine",
       {true,
        [] {
          Synth s(2.0, true, 42);
          // 46 and 92 Hz complete 92 and 184 whole cycles in 2 s, so the waves meet at the loop
          // point. Another pitch or length should keep whole cycles, or the seam may click.
          s.Note(0, 2.0, 46, 0.4, Wave::Saw, 0.01, 0.01);
          s.Note(0, 2.0, 92, 0.15, Wave::Square, 0.01, 0.01);
          s.Noise(0, 2.0, 0.1, 500, 500);
          s.Tremolo(23, 0.3);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      // One-shots.
      {"buttonClickSound",
       {false,
        [] {
          Synth s(0.06, false);
          s.Note(0, 0.05, 1500, 0.6, Wave::Sine, 0.001, 0.04, 900);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      {"enemyDieSound",
       {false,
        [] {
          Synth s(0.7, false, 51);
          s.Note(0, 0.6, 330, 0.4, Wave::Saw, 0.005, 0.3, 90);
          s.Noise(0, 0.3, 0.3, 2500, 400, 0.002, 0.15);
          s.Normalize(0.8f);
          return s.Take();
        }}},
      {"blastSound", {false, [] { return Explosion(1.6, 52, 1.0); }}},
      {"stampSound",
       {false,
        [] {
          Synth s(0.35, false, 53);
          s.Note(0, 0.3, 95, 0.8, Wave::Sine, 0.001, 0.25, 60);
          s.Noise(0, 0.05, 0.4, 4000, 1500, 0.0005, 0.02);
          s.Normalize(0.85f);
          return s.Take();
        }}},
      {"coinSound",
       {false,
        [] {
          Synth s(0.45, false);
          s.Note(0, 0.09, Hz(83), 0.4, Wave::Square, 0.002, 0.03);
          // Starts 0.01 s before the first note ends, so the step up of five semitones has no gap.
          s.Note(0.08, 0.35, Hz(88), 0.4, Wave::Square, 0.002, 0.3);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      {"robotDeath",
       {false,
        [] {
          Synth s(2.4, false, 55);
          s.Note(0, 1.6, 300, 0.35, Wave::Saw, 0.01, 0.6, 30);
          // The blast starts 0.3 s into the falling voice, together with the low thump below.
          s.Noise(0.3, 2.0, 0.6, 4000, 100, 0.002, 1.0);
          s.Note(0.3, 1.2, 70, 0.6, Wave::Sine, 0.002, 0.8, 28);
          s.Normalize(0.9f);
          return s.Take();
        }}},
      {"carCrash",
       {false,
        [] {
          Synth s(1.3, false, 57);
          s.Noise(0, 0.5, 0.7, 7000, 800, 0.001, 0.25);
          // The four pitches are not multiples of a common low tone, which makes them ring like
          // struck metal and not like a note.
          for (double f : {523.0, 811.0, 1247.0, 1873.0})
            s.Note(0.02, 1.2, f, 0.08, Wave::Sine, 0.001, 1.0);
          s.Noise(0.25, 0.8, 0.2, 6000, 3000, 0.001, 0.3);  // glass
          s.Normalize(0.9f);
          return s.Take();
        }}},
      {"dialogueBox",
       {false,
        [] {
          Synth s(0.5, false, 58);
          s.Noise(0, 0.2, 0.2, 800, 5000, 0.05, 0);
          s.Note(0.15, 0.3, Hz(84), 0.3, Wave::Sine, 0.002, 0.25);
          s.Note(0.15, 0.3, Hz(91), 0.15, Wave::Sine, 0.002, 0.25);
          s.Normalize(0.7f);
          return s.Take();
        }}},
      {"levelComplete",
       {false,
        [] {
          Synth s(2.2, false);
          const int notes[] = {72, 76, 79, 84};
          // The first three notes are short steps of 0.15 s; the fourth, an octave above the
          // first, is held for 1.4 s.
          for (int i = 0; i < 4; ++i)
            s.Note(i * 0.15, i == 3 ? 1.4 : 0.16, Hz(notes[i]), 0.35, Wave::Square, 0.004,
                   i == 3 ? 1.0 : 0.05);
          // Enters at 0.45 s = 3 * 0.15, together with the held last note.
          for (int n : {60, 64, 67}) s.Note(0.45, 1.6, Hz(n), 0.15, Wave::Triangle, 0.02, 1.0);
          s.Normalize(0.8f);
          return s.Take();
        }}},
      {"levelFail",
       {false,
        [] {
          Synth s(2.0, false);
          const int notes[] = {67, 66, 65, 62};
          for (int i = 0; i < 4; ++i)
            s.Note(i * 0.35, i == 3 ? 1.2 : 0.33, Hz(notes[i]), 0.35, Wave::Triangle, 0.01,
                   i == 3 ? 0.9 : 0.1, 0, 0.01);
          // 1.05 s is 3 * 0.35, the moment the last and lowest note of the tune begins.
          s.Note(1.05, 0.9, Hz(43), 0.3, Wave::Saw, 0.01, 0.7);
          s.Normalize(0.8f);
          return s.Take();
        }}},
      {"ouch",
       {false,
        [] {
          Synth s(0.45, false);
          s.Note(0, 0.4, 260, 0.4, Wave::Saw, 0.01, 0.2, 170, 0.02);
          s.Note(0, 0.4, 780, 0.2, Wave::Sine, 0.01, 0.2, 560);  // vowel colour
          s.Note(0, 0.4, 1150, 0.1, Wave::Sine, 0.01, 0.2, 900);
          s.Normalize(0.75f);
          return s.Take();
        }}},
      {"flyTakeOff",
       {false,
        [] {
          Synth s(1.4, false, 61);
          s.Noise(0, 1.4, 0.5, 300, 4000, 0.2, 0);
          s.Note(0, 1.3, 110, 0.25, Wave::Saw, 0.1, 0.5, 440);
          s.Normalize(0.8f);
          return s.Take();
        }}},
      {"claimReward",
       {false,
        [] {
          Synth s(1.2, false);
          const int notes[] = {79, 83, 86, 91, 95};
          // The notes start 0.08 s apart but last 0.7 s, so the run piles up into a chord; the
          // last ends at 1.02 s.
          for (int i = 0; i < 5; ++i)
            s.Note(i * 0.08, 0.7, Hz(notes[i]), 0.22, Wave::Sine, 0.002, 0.6);
          s.Normalize(0.75f);
          return s.Take();
        }}},
      {"scrollSound",
       {false,
        [] {
          Synth s(0.08, false, 63);
          s.Noise(0, 0.06, 0.4, 5000, 2000, 0.001, 0.02);
          s.Note(0, 0.05, 2400, 0.15, Wave::Sine, 0.001, 0.04);
          s.Normalize(0.6f);
          return s.Take();
        }}},
      // The enemies' footsteps: a soldier's boot on the pavement, an enemy robot's steel foot.
      {"footstep",
       {false,
        [] {
          Synth s(0.12, false, 74);
          s.Noise(0, 0.1, 0.5, 900, 250, 0.002, 0.05);
          s.Note(0, 0.06, 110, 0.3, Wave::Sine, 0.001, 0.04, 70);
          s.Normalize(0.6f);
          return s.Take();
        }}},
      {"robotFootstep",
       {false,
        [] {
          Synth s(0.5, false, 75);
          s.Note(0, 0.4, 62, 0.7, Wave::Sine, 0.002, 0.3, 34);
          s.Noise(0, 0.35, 0.45, 500, 90, 0.002, 0.2);
          s.Note(0.01, 0.12, 640, 0.12, Wave::Triangle, 0.001, 0.1, 520);  // the clank
          s.Normalize(0.85f);
          return s.Take();
        }}},
      // Weapons.
      {"miniGunFireSound",
       {true,
        [] {
          Synth s(0.8, true, 71);  // 15 rounds a second over a motor whine
          // Twelve rounds at 15 a second take exactly the 0.8 s of the clip, so the firing rhythm
          // doesn't stumble where it loops. A new rate needs a length that holds a whole number of
          // rounds.
          for (int i = 0; i < 12; ++i) {
            s.Noise(i / 15.0, 0.05, 0.6, 6000, 900, 0.0005, 0.025);
            s.Note(i / 15.0, 0.04, 160, 0.3, Wave::Sine, 0.0005, 0.03, 80);
          }
          s.Note(0, 0.8, 220, 0.04, Wave::Saw, 0.01, 0.01);
          s.Normalize(kWeaponPeak);
          return s.Take();
        }}},
      {"rocketFireSound",
       {false,
        [] {
          Synth s(1.5, false, 72);
          s.Noise(0, 0.2, 0.6, 3000, 800, 0.001, 0.1);
          // The exhaust begins under the launch burst and ends at 0.05 + 1.45 = 1.5 s, the clip's
          // full length.
          s.Noise(0.05, 1.45, 0.4, 1500, 400, 0.05, 0.9);
          s.Note(0, 1.2, 180, 0.12, Wave::Saw, 0.02, 0.8, 90);
          s.Normalize(kWeaponPeak);
          return s.Take();
        }}},
      {"enemyFireSound",
       {false,
        [] {
          Synth s(0.3, false, 73);
          s.Noise(0, 0.25, 0.8, 7000, 600, 0.0005, 0.08);
          s.Note(0, 0.12, 140, 0.5, Wave::Sine, 0.0005, 0.1, 60);
          s.Normalize(0.85f);
          return s.Take();
        }}},
      // The feel of play, quieter than the weapons they sound beside.
      {"landingSound",
       {false,
        [] {
          Synth s(0.7, false, 81);  // a heavy steel foot meeting the street
          s.Note(0, 0.5, 75, 0.9, Wave::Sine, 0.001, 0.35, 32);
          s.Noise(0, 0.45, 0.6, 900, 80, 0.001, 0.25);
          s.Note(0.005, 0.18, 310, 0.15, Wave::Triangle, 0.001, 0.15, 240);
          s.Noise(0.05, 0.6, 0.15, 2500, 600, 0.01, 0.4);  // grit settling
          s.Normalize(0.55f);
          return s.Take();
        }}},
      {"boostSound",
       {false,
        [] {
          Synth s(1.1, false, 82);  // the jets opening up
          s.Noise(0, 1.1, 0.6, 300, 5000, 0.15, 0.8);
          s.Note(0, 1.0, 85, 0.35, Wave::Saw, 0.08, 0.5, 240);
          s.Note(0, 1.0, 170, 0.12, Wave::Square, 0.08, 0.5, 480);
          s.Normalize(0.4f);
          return s.Take();
        }}},
      {"lockOnSound",
       {false,
        [] {
          Synth s(0.45, false);  // the scan: three rising pips
          // The pips rise by 220 Hz: 1100, 1320 and 1540.
          for (int i = 0; i < 3; ++i)
            s.Note(i * 0.14, 0.07, 1100 + i * 220, 0.4, Wave::Square, 0.002, 0.03);
          s.Normalize(0.22f);
          return s.Take();
        }}},
      {"lockedSound",
       {false,
        [] {
          Synth s(0.3, false);  // locked: a bright two-tone chirp
          s.Note(0, 0.09, 1760, 0.4, Wave::Sine, 0.002, 0.03);
          s.Note(0.1, 0.18, 2350, 0.4, Wave::Sine, 0.002, 0.1);
          s.Normalize(0.25f);
          return s.Take();
        }}},
      {"robotHitSound",
       {false,
        [] {
          Synth s(0.4, false, 85);  // a round striking armour plate
          s.Noise(0, 0.08, 0.7, 8000, 1500, 0.0005, 0.05);
          // Each partial is given a second pitch 3% lower, 397.7 for 410, so their ratios to each
          // other stay the same.
          for (double f : {410.0, 1130.0, 1870.0})
            s.Note(0, 0.35, f, 0.12, Wave::Sine, 0.0005, 0.3, f * 0.97);
          s.Note(0, 0.1, 120, 0.3, Wave::Sine, 0.0005, 0.08, 70);
          s.Normalize(0.3f);
          return s.Take();
        }}},
  };
  return recipes;
}

// A function-local static, so it exists from the first call on, whatever the order in which other
// globals are set up.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  return cache;
}
}  // namespace

// Returns null for a name without a recipe and caches nothing for it, so callers with names from
// elsewhere must check. For a known name, two calls give the same clip until ClearCache.
std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto recipe = Recipes().find(name);
  if (recipe == Recipes().end()) return nullptr;
  // Synthesized when first played (or by the background worker), not when a scene is built.
  auto clip = AudioClip::CreateDeferred(std::string(name), 1, Synth::kRate, recipe->second.make);
  cache.emplace(std::string(name), clip);
  return clip;
}

// Reads the recipe alone and creates no clip; an unknown name counts as not looping.
bool SoundLibrary::Loops(std::string_view name) {
  auto recipe = Recipes().find(name);
  return recipe != Recipes().end() && recipe->second.loops;
}

// The views point at the keys of Recipes(), so they stay valid only as long as that map keeps its
// entries. The order is the map's, sorted by name.
const std::vector<std::string_view>& SoundLibrary::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (auto& [name, recipe] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

// Returns once each clip has been prepared on the calling thread. Get's result is used unchecked
// because each name comes from the recipes themselves.
void SoundLibrary::BuildAll() {
  for (auto name : Names()) Get(name)->Prepare();
}

namespace {
// Synthesizes the sounds one after another until done or told to stop; the process' exit stops
// it after the sound in hand.
class BackgroundSynthesis {
 public:
  // Destroying a std::thread that is still joinable ends the process, so the worker is joined
  // first.
  ~BackgroundSynthesis() { Stop(); }
  // Ends an earlier run before starting the next, so there is at most one worker. The caller may
  // wait here for the clip that run has in hand.
  void Start(std::vector<std::shared_ptr<const AudioClip>> clips) {
    Stop();
    // Cleared after the old worker is joined and before the new one starts; cleared sooner, the
    // old one could miss the request to stop, and left set, the new one would quit at its first
    // clip.
    stop_ = false;
    // The clips move into the thread, which thus keeps them alive even if the cache is cleared
    // meanwhile.
    worker_ = std::thread([this, clips = std::move(clips)] {
      engine::RunThisThreadInBackground();  // the frames come first, on a busy core too
      for (const auto& clip : clips) {
        // Looked at between clips only, so a clip once begun is always finished.
        if (stop_) return;
        clip->Prepare();
      }
    });
  }
  // Does no harm when nothing runs: the flag is set and there is no thread to join.
  void Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }

 private:
  // Atomic because the worker reads it while another thread may be setting it.
  std::atomic<bool> stop_{false};
  std::thread worker_;
};
BackgroundSynthesis& Background() {
  static BackgroundSynthesis background;
  return background;
}
}  // namespace

// The Get calls all happen here on the caller's thread, and only then does the worker start. "mm"
// comes up again among the names, but that is the same cached clip.
void SoundLibrary::PrepareAllInBackground() {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  // The menu's music first: it starts with the first menu frame.
  clips.push_back(Get("mm"));
  for (auto name : Names()) clips.push_back(Get(name));
  Background().Start(std::move(clips));
}

// Drops only the cache's own references: a clip held elsewhere lives on, while the next Get makes
// a new one that has to be synthesized again.
void SoundLibrary::ClearCache() {
  Cache().clear();
}

}  // namespace content
