/*
 * Drives a GrownUpGate directly, without overlays or a window. A question starts with ask(), after
 * which press(), advance() and release() stand for a finger and passing time, and outcome() moves
 * from asking to passed, failed or cancelled. The number given to the constructor seeds the
 * questions, so the tests find the right and wrong buttons through gate_support instead of fixed
 * positions. The rest checks the button layout and the wording in several languages.
 */
#include "platform/desktop/grown_up_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/desktop/gate_support.h"

namespace {

using Outcome = GrownUpGate::Outcome;

constexpr double kFrame = 1.0 / 60;

// Adding 0.5 rounds to the nearest frame, since a product such as 2.9 * 60 may fall just below 174
// and would lose a frame when cut to int.
void hold_for(GrownUpGate& gate, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        gate.advance(kFrame);
}

TEST(GrownUpGate, EveryQuestionShowsItsAnswerOnceAmongFourNearNumbers) {
    GrownUpGate gate(7);
    for (int i = 0; i < 200; ++i) {
        gate.ask("en");
        const auto& c = gate.choices();
        // Four different numbers with a spread of 3 must be consecutive. The limits 4 and 18 are
        // the smallest and largest sums of two numbers from 2 to 9, so an answer of 4 can only be
        // shown among 4, 5, 6 and 7.
        EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
        EXPECT_EQ(std::count(c.begin(), c.end(), gate.answer()), 1);
        EXPECT_EQ(*std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()), 3);
        EXPECT_GE(*std::min_element(c.begin(), c.end()), 4);
        EXPECT_LE(*std::max_element(c.begin(), c.end()), 18);
        EXPECT_EQ(gate.outcome(), Outcome::asking);
    }
}

TEST(GrownUpGate, TheRightAnswerHeldThreeSecondsPassesAndAShorterHoldDoesNot) {
    GrownUpGate gate(3);
    gate.ask("en");
    gate.press(gate_buttons::right(gate));
    // 2.9 seconds are 174 frames, six short of the 180 that make three seconds.
    hold_for(gate, 2.9);
    EXPECT_EQ(gate.outcome(), Outcome::asking);
    gate.release();
    EXPECT_DOUBLE_EQ(gate.hold_progress(), 0);

    // If the first hold still counted, this one would pass after six frames. It has to run 174
    // frames and then six more.
    gate.press(gate_buttons::right(gate));
    hold_for(gate, 2.9);
    EXPECT_EQ(gate.outcome(), Outcome::asking) << "a new hold starts from nothing";
    hold_for(gate, 0.1);
    EXPECT_EQ(gate.outcome(), Outcome::passed);
}

TEST(GrownUpGate, AWrongAnswerFailsAtOnceAndNothingAfterwardsPassesIt) {
    GrownUpGate gate(5);
    gate.ask("en");
    gate.press(gate_buttons::wrong(gate));
    EXPECT_EQ(gate.outcome(), Outcome::failed);
    // The outcome is final until the next ask(): even the right button held for longer than three
    // seconds changes nothing.
    gate.press(gate_buttons::right(gate));
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::failed);
}

TEST(GrownUpGate, TheCancelButtonAndTheBackKeyCancelAndPressesBesideTheButtonsDoNothing) {
    GrownUpGate gate(9);
    gate.ask("en");
    // A point just inside the panel's corner and one near the screen's origin; neither is on a
    // button, so neither starts a hold nor counts as a wrong answer.
    gate.press(GrownUpGate::kPanel.origin + stage::Vec2{4, 4});
    gate.press({10, 10});
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::asking);
    gate.press(GrownUpGate::kCancel.center());
    EXPECT_EQ(gate.outcome(), Outcome::cancelled);

    // A new question clears the cancelled outcome. Cancelling in the middle of a right hold must
    // also stop that hold, or the four seconds below would pass the gate.
    gate.ask("en");
    gate.press(gate_buttons::right(gate));
    gate.cancel();
    hold_for(gate, 4);
    EXPECT_EQ(gate.outcome(), Outcome::cancelled);
}

TEST(GrownUpGate, ButtonsAreFingerSizedAndApartInsideThePanel) {
    const stage::Rect& panel = GrownUpGate::kPanel;
    std::vector<stage::Rect> buttons(GrownUpGate::kAnswers.begin(), GrownUpGate::kAnswers.end());
    buttons.push_back(GrownUpGate::kCancel);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const stage::Rect& b = buttons[i];
        EXPECT_GE(b.size.height, 56) << i;
        // For an upright rectangle, having the origin and the opposite corner inside the panel
        // puts all of it inside.
        EXPECT_TRUE(panel.contains_point(b.origin) &&
                    panel.contains_point(b.origin + stage::Vec2{b.size.width, b.size.height}))
            << i;
        // Starting at i + 1 checks each pair once and never a button against itself.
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
    // An unknown word must not lead to a matching sum by chance: even with nine as the other word
    // the total is -91, far below the smallest answer.
    return -100;
}

TEST(GrownUpGate, TheSumInWordsIsTheQuestionWhoseAnswerPasses) {
    GrownUpGate gate(13);
    for (int i = 0; i < 100; ++i) {
        gate.ask("en");
        const std::string sum = gate.text().sum;
        const auto plus = sum.find(" plus ");
        ASSERT_NE(plus, std::string::npos) << sum;
        // The separator is six characters long. In "two plus three" it is found at 3, so the
        // second word starts at 9, and 2 + 3 must equal the answer.
        EXPECT_EQ(english_value(sum.substr(0, plus)) + english_value(sum.substr(plus + 6)),
                  gate.answer())
            << sum;
    }
}

struct Language {
    const char* code;
    const char* title;
    const char* plus;
};

TEST(GrownUpGate, AsksInTheDeviceLanguageWithoutDigitsAndInEnglishWithoutWordsOfItsOwn) {
    // The plus words carry their spaces, so they match only as separate words. The last two codes,
    // ja and xx, have no texts of their own and get the English ones.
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
        // The sum must be spelled out in words. Only its digits are checked, as the answers on the
        // buttons are numbers.
        EXPECT_EQ(text.sum.find_first_of("0123456789"), std::string::npos) << language.code;
        EXPECT_FALSE(text.before.empty() || text.after.empty() || text.cancel.empty());
    }
}

}  // namespace
