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
/// a share, the rating): a sum of two numbers written as words in the device language, and the
/// answer, among four numerals, held for three seconds. A child who cannot read yet cannot
/// pass it by tapping: a tap on a wrong answer fails it, and a quick tap on the right one does
/// nothing. Time passes only through advance(). Rectangles are in design space.
class GrownUpGate {
  public:
    enum class Outcome { asking, passed, failed, cancelled };

    static constexpr int kChoices = 4;
    static constexpr double kHoldSeconds = 3.0;
    static constexpr stage::Rect kPanel{84, 262, 600, 500};
    static constexpr std::array<stage::Rect, kChoices> kAnswers{
        {{124, 382, 120, 120}, {264, 382, 120, 120}, {404, 382, 120, 120}, {544, 382, 120, 120}}};
    static constexpr stage::Rect kHoldBar{124, 352, 540, 16};
    static constexpr stage::Rect kCancel{284, 282, 200, 56};

    /// `seed` makes the questions repeatable.
    explicit GrownUpGate(unsigned seed);

    /// Asks a new question in a language ("fr", "de", ...); one without number words of its own
    /// asks in English.
    void ask(const std::string& language);
    /// A finger down at a design point: an answer starts being held (the right one) or fails the
    /// gate (a wrong one); the cancel button cancels.
    void press(stage::Vec2 point);
    /// The finger lifted: holding stops, and starts again from nothing on the next press.
    void release();
    /// Lets time pass; the right answer held long enough passes the gate.
    void advance(double seconds);
    /// Gives up without passing, as the back key does.
    void cancel();

    Outcome outcome() const { return outcome_; }
    /// The answers shown on the four buttons, left to right.
    const std::array<int, kChoices>& choices() const { return choices_; }
    int answer() const { return first_ + second_; }
    /// The button (0..3) that shows the answer.
    int answer_button() const;
    /// How much of the hold is done, 0..1.
    double hold_progress() const { return held_ / kHoldSeconds; }
    /// The texts of the question asked, in the gate's language.
    GateText text() const;

  private:
    const GateWords* words_;
    std::mt19937 random_;
    int first_ = 2;
    int second_ = 2;
    std::array<int, kChoices> choices_{};
    Outcome outcome_ = Outcome::cancelled;
    bool holding_ = false;
    double held_ = 0;
};
