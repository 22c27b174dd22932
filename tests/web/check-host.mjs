// Checks the page's host (platform/web/host.js) against the module's table of host methods:
// every method of the table is there, with the table's signature, and answers with the type
// the signature names. Runs host.js, after the gate's rules beside it (grown_up_gate.js, as the
// page has them), in a bare context whose page objects take anything.
// usage: node check-host.mjs HOST_JS [STAND_INS_JS] < lines of "name signature"
// STAND_INS_JS runs first: a page's own Module.host, as an embedding page would set it.
// Prints one line per fault and exits 1 when there is one.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import vm from "node:vm";

const [hostFile, standInsFile] = process.argv.slice(2);
if (!hostFile) {
  console.error("usage: node check-host.mjs HOST_JS [STAND_INS_JS] < table");
  process.exit(2);
}

// A page object that takes any property, call or construction and gives itself back.
function pageObject() {
  const object = new Proxy(function () {}, {
    get: (target, key) => (key === Symbol.toPrimitive ? () => 0 : object),
    set: () => true,
    apply: () => object,
    construct: () => object,
  });
  return object;
}

function bareContext() {
  const page = pageObject();
  const quiet = function () {};
  return vm.createContext({
    Module: { _makeover_overlay_shown: quiet, _callCppMethod: quiet, _makeover_leave: quiet },
    document: page,
    window: page,
    navigator: { language: "en" },
    location: { href: "http://localhost/makeover.html" },
    File: class {
      constructor(parts, name) {
        this.name = name;
      }
    },
    URL: { createObjectURL: () => "blob:photo", revokeObjectURL: quiet },
    performance: { now: () => 0 },
    URLSearchParams,
    console,
    setTimeout: quiet,
    setInterval: quiet,
    clearInterval: quiet,
    requestAnimationFrame: quiet,
    cancelAnimationFrame: quiet,
    history: page,
    FS: page,
    IDBFS: page,
    addRunDependency: quiet,
    removeRunDependency: quiet,
  });
}

// One argument of each JNI type the module passes.
const kArguments = { Z: true, I: 1, J: 1, F: 0.5, "Ljava/lang/String;": "tap_sound.mp3" };

function parameters(signature) {
  return signature.slice(1, signature.indexOf(")")).match(/Ljava\/lang\/String;|[ZIJF]/g) || [];
}

// What the channel can read from the answer of a method of the signature's return type.
const kAnswers = {
  V: { type: "nothing", fits: (answer) => answer === undefined },
  F: { type: "a number", fits: (answer) => typeof answer === "number" && Number.isFinite(answer) },
  I: { type: "an integer", fits: (answer) => Number.isInteger(answer) },
  J: { type: "an integer", fits: (answer) => Number.isInteger(answer) },
  Z: { type: "a boolean", fits: (answer) => typeof answer === "boolean" },
};

function faultOf(host, name, signature) {
  if (typeof host[name] !== "function")
    return "no method";
  const offered = host.signatures && host.signatures[name];
  if (offered !== signature)
    return "signature " + offered + ", the module's " + signature;
  const answer = kAnswers[signature.slice(signature.indexOf(")") + 1)];
  if (!answer)
    return "a return type the channel cannot read";
  let result;
  try {
    result = host[name].apply(host, parameters(signature).map((p) => kArguments[p]));
  } catch (error) {
    return "threw " + error;
  }
  return answer.fits(result) ? null : "answered " + JSON.stringify(result) + ", not " + answer.type;
}

const context = bareContext();
if (standInsFile)
  vm.runInContext(readFileSync(standInsFile, "utf8"), context, { filename: standInsFile });
const gateFile = join(dirname(hostFile), "grown_up_gate.js");
vm.runInContext(readFileSync(gateFile, "utf8"), context, { filename: gateFile });
vm.runInContext(readFileSync(hostFile, "utf8"), context, { filename: hostFile });
const host = context.Module.host;

const table = readFileSync(0, "utf8").split("\n").filter((line) => line.trim() !== "");
let faults = 0;
for (const line of table) {
  const [name, signature] = line.trim().split(/\s+/);
  const fault = faultOf(host, name, signature);
  if (fault) {
    console.log(name + " " + signature + ": " + fault);
    ++faults;
  }
}
console.log(table.length + " host methods checked, " + faults + " wrong");
process.exit(faults ? 1 : 0);
