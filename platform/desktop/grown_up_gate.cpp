/*
 * Asks a sum in words and decides whether its answer was held long enough. ask() draws two terms
 * and four neighbouring numbers from the seeded generator, then sets the outcome to asking.
 * press(), release() and advance() work on that question until it is passed, failed or cancelled.
 * From then on the outcome stands until the next ask().
 */
#include "platform/desktop/grown_up_gate.h"

#include <algorithm>

// The words of one language. Only the numbers 2..9 are written out: the sum's two terms.
struct GateWords {
    const char* language;
    const char* title;
    const char* before;
    const char* plus;
    const char* after;
    const char* cancel;
    std::array<const char*, 8> numbers;  // 2..9
};

namespace {

constexpr int kLowest = 2;
constexpr int kHighest = 9;

// The first row is the language a device without a row of its own is asked in. Every text is
// drawn with the game's font, which has Latin and Cyrillic letters.
const GateWords kWords[] = {
    {"en",
     "For grown-ups",
     "Hold the answer to",
     "plus",
     "for 3 seconds",
     "Cancel",
     {"two", "three", "four", "five", "six", "seven", "eight", "nine"}},
    {"fr",
     "Pour les adultes",
     "Maintenez la réponse à",
     "plus",
     "pendant 3 secondes",
     "Annuler",
     {"deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
    {"de",
     "Für Erwachsene",
     "Halten Sie die Antwort auf",
     "plus",
     "3 Sekunden lang gedrückt",
     "Abbrechen",
     {"zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
    {"es",
     "Para adultos",
     "Mantén pulsada la respuesta a",
     "más",
     "durante 3 segundos",
     "Cancelar",
     {"dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
    {"it",
     "Per gli adulti",
     "Tieni premuta la risposta a",
     "più",
     "per 3 secondi",
     "Annulla",
     {"due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
    {"pt",
     "Para adultos",
     "Mantenha premida a resposta a",
     "mais",
     "durante 3 segundos",
     "Cancelar",
     {"dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
    {"ru",
     "Для взрослых",
     "Удерживайте ответ на",
     "плюс",
     "3 секунды",
     "Отмена",
     {"два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}},
};

// The match is exact, so "pt" finds its row, while a longer tag such as "pt-BR" gets the first
// one.
const GateWords& words_of(const std::string& language) {
    for (const GateWords& words : kWords) {
        if (language == words.language)
            return words;
    }
    return kWords[0];
}

// Both ends are included. The standard leaves the distribution's method to the library, so one
// seed repeats its questions only with the same standard library.
int draw_between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

// Starts with the first row, so text() has words to use even before a question is asked.
GrownUpGate::GrownUpGate(unsigned seed) : words_(&kWords[0]), random_(seed) {}

void GrownUpGate::ask(const std::string& language) {
    words_ = &words_of(language);
    first_ = draw_between(random_, kLowest, kHighest);
    second_ = draw_between(random_, kLowest, kHighest);
    // The right answer among three near ones, so that no button stands out.
    const int lowest = std::max(2 * kLowest, answer() - draw_between(random_, 0, kChoices - 1));
    // The four numbers stay within 4..18, the sums that can occur. For 5 + 6 = 11 and a draw of 2
    // they are 9..12. For 9 + 9 = 18 the start is held down to 15, giving 15..18; for 2 + 2 it is
    // held up to 4, giving 4..7. The draw is at most 3, so the answer is always among them.
    const int start = std::min(lowest, 2 * kHighest - kChoices + 1);
    for (int i = 0; i < kChoices; ++i)
        choices_[i] = start + i;
    std::shuffle(choices_.begin(), choices_.end(), random_);
    outcome_ = Outcome::asking;
    holding_ = false;
    held_ = 0;
}

// A wrong answer fails at once, while the right one only starts the hold. A press outside the
// buttons changes nothing, and neither does any press after the question is settled.
void GrownUpGate::press(stage::Vec2 point) {
    if (outcome_ != Outcome::asking)
        return;
    if (kCancel.contains_point(point)) {
        cancel();
        return;
    }
    for (int i = 0; i < kChoices; ++i) {
        if (!kAnswers[i].contains_point(point))
            continue;
        holding_ = choices_[i] == answer();
        // A new press starts from zero, so several short holds do not add up.
        held_ = 0;
        if (!holding_)
            outcome_ = Outcome::failed;
        return;
    }
}

void GrownUpGate::release() {
    holding_ = false;
    held_ = 0;
}

void GrownUpGate::advance(double seconds) {
    if (outcome_ != Outcome::asking || !holding_)
        return;
    // Frames of 1/60 s add up to a hair under three seconds.
    constexpr double kSlack = 1e-9;
    // Capped so that hold_progress() does not exceed 1 after a long frame.
    held_ = std::min(kHoldSeconds, held_ + seconds);
    if (held_ + kSlack >= kHoldSeconds)
        outcome_ = Outcome::passed;
}

// Cancelling cannot undo a question that was already passed or failed.
void GrownUpGate::cancel() {
    if (outcome_ == Outcome::asking)
        outcome_ = Outcome::cancelled;
}

// Needs a question from ask(). Before the first one no choice matches, and the result is kChoices,
// one past the last button.
int GrownUpGate::answer_button() const {
    return static_cast<int>(std::find(choices_.begin(), choices_.end(), answer()) -
                            choices_.begin());
}

// The table starts at the word for 2, so 3 is found at index 1. In English 3 and 8 give "three
// plus eight".
GateText GrownUpGate::text() const {
    const auto number = [this](int n) { return std::string(words_->numbers[n - kLowest]); };
    return {words_->title, words_->before,
            number(first_) + " " + words_->plus + " " + number(second_), words_->after,
            words_->cancel};
}
