/*
 * Drives the grown-up gate by touches and time steps and checks when it passes, fails or is
 * cancelled. ask() poses a sum in words, and each of the answer's two digits is entered by holding
 * its key for two seconds, through press(), repeated advance() and release(). The outcome stays
 * "asking" until the last digit, a wrong key or a cancel settles it, and a new ask() starts over.
 * A simulation of random touches measures how often chance gets through, and the other tests fix
 * the rules of holding, the layout and the wording.
 */
#include "platform/desktop/grown_up_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/desktop/gate_support.h"

namespace {

using Outcome = GrownUpGate::Outcome;

constexpr double kFrame = 1.0 / 60;

void hold_for(GrownUpGate& gate, double seconds) {
    // The added 0.5 rounds to the nearest frame, so 1.9 s is 114 frames even if the product falls
    // just below 114. Together with the 6 frames of 0.1 s that makes the 120 frames of a full
    // hold.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        gate.advance(kFrame);
}

// The gate against children who cannot read: 20,000 of each kind, every one of whom touches the
// screen at random until the gate closes (or gives up after kTouches touches).
struct Child {
    const char* kind;
    bool on_the_keys;          // else anywhere on the screen
    double shortest, longest;  // how long a touch is held, in seconds
};

// The first kind never holds for two seconds and so cannot enter a digit. The third aims only at
// keys, which gives it the best chance of the three.
constexpr Child kChildren[] = {
    {"tapping anywhere", false, 0.05, 0.3},
    {"holding 0.5-6 s anywhere", false, 0.5, 6},
    {"holding 0.5-6 s on the answer buttons", true, 0.5, 6},
};
// Large enough for a steady rate: the limit of one in a hundred means fewer than 200 passes among
// 20,000.
constexpr int kChildrenOfAKind = 20000;
constexpr int kTouches = 60;

double pass_rate(const Child& child) {
    // The fixed seed repeats the same touches on every run, so the test does not fail by luck.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024), unit(0, 1);
    std::uniform_real_distribution<double> hold(child.shortest, child.longest), rest(0.1, 1.0);
    // Both ends of this distribution are included, hence the minus one.
    std::uniform_int_distribution<int> key(0, static_cast<int>(GrownUpGate::kKeyBoxes.size()) - 1);
    int passed = 0;
    for (int c = 0; c < kChildrenOfAKind; ++c) {
        GrownUpGate gate(static_cast<unsigned>(c));
        gate.ask("en");
        // Ends as soon as the gate is settled. A child still being asked after the last touch
        // counts as not passed.
        for (int t = 0; t < kTouches && gate.outcome() == Outcome::asking; ++t) {
            stage::Vec2 point{x(random), y(random)};
            if (child.on_the_keys) {
                // Picks a key first and then a point inside its box, so each key is equally likely
                // whatever its size.
                const stage::Rect& box = GrownUpGate::kKeyBoxes[key(random)];
                point = box.origin +
                        stage::Vec2{box.size.width * unit(random), box.size.height * unit(random)};
            }
            gate.press(point);
            hold_for(gate, hold(random));
            gate.release();
            hold_for(gate, rest(random));
        }
        passed += gate.outcome() == Outcome::passed;
    }
    return static_cast<double>(passed) / kChildrenOfAKind;
}

TEST(GrownUpGate, ARandomChildPassesItLessThanOnceInAHundred) {
    for (const Child& child : kChildren) {
        const double rate = pass_rate(child);
        std::printf("children %s: %.2f %% passed\n", child.kind, 100 * rate);
        // With ten keys, a random key is right one time in ten, and a hold of 0.5 to 6 s reaches
        // two seconds in 4 / 5.5 = 73 % of cases. A wrong key ends the gate but a short hold
        // allows another try, so a digit is entered with a chance of 0.0727 / 0.9727, about 7.5 %.
        // Both digits come to about 0.56 %.
        EXPECT_LT(rate, 0.01) << child.kind;
    }
}

TEST(GrownUpGate, EveryAnswerHasTwoDigitsAndEachDigitAKey) {
    GrownUpGate gate(7);
    for (int i = 0; i < 200; ++i) {
        gate.ask("en");
        // The largest sum of two numbers up to nine is 18, and sums below 10 must not be asked
        // because they have one digit. An answer of 13 needs the key of 1 and then the key of 3.
        EXPECT_GE(gate.answer(), 10);
        EXPECT_LE(gate.answer(), 18);
        EXPECT_EQ(GrownUpGate::kKeyDigits[gate.digit_key(0)], gate.answer() / 10);
        EXPECT_EQ(GrownUpGate::kKeyDigits[gate.digit_key(1)], gate.answer() % 10);
        EXPECT_EQ(gate.outcome(), Outcome::asking);
    }
    const std::set<int> digits(GrownUpGate::kKeyDigits.begin(), GrownUpGate::kKeyDigits.end());
    EXPECT_EQ(digits.size(), 10u) << "every digit has its key";
}

// A grown-up enters the two digits in four seconds; a shorter hold enters nothing, and a digit
// held on asks for a touch of its own for the next.
TEST(GrownUpGate, EachDigitsKeyHeldTwoSecondsEntersItAndTheLastPasses) {
    GrownUpGate gate(3);
    gate.ask("en");
    gate.press(gate_buttons::right(gate));
    hold_for(gate, 1.9);
    gate.release();
    EXPECT_EQ(gate.entered(), 0);
    // Letting go early throws the 1.9 s away instead of saving them for the next touch.
    EXPECT_DOUBLE_EQ(gate.hold_progress(), 0);

    gate.press(gate_buttons::right(gate));
    hold_for(gate, 1.9);
    EXPECT_EQ(gate.entered(), 0) << "a new hold starts from nothing";
    hold_for(gate, 0.1);
    EXPECT_EQ(gate.entered(), 1);
    // Progress covers the whole answer, so one digit of two is a half.
    EXPECT_DOUBLE_EQ(gate.hold_progress(), 0.5);
    // Twice the time a digit needs, on the same touch, must not enter the second one; that takes a
    // release and a new press.
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::asking) << "the first digit's touch entered the second";
    gate.release();
    gate.press(gate_buttons::right(gate));
    hold_for(gate, 2);
    EXPECT_EQ(gate.outcome(), Outcome::passed);
}

