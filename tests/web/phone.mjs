// The player's page on a phone (390 x 844, touch, 3 device pixels a CSS pixel), as a parent
// meets it: the first visit at 1.6 Mbit/s with its progress bar, the game centred and its
// canvas's pixels capped, sound from the first touch, a console without warnings, a failed
// copy to IndexedDB tried again, the page offline, a second tab that waits for the first, a
// reward while the page is hidden, a failing IndexedDB at start that loses nothing stored, the
// exit dialog's play-again and a browser without WebGL.
// The page is asked through the DevTools protocol without a user gesture (puppeteer's
// evaluate counts as one, and would let sound start by itself).
import { join } from "node:path";
import { check, seconds } from "./browser.mjs";

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kUserAgent = "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 " +
  "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36";
const kSlow = { offline: false, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
                latency: 40 };
const kFast = { offline: false, downloadThroughput: -1, uploadThroughput: -1, latency: 0 };
// Random children on the gate, of each kind.
const kChildren = 2000;
// Within this of the HTML arriving the page shows the game's name and its bar.
const kShownWithinMs = 500;
const kLoadSeconds = 120;

const sessions = new WeakMap();
async function query(page, expression) {
  if (!sessions.has(page))
    sessions.set(page, await page.createCDPSession());
  const answer = await sessions.get(page).send("Runtime.evaluate", {
    expression, awaitPromise: true, returnByValue: true, userGesture: false });
  return answer.exceptionDetails ? undefined : answer.result.value;
}

async function until(page, expression, limit) {
  const deadline = Date.now() + limit * 1000;
  for (;;) {
    const answer = await query(page, expression);
    if (answer || Date.now() > deadline)
      return answer;
    await seconds(0.1);
  }
}

