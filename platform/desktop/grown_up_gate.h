#pragma once

#include <array>
#include <random>
#include <string>

#include "stage/base/geometry.h"

struct GateWords;

/// What the gate says, in one language: a title, the question in three lines (the middle one
/// names the sum in words) and the cancel button.
struct GateText {
    std::string title;
    std::string before;
    std::string sum;
    std::string after;
    std::string cancel;
};

/// The check a grown-up passes before the host opens anything outside the game (a store page,
/// a share, the rating): a sum of two numbers written as words in the device language, whose
/// answer (10 to 18) is entered digit by digit on a keypad of the ten digits, each digit's key
/// held for two seconds. A child who cannot read yet passes it by chance less than once in a
/// hundred: a key other than the next digit's fails it, a quick touch on the right one does
/// nothing, and each digit asks for a touch of its own. Time passes only through advance().
/// Rectangles are in design space.
class GrownUpGate {
  public:
    enum class Outcome { asking, passed, failed, cancelled };

    static constexpr int kKeys = 10;
    static constexpr int kDigits = 2;
    static constexpr double kHoldSeconds = 2.0;  // each digit
    static constexpr stage::Rect kPanel{84, 262, 600, 500};
    /// The keys of the digits 1 to 5 (top row) and 6 to 9, 0 (bottom row).
    static constexpr std::array<stage::Rect, kKeys> kKeyBoxes{{{120, 456, 96, 72},
                                                               {228, 456, 96, 72},
                                                               {336, 456, 96, 72},
                                                               {444, 456, 96, 72},
                                                               {552, 456, 96, 72},
                                                               {120, 376, 96, 72},
                                                               {228, 376, 96, 72},
                                                               {336, 376, 96, 72},
                                                               {444, 376, 96, 72},
                                                               {552, 376, 96, 72}}};
    static constexpr std::array<int, kKeys> kKeyDigits{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    static constexpr stage::Rect kHoldBar{124, 352, 540, 16};
    static constexpr stage::Rect kCancel{284, 282, 200, 56};

    /// `seed` makes the questions repeatable.
    explicit GrownUpGate(unsigned seed);

    /// Asks a new question in a language ("fr", "de", ...); one without number words of its own
    /// asks in English.
    void ask(const std::string& language);
    /// A finger down at a design point: the next digit's key starts being held, another key
    /// fails the gate; the cancel button cancels.
    void press(stage::Vec2 point);
    /// The finger lifted: holding stops, and starts again from nothing on the next press.
    void release();
    /// Lets time pass (a step that is not a finite number of seconds or not above 0 is none);
    /// the next digit's key held long enough enters that digit, the last one passes the gate.
    void advance(double seconds);
    /// Gives up without passing, as the back key does.
    void cancel();

    Outcome outcome() const { return outcome_; }
    int answer() const { return first_ + second_; }
    /// The digits entered so far, 0..kDigits.
    int entered() const { return entered_; }
    /// The key (0..9) that shows a digit.
    static int key_of(int digit);
    /// The key of the answer's digit `index` (0: the tens).
    int digit_key(int index) const;
    /// How much of the entry is done, the digit being held included, 0..1.
    double hold_progress() const { return (entered_ + held_ / kHoldSeconds) / kDigits; }
    /// The texts of the question asked, in the gate's language.
    GateText text() const;

  private:
    const GateWords* words_;
    std::mt19937 random_;
    int first_ = 5;
    int second_ = 5;
    Outcome outcome_ = Outcome::cancelled;
    int entered_ = 0;
    bool holding_ = false;
    double held_ = 0;
};