TEST(GrownUpGate, AStepThatIsNoTimeHoldsNothing) {
    // Each of these could spoil a running hold: infinity would complete it at once, a negative
    // step would wind it back, and a NaN once added would never go away.
    for (const double step : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0}) {
        GrownUpGate gate(3);
        gate.ask("en");
        gate.press(gate_buttons::right(gate));
        gate.advance(step);
        EXPECT_EQ(gate.entered(), 0) << step;
        EXPECT_DOUBLE_EQ(gate.hold_progress(), 0) << step;
        // The touch is still down and goes on counting from zero, so an ordinary two seconds enter
        // the digit.
        hold_for(gate, 2);
        EXPECT_EQ(gate.entered(), 1) << step;
    }
}

TEST(GrownUpGate, AWrongDigitFailsAtOnceAndNothingAfterwardsPassesIt) {
    // Tries the wrong key both as the first digit and after a correct first one.
    for (const bool after_the_first : {false, true}) {
        GrownUpGate gate(5);
        gate.ask("en");
        if (after_the_first) {
            gate.press(gate_buttons::right(gate));
            hold_for(gate, 2);
            gate.release();
        }
        gate.press(gate_buttons::wrong(gate));
        EXPECT_EQ(gate.outcome(), Outcome::failed);
        // A failed gate is final: the right key, held twice as long as needed, no longer changes
        // the outcome.
        gate.press(gate_buttons::right(gate));
        hold_for(gate, 4);
        EXPECT_EQ(gate.outcome(), Outcome::failed);
    }
}