// A phone's page; `lines` gets its console's warnings and errors, `prepare` runs in the page
// (with `args`) before its own scripts.
async function phonePage(browser, lines, prepare, ...args) {
  const page = await browser.newPage();
  await page.emulate({ viewport: kPhone, userAgent: kUserAgent });
  page.on("console", (m) => {
    if (m.type() === "warn" || m.type() === "warning" || m.type() === "error")
      lines.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  page.on("response", (r) => {
    if (r.status() >= 400)
      lines.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  if (prepare)
    await page.evaluateOnNewDocument(prepare, ...args);
  return page;
}

const firstFrame = (page, limit = 30) => until(page, "Module.firstFrameAt", limit);
const fileText = (path) => `(() => { try { return FS.readFile(${JSON.stringify(path)}, ` +
  `{ encoding: "utf8" }); } catch (e) { return ""; } })()`;
const settings = fileText("/data/settings.xml");
// The settings file as IndexedDB holds it.
const storedSettings = `new Promise((ok) => {
  const open = indexedDB.open("/data");
  open.onerror = () => ok("");
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); return ok(""); }
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/settings.xml");
    get.onsuccess = () => {
      db.close();
      ok(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : "");
    };
    get.onerror = () => { db.close(); ok(""); };
  };
})`;
const french = 'name="set_language" value="4"';
const lensesUnlocked = 'name="makeuplens" value="true"';

// A touch at a design point (768 x 1024, origin bottom left).
async function touch(page, x, y) {
  const box = await (await page.$("#canvas")).boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / 768, box.y + ((1024 - y) * box.height) / 1024);
}

async function touchElement(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The first visit at 1.6 Mbit/s: the name and the bar at once, the bar moving, the first frame.
async function slowFirstVisit(page, url) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  let wire = 0;
  cdp.on("Network.loadingFinished", (e) => { wire += e.encodedDataLength; });
  await cdp.send("Network.emulateNetworkConditions", kSlow);
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("DOMContentLoaded", () => {
      const bar = document.getElementById("progress");
      new MutationObserver(() => {
        if (!window.barMovedAt && parseFloat(bar.style.width) > 0)
          window.barMovedAt = performance.now();
      }).observe(bar, { attributes: true });
    });
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await seconds(Math.max(0, 1 - (Date.now() - started) / 1000));
  const atOneSecond = await query(page, `(() => {
    const loading = document.getElementById("loading");
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    return { shown: !loading.hidden && loading.getBoundingClientRect().height > 0,
             name: loading.textContent.includes("Quillora"),
             bar: document.getElementById("progress").style.width,
             paintAfterHtml: paint ? paint.startTime - performance.getEntriesByType("navigation")[0].responseEnd : -1 };
  })()`);
  check(atOneSecond.shown && atOneSecond.name, `at 1 s of a load at 1.6 Mbit/s the page shows the ` +
        `game's name and its bar (bar at ${atOneSecond.bar || "0%"})`);
  check(atOneSecond.paintAfterHtml >= 0 && atOneSecond.paintAfterHtml < kShownWithinMs,
        `the name and the bar show ${atOneSecond.paintAfterHtml.toFixed(0)} ms after the HTML ` +
        `arrived (at most ${kShownWithinMs} ms)`);
  console.log(`figure: first visible progress ${atOneSecond.paintAfterHtml.toFixed(0)} ms after the HTML`);
  const frameAt = await firstFrame(page, kLoadSeconds);
  check(frameAt > 0, "the game's first frame comes at 1.6 Mbit/s");
  const moved = await query(page, "window.barMovedAt");
  console.log(`figure: the bar first moves at ${(moved || 0).toFixed(0)} ms; first frame at ` +
              `1.6 Mbit/s ${(frameAt || 0).toFixed(0)} ms`);
  console.log(`figure: bytes on the wire, first visit: ${(wire / 1024).toFixed(0)} KiB`);
  await cdp.send("Network.emulateNetworkConditions", kFast);
  await cdp.detach();
}

// Centred both ways at 390 x 844, as large as it fits, drawn at 2 pixels a CSS pixel.
async function sizedForAPhone(page) {
  const box = await (await page.$("#canvas")).boundingBox();
  const centred = Math.abs(box.x + box.width / 2 - kPhone.width / 2) < 1 &&
    Math.abs(box.y + box.height / 2 - kPhone.height / 2) < 1;
  check(centred && Math.abs(box.width - kPhone.width) < 1 && Math.abs(box.height * 3 - box.width * 4) < 2,
        `the game is 3:4, centred and as wide as the phone (${box.width} x ${box.height} at ` +
        `${box.x}, ${box.y})`);
  const page_ = await query(page, `({ buffer: Module.canvas.width, title: document.title,
    scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
    manifest: document.querySelector('link[rel=manifest]').href })`);
  check(page_.buffer === Math.round(kPhone.width * 2),
        `the canvas draws 2 pixels a CSS pixel on a phone of 3 (${page_.buffer} wide)`);
  check(!page_.scrolls && page_.title === "Quillora", `the page does not scroll; its title is "${page_.title}"`);
  const manifest = await query(page, `fetch(${JSON.stringify(page_.manifest)}).then((r) => r.json())`);
  check(manifest && manifest.display === "standalone" && manifest.orientation === "portrait" &&
        manifest.icons.some((i) => i.sizes === "512x512"),
        "the manifest makes the game an app: standalone, portrait, with its icons");
  await page.setViewport({ ...kPhone, width: kPhone.height, height: kPhone.width, isLandscape: true });
  const turn = await query(page, "getComputedStyle(document.getElementById('turn')).display");
  check(turn !== "none", "a phone on its side is asked to turn upright");
  await page.setViewport(kPhone);
}

async function soundFromTheFirstTouch(page) {
  const state = "(Module.host.audioAnalyser() ? Module.host.audioAnalyser().context.state : 'none')";
  const before = await query(page, state);
  await page.touchscreen.tap(kPhone.width / 2, 40);
  const after = await until(page, `${state} === "running" && ${state}`, 3);
  check(before !== "running" && after === "running",
        `one touch starts the sound (before it: ${before}; after: ${after || (await query(page, state))})`);
}

// A copy to IndexedDB that fails once is tried again: French reaches IndexedDB without another
// write. Then the reload offline.
async function failedCopyAndOffline(page) {
  await query(page, `(() => {
    const put = IDBObjectStore.prototype.put;
    window.refusePuts = 1;
    IDBObjectStore.prototype.put = function () {
      if (window.refusePuts > 0) {
        window.refusePuts--;
        throw new DOMException("the disk is full", "QuotaExceededError");
      }
      return put.apply(this, arguments);
    };
  })()`);
  await touch(page, 713.457764, 965.254089);
  await seconds(2.1);
  await touch(page, 180, 570);
  const written = await until(page, `${settings}.includes('${french}')`, 10);
  const refused = await until(page, "window.refusePuts === 0", 5);
  const stored = await until(page, `${storedSettings}.then((t) => t.includes('${french}'))`, 10);
  check(written && refused && stored,
        "a copy to IndexedDB that failed is tried again: the language reaches it with no other write");

  const kept = await until(page, `navigator.serviceWorker.ready.then((r) => r.active && ` +
    `caches.keys()).then((names) => names && names.length === 1 && caches.open(names[0])).then((c) => ` +
    `c && c.keys()).then((k) => k && k.length >= 10)`, 60);
  check(kept, "the service worker keeps the page's files after the first visit");
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { ...kFast, offline: true });
  await page.reload({ waitUntil: "domcontentloaded" });
  const offline = await firstFrame(page);
  const language = await until(page, `${settings}.includes('${french}')`, 5);
  check(offline > 0 && language, "offline, the page starts again from the service worker's files, " +
        "with the stored language");
  console.log(`figure: offline reload to first frame ${(offline || 0).toFixed(0)} ms`);
  await cdp.send("Network.emulateNetworkConditions", kFast);
  await cdp.detach();
}

// The second tab waits for the first; it starts when the first closes, with its writes.
async function twoTabs(browser, first, url, lines) {
  const second = await phonePage(browser, lines);
  await second.goto(url, { waitUntil: "domcontentloaded" });
  await seconds(3);
  const waits = await query(second, `(() => {
    const panel = document.querySelector(".makeover-page-panel");
    return !!panel && panel.textContent.includes("open in another tab") && !Module.firstFrameAt;
  })()`);
  check(waits, "a second tab says the game is open in another tab, and waits");
  await first.close();
  const started = await firstFrame(second, 20);
  const kept = await until(second, `${settings}.includes('${french}')`, 5);
  check(started > 0 && kept, "once the first tab closes the second starts, with the first's writes");
  return second;
}

// A rewarded video watched while the page is hidden: the unlock reaches IndexedDB hidden.
async function hiddenReward(browser, page, lines) {
  await until(page, "Module.host !== undefined", 1);
  await seconds(10.5);  // the loading screen
  await touch(page, 134.410797, 103.672005);  // home: play
  await seconds(2.3);
  await touchElement(page, ".makeover-close");  // the hub's advert
  await seconds(0.5);
  await touch(page, 519.77655, 450);  // makeup
  await seconds(1.2);
  await touch(page, 150, 180);  // lenses
  await seconds(1.1);
  await touch(page, 725.437134, 370);  // the page of locked lenses
  await seconds(1);
  await touch(page, 715, 810);  // lens 7
  const asked = await until(page, "!!document.querySelector('.makeover-rewarded')", 3);
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await query(page, "document.visibilityState");
  const stored = await until(page, `${storedSettings}.then((t) => t.includes('${lensesUnlocked}'))`, 10);
  check(asked && hidden === "hidden" && stored,
        `a reward given while the page is hidden reaches IndexedDB (page ${hidden})`);
  await other.close();
  await page.bringToFront();
  const text = await query(page, "document.querySelector('.makeover-rewarded').textContent");
  check(/Reward given/.test(text || ""), `the rewarded video's text follows the reward ("${text}")`);
  const frames = await query(page, "Module.frameTimes");
  check(frames && frames.overLimit === 0, `no frame of the player's page over 50 ms after the first ` +
        `(longest ${frames ? frames.longestMs.toFixed(1) : "?"} ms)`);
  if (frames)
    console.log(`figure: player page, ${frames.frames} frames after the first: longest ` +
                `${frames.longestMs.toFixed(1)} ms, ${frames.overLimit} over 50 ms`);
}

// IndexedDB refuses its first `refusals` opens: a start that could read nothing starts empty
// and writes nothing back; what IndexedDB held is all there at the next visit.
async function failingStart(browser, url, refusals, lines) {
  const refusing = await phonePage(browser, lines, (count) => {
    const open = indexedDB.open.bind(indexedDB);
    let left = count;
    indexedDB.open = function () {
      if (left-- > 0)
        throw new DOMException("refused", "UnknownError");
      return open.apply(null, arguments);
    };
  }, refusals);
  await refusing.goto(url, { waitUntil: "domcontentloaded" });
  await firstFrame(refusing);
  const read = await query(refusing, `${settings}.includes('${lensesUnlocked}')`);
  await seconds(3);  // the first run's writes, and the copies that would follow them
  await refusing.close();
  const next = await phonePage(browser, lines);
  await next.goto(url, { waitUntil: "domcontentloaded" });
  await firstFrame(next);
  const text = await until(next, `${settings}.includes('${lensesUnlocked}') && ${settings}`, 5);
  check(!!text && text.includes(french),
        `IndexedDB refusing ${refusals} open(s) at start loses nothing stored (read at that ` +
        `start: ${read ? "yes" : "no"})`);
  return next;
}

// The exit dialog: Escape answers no, and its release does not ask the dialog again; its yes
// offers to play again.
async function playAgain(page) {
  const dialogUp = "!!document.querySelector('.makeover-yes')";
  await page.keyboard.press("Escape");  // the loading screen's back key: the exit dialog
  const asked = await until(page, dialogUp, 3);
  await page.keyboard.press("Escape");
  await seconds(1);
  check(asked && !(await query(page, dialogUp)), "Escape on the exit dialog answers no, once");
  await page.keyboard.press("Escape");
  await until(page, dialogUp, 3);
  await touchElement(page, ".makeover-yes");
  const offered = await until(page, "!!document.querySelector('.makeover-panel-button')", 3);
  await touchElement(page, ".makeover-panel-button");
  await page.waitForNavigation({ waitUntil: "domcontentloaded", timeout: 10000 }).catch(() => {});
  const again = await firstFrame(page);
  check(offered && again > 0, "after the exit dialog's yes the page offers to play again, and does");
}

async function withoutWebGL(browser, url, lines) {
  const page = await phonePage(browser, lines, () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind) {
      return /webgl/.test(kind) ? null : getContext.apply(this, arguments);
    };
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const words = await until(page, "!document.getElementById('message').hidden && " +
                            "document.getElementById('message').textContent", 5);
  check(/WebGL/.test(words || "") && /Try/.test(words || ""),
        "a browser without WebGL is told so in words, with what to try");
  await page.close();
}

// What leaves the page, recorded in `window.leaving`: the share sheet (which shares files while
// `window.sharesFiles`) and downloads.
function recordLeaving() {
  window.leaving = [];
  window.sharesFiles = true;
  navigator.share = function (data) {
    window.leaving.push(data.files ? { files: data.files.map((f) => [f.name, f.type, f.size]) }
                                   : { url: data.url });
    return Promise.resolve();
  };
  navigator.canShare = (data) => !!data.files && window.sharesFiles;
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download)
      return click.apply(this, arguments);
    window.leaving.push({ download: this.download, blob: this.href.startsWith("blob:") });
  };
}

