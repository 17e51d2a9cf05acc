/*
 * Turns the lifecycle calls a component receives into lines of text, so that a test can compare
 * their order. All recorders append to the same journal, so calls on different objects appear in
 * one sequence. It grows until a test clears it. Each line is written before the matching hook
 * runs, so whatever the hook sets off is listed after it.
 */
#pragma once
// A component that writes every lifecycle call it receives into a shared journal, "<name>.<Call>".

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    // Without a label of its own, a recorder goes by name(), asked anew for each line.
    std::string label() const { return label_.empty() ? name() : label_; }
    // Optional hooks the test sets to act from inside a call.
    std::function<void()> onAwake, onStart, onUpdate, onDestroy;
    // Silences the three update calls in the journal only. Their counters and onUpdate work
    // regardless.
    bool recordUpdates = true;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (recordUpdates) Note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (recordUpdates) Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    void Note(const char* call) { Journal().push_back(label() + "." + call); }
    std::string label_;
};

} // namespace testing_support