TEST(GrownUpGate, TheCancelButtonAndTheBackKeyCancelAndPressesBesideTheButtonsDoNothing) {
    GrownUpGate gate(9);
    gate.ask("en");
    // A point just inside the panel's corner, where there is no button. Unlike a wrong key, such a
    // press must not fail the gate.
    gate.press(GrownUpGate::kPanel.origin + stage::Vec2{4, 4});
    gate.press({10, 10});
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::asking);
    gate.press(GrownUpGate::kCancel.center());
    EXPECT_EQ(gate.outcome(), Outcome::cancelled);

    // Asking again revives the cancelled gate. This time the cancel comes during a hold, and the
    // time that follows must not complete the digit.
    gate.ask("en");
    gate.press(gate_buttons::right(gate));
    gate.cancel();
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::cancelled);
}

TEST(GrownUpGate, ButtonsAreFingerSizedAndApartInsideThePanel) {
    const stage::Rect& panel = GrownUpGate::kPanel;
    std::vector<stage::Rect> buttons(GrownUpGate::kKeyBoxes.begin(), GrownUpGate::kKeyBoxes.end());
    buttons.push_back(GrownUpGate::kCancel);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const stage::Rect& b = buttons[i];
        EXPECT_GE(b.size.height, 56) << i;
        EXPECT_GE(b.size.width, 64) << i;
        // For upright rectangles, two opposite corners inside the panel mean the whole button is
        // inside.
        EXPECT_TRUE(panel.contains_point(b.origin) &&
                    panel.contains_point(b.origin + stage::Vec2{b.size.width, b.size.height}))
            << i;
        // Starting at i + 1 compares each pair once and no button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(b.intersects_rect(buttons[j])) << i << " and " << j;
    }
}

// The value of an English number word of the gate, 2..9.
int english_value(const std::string& word) {
    const char* words[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int i = 0; i < 8; ++i) {
        if (word == words[i])
            return i + 2;
    }
    // Far enough below zero that a sum with an unknown word cannot match an answer, which is at
    // least 10.
    return -100;
}

TEST(GrownUpGate, TheSumInWordsIsTheQuestionWhoseAnswerPasses) {
    GrownUpGate gate(13);
    for (int i = 0; i < 100; ++i) {
        gate.ask("en");
        const std::string sum = gate.text().sum;
        const auto plus = sum.find(" plus ");
        ASSERT_NE(plus, std::string::npos) << sum;
        // The separator is six characters long. In "eight plus five" it is found at 5, so the
        // words are the first five characters and those from 11 on, and 8 + 5 gives 13.
        EXPECT_EQ(english_value(sum.substr(0, plus)) + english_value(sum.substr(plus + 6)),
                  gate.answer())
            << sum;
    }
}

// A language code with the title and the word for "plus" expected for it; "ja" and "xx" expect the
// English texts.
struct Language {
    const char* code;
    const char* title;
    const char* plus;
};

TEST(GrownUpGate, AsksInTheDeviceLanguageWithoutDigitsAndInEnglishWithoutWordsOfItsOwn) {
    const Language cases[] = {
        {"en", "For grown-ups", " plus "},  {"fr", "Pour les adultes", " plus "},
        {"de", "Für Erwachsene", " plus "}, {"es", "Para adultos", " más "},
        {"it", "Per gli adulti", " più "},  {"pt", "Para adultos", " mais "},
        {"ru", "Для взрослых", " плюс "},   {"ja", "For grown-ups", " plus "},
        {"xx", "For grown-ups", " plus "},
    };
    for (const Language& language : cases) {
        GrownUpGate gate(11);
        gate.ask(language.code);
        const GateText text = gate.text();
        EXPECT_EQ(text.title, language.title) << language.code;
        EXPECT_NE(text.sum.find(language.plus), std::string::npos) << language.code << text.sum;
        // The sum is spelled out in every language, so that knowing the digits is not enough to
        // answer it.
        EXPECT_EQ(text.sum.find_first_of("0123456789"), std::string::npos) << language.code;
        EXPECT_FALSE(text.before.empty() || text.after.empty() || text.cancel.empty());
    }
}

}  // namespace
