/*
 * Plays the game's sounds through one audio source per sound, reached from other code by the
 * shared instance pointer. Awake loads two saved volumes, one for music and one for effects, and
 * nearly all methods pass one of them to Switch or PlayAt. Switch serves sounds that are turned on
 * and off, PlayAt those that are simply started. The weapon and hit sounds add their own
 * conditions, since they can be requested many times in quick succession. The two change handlers
 * update and save the volumes.
 */
#include "game/menus/SoundManager.h"

#include "engine/prefs/Prefs.h"
#include "game/state/MyPlayerPrefs.h"

namespace game {

void SoundManager::Awake() {
  // Callers use the pointer without a check in many places, so this has to run before any menu or
  // game code asks for a sound.
  instance = this;
  musicValue = Prefs::GetFloat(MyPlayerPrefs::musicValue, MyPlayerPrefs::defaultMusicValue);
  soundValue = Prefs::GetFloat(MyPlayerPrefs::fxValue, MyPlayerPrefs::defaultFxValue);
}

void SoundManager::OnDestroy() {
  // Clears the pointer only if it still names this object; a newer manager that has taken over
  // stays in place.
  if (instance == this) instance = nullptr;
}

void SoundManager::Switch(AudioSource* source, bool check, float volume) {
  if (check) {
    // The volume is copied at each start, so a changed setting reaches a source the next time it
    // is switched on.
    source->volume = volume;
    source->Play();
  } else {
    source->Pause();
  }
}

void SoundManager::PlayAt(AudioSource* source, float volume) {
  source->volume = volume;
  source->Play();
}

void SoundManager::SetMainMenuMusic(bool check) {
  Switch(mm, check, musicValue);
}
void SoundManager::SetSelectionScreenMusic(bool check) {
  Switch(ss, check, musicValue);
}
void SoundManager::SetGp(bool check) {
  Switch(gp, check, musicValue);
}
void SoundManager::PlayWarningBeepSound(bool check) {
  // The warning beep, spark and robot-off sounds follow the music volume, whereas the cut scenes
  // and engine sounds below follow the effects volume.
  Switch(warningBeep, check, musicValue);
}
void SoundManager::PlaySparkSound(bool check) {
  Switch(spark, check, musicValue);
}
void SoundManager::PlayRobotOffSound(bool check) {
  Switch(robotOff, check, musicValue);
}
void SoundManager::SetCutScene1(bool check) {
  Switch(cutScene1, check, soundValue);
}
void SoundManager::SetCutScene2(bool check) {
  Switch(cutScene2, check, soundValue);
}
void SoundManager::SetCutScene3(bool check) {
  Switch(cutScene3, check, soundValue);
}
void SoundManager::SetCutScene4(bool check) {
  Switch(cutScene4, check, soundValue);
}
void SoundManager::SetCutScene6(bool check) {
  Switch(cutScene6, check, soundValue);
}
void SoundManager::SetCutScene7(bool check) {
  Switch(cutScene7, check, soundValue);
}
void SoundManager::SetCutScene8(bool check) {
  Switch(cutScene8, check, soundValue);
}
void SoundManager::SetCutScene9(bool check) {
  Switch(cutScene9, check, soundValue);
}
void SoundManager::SetIgnitionFailureSound(bool check) {
  Switch(ignitionFailure, check, soundValue);
}
void SoundManager::SetCarEngineSound(bool check) {
  Switch(carEngine, check, soundValue);
}

void SoundManager::PlayButtonClickSound() {
  PlayAt(buttonClickSound, soundValue);
}
void SoundManager::PlayEnemyDieSound() {
  PlayAt(enemyDieSound, soundValue);
}
void SoundManager::PlayBlastSound() {
  PlayAt(blastSound, soundValue);
}
void SoundManager::PlayStampSound() {
  PlayAt(stampSound, soundValue);
}
void SoundManager::PlaycoinSound() {
  PlayAt(coinSound, soundValue);
}
void SoundManager::PlayRobotDeathSound() {
  PlayAt(robotDeath, soundValue);
}
void SoundManager::PlayCarCrashSound() {
  PlayAt(carCrash, soundValue);
}
void SoundManager::PlayDialogueBoxSound() {
  PlayAt(dialogueBox, soundValue);
}
void SoundManager::PlayLevelCompleteSound() {
  PlayAt(levelComplete, soundValue);
}
void SoundManager::PlayLevelFailSound() {
  PlayAt(levelFail, soundValue);
}
void SoundManager::PlayOuchSound() {
  PlayAt(ouch, soundValue);
}
void SoundManager::PlayFlyTakeOffSound() {
  PlayAt(flyTakeOff, soundValue);
}
void SoundManager::PlayClaimRewardSound() {
  PlayAt(claimReward, soundValue);
}
void SoundManager::PlayScrollSound() {
  PlayAt(scrollSound, soundValue);
}

void SoundManager::SetMiniGunFiredSound(bool check) {
  // Once the level is complete, both start and stop requests are ignored.
  if (levelCompleted) return;
  if (check) {
    // Lets the caller ask on every frame of firing without restarting the clip from its beginning.
    if (miniGunFireSound->isPlaying()) return;
    PlayAt(miniGunFireSound, soundValue);
  } else {
    miniGunFireSound->Stop();
  }
}

void SoundManager::SetRocketFiredSound(bool check) {
  if (check) {
    // The flag lets one start through and the stop branch leaves it set, so further starts are
    // ignored for as long as it stays true.
    if (playRocketSoundOnce) return;
    playRocketSoundOnce = true;
    PlayAt(rocketFireSound, soundValue);
  } else {
    rocketFireSound->Stop();
  }
}

void SoundManager::PlayEnemyFireSound() {
  if (playerDied) return;
  // Enemy fire is kept at a third of the effects volume: a setting of 0.9 gives 0.3.
  enemyFireSound->volume = soundValue / 3;
  // A slightly different pitch for each shot keeps rapid fire from sounding like one repeated
  // clip.
  enemyFireSound->pitch = Random::Range(0.86f, 1.0f);
  // One-shots can overlap, so a new shot does not cut off the previous one. At zero volume none is
  // started.
  if (enemyFireSound->volume > 0) enemyFireSound->PlayOneShot(enemyFireSound->clip, 0.2f);
}

void SoundManager::PlayLandingSound() {
  PlayAt(landingSound, soundValue);
}
void SoundManager::PlayBoostSound() {
  PlayAt(boostSound, soundValue);
}
void SoundManager::PlayLockOnSound(bool locked) {
  // Two separate sources are used, one for a completed lock and one for locking on.
  PlayAt(locked ? lockedSound : lockOnSound, soundValue);
}
void SoundManager::PlayRobotHitSound() {
  if (soundValue <= 0) return;
  robotHitSound->volume = soundValue;
  robotHitSound->PlayOneShot(robotHitSound->clip, 1);
}

void SoundManager::musicValueChanged(float val) {
  musicValue = val;
  Prefs::SetFloat(MyPlayerPrefs::musicValue, val);
  // Only the menu music changes while it plays; the other music sources take the new value when
  // next switched on.
  mm->volume = val;
}

void SoundManager::soundValueChanged(float val) {
  // No source is touched here, so a sound already playing keeps its volume and the next one
  // started uses the new value.
  soundValue = val;
  Prefs::SetFloat(MyPlayerPrefs::fxValue, val);
}

}  // namespace game