const gateUp = "!!document.querySelector('.makeover-gate')";
const leaving = "JSON.stringify(window.leaving)";
const kNumbers = ["two", "three", "four", "five", "six", "seven", "eight", "nine"];

async function centreOf(page, selector, text) {
  return query(page, `(() => {
    const e = [...document.querySelectorAll(${JSON.stringify(selector)})]
      .find((k) => ${JSON.stringify(text)} === null || k.textContent === ${JSON.stringify(text)});
    const r = e && e.getBoundingClientRect();
    return r && [r.x + r.width / 2, r.y + r.height / 2];
  })()`);
}

async function hold(page, at, held) {
  await page.touchscreen.touchStart(...at);
  await seconds(held);
  await page.touchscreen.touchEnd();
}

// A grown-up reads the sum, taps its first digit quickly (which enters nothing), then holds
// each digit's key for a little over two seconds: the gate offers its button, and nothing has
// left yet (the lifted finger is over the button, but did not touch it).
async function passAsAGrownUp(page) {
  const sum = await query(page, "document.querySelector('.makeover-gate-sum').textContent");
  const [first, second] = sum.split(" plus ").map((w) => kNumbers.indexOf(w) + 2);
  const digits = String(first + second).split("");
  await page.touchscreen.tap(...(await centreOf(page, ".makeover-gate-key", digits[0])));
  await seconds(0.3);
  const quick = await query(page, "document.querySelector('.makeover-gate-hold').style.width");
  for (const digit of digits)
    await hold(page, await centreOf(page, ".makeover-gate-key", digit), 2.3);
  const offered = await until(page, "document.querySelector('.makeover-gate-go') && " +
                              "document.querySelector('.makeover-gate-go').textContent", 2);
  await seconds(0.5);
  return { sum, quick, offered, left: await query(page, leaving) };
}

