#include "platform/desktop/grown_up_gate.h"

#include <algorithm>
#include <cmath>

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
// Answers of two digits only: the shortest entry asks two touches.
constexpr int kLeastAnswer = 10;

// The first row is the language a device without a row of its own is asked in. Every text is
// drawn with the game's font, which has Latin and Cyrillic letters.
const GateWords kWords[] = {
    {"en",
     "For grown-ups",
     "Hold the answer to",
     "plus",
     "digit by digit, 2 seconds each",
     "Cancel",
     {"two", "three", "four", "five", "six", "seven", "eight", "nine"}},
    {"fr",
     "Pour les adultes",
     "Maintenez la réponse à",
     "plus",
     "chiffre par chiffre, 2 secondes chacun",
     "Annuler",
     {"deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
    {"de",
     "Für Erwachsene",
     "Halten Sie die Antwort auf",
     "plus",
     "Ziffer für Ziffer je 2 Sekunden gedrückt",
     "Abbrechen",
     {"zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
    {"es",
     "Para adultos",
     "Mantén pulsada la respuesta a",
     "más",
     "cifra a cifra, 2 segundos cada una",
     "Cancelar",
     {"dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
    {"it",
     "Per gli adulti",
     "Tieni premuta la risposta a",
     "più",
     "cifra per cifra, 2 secondi ciascuna",
     "Annulla",
     {"due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
    {"pt",
     "Para adultos",
     "Mantenha premida a resposta a",
     "mais",
     "algarismo a algarismo, 2 segundos cada",
     "Cancelar",
     {"dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
    {"ru",
     "Для взрослых",
     "Удерживайте ответ на",
     "плюс",
     "по цифре, 2 секунды каждую",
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
    second_ = draw_between(random_, std::max(kLowest, kLeastAnswer - first_), kHighest);
    outcome_ = Outcome::asking;
    entered_ = 0;
    holding_ = false;
    held_ = 0;
}

int GrownUpGate::key_of(int digit) {
    return static_cast<int>(std::find(kKeyDigits.begin(), kKeyDigits.end(), digit) -
                            kKeyDigits.begin());
}

int GrownUpGate::digit_key(int index) const {
    return key_of(index == 0 ? answer() / 10 : answer() % 10);
}

void GrownUpGate::press(stage::Vec2 point) {
    if (outcome_ != Outcome::asking)
        return;
    if (kCancel.contains_point(point)) {
        cancel();
        return;
    }
    for (int key = 0; key < kKeys; ++key) {
        if (!kKeyBoxes[key].contains_point(point))
            continue;
        holding_ = key == digit_key(entered_);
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
    // A NaN step would hold for ever at once (min(2, NaN) is 2).
    if (outcome_ != Outcome::asking || !holding_ || !std::isfinite(seconds) || seconds <= 0)
        return;
    // Frames of 1/60 s add up to a hair under two seconds.
    constexpr double kSlack = 1e-9;
    held_ = std::min(kHoldSeconds, held_ + seconds);
    if (held_ + kSlack < kHoldSeconds)
        return;
    // The next digit asks for a touch of its own, even on the same key.
    release();
    if (++entered_ == kDigits)
        outcome_ = Outcome::passed;
}

// Cancelling cannot undo a question that was already passed or failed.
void GrownUpGate::cancel() {
    if (outcome_ == Outcome::asking)
        outcome_ = Outcome::cancelled;
}

// The table starts at the word for 2, so 3 is found at index 1. In English 3 and 8 give "three
// plus eight".
GateText GrownUpGate::text() const {
    const auto number = [this](int n) { return std::string(words_->numbers[n - kLowest]); };
    return {words_->title, words_->before,
            number(first_) + " " + words_->plus + " " + number(second_), words_->after,
            words_->cancel};
}
