#pragma once

#include "platform/desktop/grown_up_gate.h"
#include "platform/desktop/host_overlays.h"

namespace gate_buttons {

/// The centre of the key of the answer's digit `index` (0: the tens).
inline stage::Vec2 digit(const GrownUpGate& gate, int index) {
    return GrownUpGate::kKeyBoxes[gate.digit_key(index)].center();
}

/// The centre of the key of the next digit to enter.
inline stage::Vec2 right(const GrownUpGate& gate) {
    return digit(gate, gate.entered());
}

/// The centre of a key of another digit.
inline stage::Vec2 wrong(const GrownUpGate& gate) {
    return GrownUpGate::kKeyBoxes[(gate.digit_key(gate.entered()) + 1) % GrownUpGate::kKeys]
        .center();
}

/// A grown-up holds each digit's key of the answer for two seconds, in frames of 1/60 s.
inline void pass_gate(HostOverlays& overlays) {
    for (int d = 0; d < GrownUpGate::kDigits; ++d) {
        overlays.press(right(overlays.gate()));
        for (int i = 0; i < 120; ++i)
            overlays.advance(1.0 / 60);
        overlays.release();
    }
}

}  // namespace gate_buttons