// Children who cannot read, 2,000 of each kind, touching the gate at random until it closes or
// 60 touches have gone by; in the page, with its frames and random numbers stood in for, so
// that the seconds of their holds pass at once. Answers the share of each kind that passed.
function randomChildren(children) {
  const frame = window.requestAnimationFrame;
  const random = Math.random;
  let seed = 1;
  Math.random = function () {
    seed = (seed * 16807) % 2147483647;
    return (seed - 1) / 2147483646;
  };
  let waiting = [];
  let now = 0;
  window.requestAnimationFrame = function (f) { waiting.push(f); return waiting.length; };
  const run = function (seconds) {
    for (let t = 0; t < seconds; t += 1 / 30) {
      now += 1000 / 30;
      const due = waiting;
      waiting = [];
      due.forEach((f) => f(now));
    }
  };
  const up = () => document.querySelector(".makeover-gate");
  const offered = () => document.querySelector(".makeover-gate-go");
  // A touch as a browser reports it: down, held, up, and the click.
  const touchAt = function (x, y, seconds) {
    const target = document.elementFromPoint(x, y);
    const init = { bubbles: true, cancelable: true, clientX: x, clientY: y, pointerId: 9,
                   pointerType: "touch", isPrimary: true };
    target.dispatchEvent(new PointerEvent("pointerdown", init));
    run(seconds);
    target.dispatchEvent(new PointerEvent("pointerup", init));
    target.dispatchEvent(new MouseEvent("click", init));
  };
  // Whole pixels: the browser finds nothing at a point on the viewport's far edge.
  const inside = (r) => [Math.floor(r.x + Math.random() * r.width),
                         Math.floor(r.y + Math.random() * r.height)];
  const kinds = [["tapping anywhere", false, 0.05, 0.3], ["holding 0.5-6 s anywhere", false, 0.5, 6],
                 ["holding 0.5-6 s on the keys or cancel", true, 0.5, 6]];
  const passed = {};
  for (const [kind, onTheKeys, shortest, longest] of kinds) {
    passed[kind] = 0;
    for (let c = 0; c < children; c++) {
      Module.host.shareApp();
      const game = Module.canvas.getBoundingClientRect();
      const targets = [...document.querySelectorAll(".makeover-gate-key, .makeover-gate-cancel")];
      for (let t = 0; t < 60 && up() && !offered(); t++) {
        const box = onTheKeys ? targets[Math.floor(Math.random() * targets.length)]
          .getBoundingClientRect() : game;
        touchAt(...inside(box), shortest + Math.random() * (longest - shortest));
        run(0.1 + Math.random() * 0.9);
      }
      passed[kind] += offered() ? 1 : 0;
      Module.host.closeOverlay();
    }
    passed[kind] /= children;
  }
  window.requestAnimationFrame = frame;
  Math.random = random;
  return passed;
}

