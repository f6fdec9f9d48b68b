/*
 * Turns hook calls into journal entries, so tests can compare the order of calls within one
 * component and across several that write to the same journal.
 */
#pragma once
// Records the hooks a component receives, as "name:Hook" lines in one shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

class HookProbe : public engine::Component {
 public:
  // The journal is borrowed and must outlive the probe, including the OnDisable and OnDestroy
  // calls that arrive while a scene is torn down.
  explicit HookProbe(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testing_support
