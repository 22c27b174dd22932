// Checks the page's grown-ups' gate (platform/web/grown_up_gate.js) on Node.js: its rules (each
// digit of the answer held two seconds on its key passes, a quick touch, a wrong key, a digit
// held on or a step of no time does not), the share of random children who pass it, and that
// it asks in the words of the desktop host's gate and of the reference Android host's.
// usage: node check-gate.mjs GATE_JS DESKTOP_GATE_CPP REFERENCE_GATE_JAVA
// Prints one line per fault and the children's figures; exits 1 when there is a fault.
import { readFileSync } from "node:fs";
import vm from "node:vm";

const [gateFile, desktopFile, javaFile] = process.argv.slice(2);
if (!javaFile) {
  console.error("usage: node check-gate.mjs GATE_JS DESKTOP_GATE_CPP REFERENCE_GATE_JAVA");
  process.exit(2);
}

const context = vm.createContext({});
vm.runInContext(readFileSync(gateFile, "utf8"), context, { filename: gateFile });
const Gate = vm.runInContext("MakeoverGate", context);

let faults = 0;
function check(ok, what) {
  if (!ok) {
    console.log("FAIL " + what);
    faults++;
  }
}

// A repeatable source of numbers in [0, 1).
function seeded(seed) {
  let s = seed >>> 0;
  return function () {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const kFrame = 1 / 60;
function holdFor(gate, seconds) {
  for (let i = 0; i < Math.round(seconds * 60); i++)
    gate.advance(kFrame);
}

// The key of the next digit, or of another one.
const key = (gate, right) => {
  const next = gate.digitKey(gate.entered);
  return right ? next : (next + 1) % Gate.kKeys;
};

function checkQuestions() {
  const gate = new Gate(seeded(5));
  const answers = new Set();
  for (let i = 0; i < 500; i++) {
    gate.ask("en");
    answers.add(gate.answer());
    check(Gate.kKeyDigits[gate.digitKey(0)] === Math.floor(gate.answer() / 10) &&
          Gate.kKeyDigits[gate.digitKey(1)] === gate.answer() % 10,
          "each digit of the answer " + gate.answer() + " on its key");
    check(!/[0-9]/.test(gate.sum()), "the sum is written in words: " + gate.sum());
  }
  check(Math.min(...answers) === 10 && Math.max(...answers) === 18,
        "the answers run from 10 to 18: " + [...answers].sort());
  check(new Set(Gate.kKeyDigits).size === 10, "every digit has its key");
}

// Each case plays on a new gate; `passes` is whether it passes, `entered` the digits after it.
const kRuleCases = [
  ["both digits held two seconds, each a touch of its own", "passed", 2, (g) => {
    g.press(key(g, true)); holdFor(g, 2); g.release();
    g.press(key(g, true)); holdFor(g, 2);
  }],
  ["a quick touch on the right key", "asking", 0, (g) => {
    g.press(key(g, true)); holdFor(g, 0.3); g.release(); holdFor(g, 5);
  }],
  ["a hold released a frame short of two seconds, then held again", "asking", 0, (g) => {
    g.press(key(g, true)); holdFor(g, 2 - kFrame); g.release();
    g.press(key(g, true)); holdFor(g, 2 - kFrame);
  }],
  ["one touch held on for both digits", "asking", 1, (g) => {
    g.press(key(g, true)); holdFor(g, 6);
  }],
  ["a wrong first key", "failed", 0, (g) => { g.press(key(g, false)); }],
  ["a wrong second key", "failed", 1, (g) => {
    g.press(key(g, true)); holdFor(g, 2); g.release(); g.press(key(g, false));
  }],
  ["a wrong key, then the right ones held", "failed", 0, (g) => {
    g.press(key(g, false)); g.press(key(g, true)); holdFor(g, 6);
  }],
  ["cancel while holding", "cancelled", 0, (g) => {
    g.press(key(g, true)); g.cancel(); holdFor(g, 6);
  }],
  ["steps of no time: NaN, infinities, 0, negative", "asking", 0, (g) => {
    g.press(key(g, true));
    for (const step of [NaN, Infinity, -Infinity, 0, -3, "2", undefined])
      g.advance(step);
  }],
  ["a NaN step between two halves of a hold", "asking", 0, (g) => {
    g.press(key(g, true)); holdFor(g, 1); g.advance(NaN); holdFor(g, 0.9);
  }],
];

function checkRules() {
  for (const [what, outcome, entered, play] of kRuleCases) {
    const gate = new Gate(seeded(11));
    gate.ask("en");
    play(gate);
    check(gate.outcome === outcome && gate.entered === entered,
          `${what}: ${gate.outcome} with ${gate.entered} digits, not ${outcome} with ${entered}`);
  }
  const gate = new Gate(seeded(3));
  gate.ask("en");
  gate.press(key(gate, true));
  holdFor(gate, 1);
  check(Math.abs(gate.holdProgress() - 0.25) < 1e-9, "half of the first digit held is a quarter");
}

// Children who cannot read, 20,000 of each kind, touching the ten keys and the cancel button
// at random (held as long as the kind holds, 0.1-1 s between touches) until the gate closes or
// 60 touches have gone by.
const kChildren = 20000;
const kTouches = 60;
const kKinds = [["tapping", 0.05, 0.3], ["holding 0.5-6 s", 0.5, 6]];

function checkChildren() {
  for (const [kind, shortest, longest] of kKinds) {
    const random = seeded(1);
    let passed = 0;
    for (let c = 0; c < kChildren; c++) {
      const gate = new Gate(seeded(1000 + c));
      gate.ask("en");
      for (let t = 0; t < kTouches && gate.outcome === "asking"; t++) {
        const target = Math.floor(random() * (Gate.kKeys + 1));
        if (target === Gate.kKeys) {
          gate.cancel();
          break;
        }
        gate.press(target);
        holdFor(gate, shortest + random() * (longest - shortest));
        gate.release();
        holdFor(gate, 0.1 + random() * 0.9);
      }
      passed += gate.outcome === "passed" ? 1 : 0;
    }
    const rate = passed / kChildren;
    console.log(`children ${kind} on the keys or cancel: ${(100 * rate).toFixed(2)} % passed`);
    check(rate < 0.01, `children ${kind} passed ${(100 * rate).toFixed(2)} %, not under 1 %`);
  }
}

// The string literals of a source's block that starts at `from` and ends at `to`.
function literals(file, from, to) {
  const text = readFileSync(file, "utf8");
  const start = text.indexOf(from);
  const block = start < 0 ? "" : text.slice(start, text.indexOf(to, start));
  return [...block.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]);
}

function rows(strings, size) {
  const out = [];
  for (let i = 0; i + size <= strings.length; i += size)
    out.push(strings.slice(i, i + size));
  return out;
}

function checkWords() {
  const page = Gate.kWords.map((r) => [r[0], r[1], r[2], r[3], r[4], r[5], ...r[6]]);
  // language, title, before, plus, after, cancel, the numbers 2..9.
  const desktop = rows(literals(desktopFile, "const GateWords kWords[] = {", "\n};"), 14);
  check(desktop.length === 7 && JSON.stringify(page) === JSON.stringify(desktop),
        "the page's gate words are not the desktop gate's:\n  " + JSON.stringify(page) +
        "\n  " + JSON.stringify(desktop));
  // The same with the share sheet's and the gallery's words after cancel.
  const java = rows(literals(javaFile, "private static final Words[] WORDS = {", "\n    };"), 16);
  const javaAsked = java.map((r) => [...r.slice(0, 6), ...r.slice(8)]);
  check(java.length === 7 && JSON.stringify(page) === JSON.stringify(javaAsked),
        "the page's gate words are not the reference host's:\n  " + JSON.stringify(page) +
        "\n  " + JSON.stringify(javaAsked));
  check(JSON.stringify(Gate.kWords.map((r) => r[7])) === JSON.stringify(java.map((r) => r[6])),
        "the page's \"Share the photo\" is not the reference host's in every language");

  const gate = new Gate(seeded(2));
  gate.ask("fr-FR");
  check(gate.words.title === "Pour les adultes" && / plus /.test(gate.sum()),
        "a French browser is asked in French: " + gate.words.title + " / " + gate.sum());
  gate.ask("ja");
  check(gate.words.title === "For grown-ups", "a language without words asks in English");
}

checkQuestions();
checkRules();
checkChildren();
checkWords();
console.log(`the gate checked, ${faults} fault${faults === 1 ? "" : "s"}`);
process.exit(faults ? 1 : 0);