// The grown-ups' gate before the shares: its words and keys on the phone, Escape, Backspace,
// cancel and the device back close it with nothing shared and the game not given the key; a
// child's wrong key closes it; random children pass it less than once in a hundred; a
// grown-up shares the page's address, the photo to the share sheet, and the photo downloaded.
async function grownUpsGate(browser, url, pictures) {
  const lines = [];
  const page = await phonePage(browser, lines, recordLeaving);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await firstFrame(page);
  await seconds(10.5);  // the loading screen
  await touch(page, 700, 200);  // the home settings panel
  const askToShareTheGame = async () => {
    await seconds(1.1);  // the panel's lock after a tap
    await touch(page, 700, 560);
    return until(page, gateUp, 2);
  };
  check(await askToShareTheGame(), "the settings panel's share asks the grown-ups' gate");
  const layout = await query(page, `(() => {
    const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
    const keys = [...document.querySelectorAll(".makeover-gate-key")].map((k) => k.getBoundingClientRect());
    const words = document.querySelector(".makeover-gate").innerText;
    return { keys: keys.length, inView: keys.every(inView),
             smallest: Math.min(...keys.map((r) => Math.min(r.width, r.height))),
             words: /For grown-ups/.test(words) && /Hold the answer to/.test(words) &&
                    / plus /.test(words) && /Cancel/.test(words) };
  })()`);
  check(layout.keys === 10 && layout.inView && layout.smallest >= 44 && layout.words,
        `the gate asks in words and shows its ten keys on the phone, each at least 44 px ` +
        `(smallest ${layout.smallest.toFixed(0)} px)`);
  await page.screenshot({ path: join(pictures, "phone-gate.png") });

  const closes = [
    ["Escape", () => page.keyboard.press("Escape")],
    ["Backspace", () => page.keyboard.press("Backspace")],
    ["cancel", () => touchElement(page, ".makeover-gate-cancel")],
    ["the device back", () => page.goBack({ timeout: 3000 }).catch(() => {})],
  ];
  for (const [what, close] of closes) {
    if (!(await query(page, gateUp)))
      await askToShareTheGame();
    await close();
    await seconds(1);
    const after = await query(page, `({ up: ${gateUp}, exit: !!document.querySelector(".makeover-exit"),
      left: ${leaving}, playing: Module.firstFrameAt > 0, page: location.pathname })`);
    check(after && !after.up && !after.exit && after.left === "[]" && after.playing &&
          after.page.endsWith("/makeover.html"),
          `${what} closes the gate with nothing shared, and the game is not given the key ` +
          `(${JSON.stringify(after)})`);
  }

  await askToShareTheGame();
  const wrong = await query(page, `(() => {
    const sum = document.querySelector(".makeover-gate-sum").textContent.split(" plus ");
    const answer = sum.map((w) => ${JSON.stringify(kNumbers)}.indexOf(w) + 2).reduce((a, b) => a + b);
    return String((Math.floor(answer / 10) + 1) % 10);
  })()`);
  await page.touchscreen.touchStart(...(await centreOf(page, ".makeover-gate-key", wrong)));
  const failed = await until(page, `!${gateUp} && [...document.querySelectorAll(".makeover-notice")]` +
                             `.map((n) => n.textContent).pop()`, 1);
  await seconds(2.2);
  await page.touchscreen.touchEnd();
  check(failed === "Not for children: nothing was opened" &&
        (await query(page, leaving)) === "[]",
        `a wrong key closes the gate at once with nothing shared ("${failed}")`);

  const started = Date.now();
  const rates = await query(page, `(${randomChildren})(${kChildren})`);
  const took = (Date.now() - started) / 1000;
  for (const [kind, rate] of Object.entries(rates || {}))
    console.log(`figure: web gate, ${kChildren} children ${kind}: ${(100 * rate).toFixed(2)} % passed`);
  check(rates && Object.values(rates).every((r) => r < 0.01) && (await query(page, leaving)) === "[]",
        `random children pass the gate less than once in a hundred, and share nothing ` +
        `(${took.toFixed(1)} s)`);

  await askToShareTheGame();
  const grownUp = await passAsAGrownUp(page);
  check(parseFloat(grownUp.quick) === 0 && grownUp.offered === "Share the game" &&
        grownUp.left === "[]",
        `a grown-up who holds the digits of "${grownUp.sum}" is offered "${grownUp.offered}" ` +
        `(a quick tap of the first digit left the bar at ${grownUp.quick})`);
  await touchElement(page, ".makeover-gate-go");
  const sharedPage = JSON.parse(await query(page, leaving));
  check(sharedPage.length === 1 && sharedPage[0].url === url && !(await query(page, gateUp)),
        `then the page's address goes to the share sheet (${JSON.stringify(sharedPage)})`);

  // The photo screen from the hub, its camera and the popup's share button.
  await touch(page, 134.410797, 103.672005);  // home: play
  await seconds(2.3);
  await touchElement(page, ".makeover-close");  // the hub's advert
  await seconds(0.5);
  await touch(page, 539.743774, 850);  // the photo tile
  await seconds(1);
  await touch(page, 85, 750);  // the camera
  await seconds(2.3);
  await touchElement(page, ".makeover-close");  // its advert
  await seconds(1.2);
  for (const [sharesFiles, offer, left] of [[true, "Share the photo", "files"],
                                            [false, "Download the photo", "download"]]) {
    await query(page, `window.leaving = []; window.sharesFiles = ${sharesFiles}`);
    await touch(page, 260, 280);  // the popup's share
    const asked = await until(page, gateUp, 2);
    const passed = await passAsAGrownUp(page);
    await touchElement(page, ".makeover-gate-go");
    const photo = JSON.parse(await query(page, leaving));
    const shared = photo.length === 1 && (sharesFiles
      ? photo[0].files && photo[0].files[0][0] === "Quillora.png" &&
        photo[0].files[0][1] === "image/png" && photo[0].files[0][2] > 1000
      : photo[0].download === "Quillora.png" && photo[0].blob);
    check(asked && passed.offered === offer && passed.left === "[]" && shared,
          `the photo's share asks the gate; a grown-up passes it and "${offer}" hands the saved ` +
          `photo over (${JSON.stringify(photo)})`);
    await seconds(1.1);
  }
  check(lines.length === 0, "the gate's page holds no warnings or errors" +
        (lines.length ? ":\n  " + lines.join("\n  ") : ""));
  await page.close();
}

export async function phone(browser, base, pictures) {
  const url = base + "/makeover.html";
  const normal = [];
  const first = await phonePage(browser, normal);
  await slowFirstVisit(first, url);
  await soundFromTheFirstTouch(first);
  await sizedForAPhone(first);
  await seconds(10.5);  // the loading screen
  check(normal.length === 0, "the console of a normal visit holds no warnings or errors" +
        (normal.length ? ":\n  " + normal.join("\n  ") : ""));
  const lines = [];
  await failedCopyAndOffline(first);
  const second = await twoTabs(browser, first, url, lines);
  await hiddenReward(browser, second, lines);
  await second.close();
  for (const refusals of [1, 3])
    await (await failingStart(browser, url, refusals, lines)).close();
  const last = await phonePage(browser, lines);
  await last.goto(url, { waitUntil: "domcontentloaded" });
  await firstFrame(last);
  await playAgain(last);
  await last.close();
  await grownUpsGate(browser, url, pictures);
  await withoutWebGL(browser, url, lines);
}
