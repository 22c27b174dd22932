#pragma once

#include "platform/desktop/grown_up_gate.h"
#include "platform/desktop/host_overlays.h"

namespace gate_buttons {

/// The centre of the gate's button of the right answer.
inline stage::Vec2 right(const GrownUpGate& gate) {
    return GrownUpGate::kAnswers[gate.answer_button()].center();
}

/// The centre of a button of a wrong answer.
inline stage::Vec2 wrong(const GrownUpGate& gate) {
    return GrownUpGate::kAnswers[(gate.answer_button() + 1) % GrownUpGate::kChoices].center();
}

/// A grown-up holds the right answer for three seconds, in frames of 1/60 s.
inline void pass_gate(HostOverlays& overlays) {
    overlays.press(right(overlays.gate()));
    for (int i = 0; i < 180; ++i)
        overlays.advance(1.0 / 60);
    overlays.release();
}

}  // namespace gate_buttons
