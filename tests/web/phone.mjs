// The player's page on a phone (390 x 844, touch, 3 device pixels a CSS pixel), as a parent
// meets it: the first visit at 1.6 Mbit/s with its progress bar, the game centred and its
// canvas's pixels capped, sound from the first touch, a console without warnings, a failed
// copy to IndexedDB tried again, the page offline, a second tab that waits for the first, a
// reward while the page is hidden, a failing IndexedDB at start that loses nothing stored, the
// exit dialog's play-again and a browser without WebGL.
// The page is asked through the DevTools protocol without a user gesture (puppeteer's
// evaluate counts as one, and would let sound start by itself).
import { check, seconds } from "./browser.mjs";

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kUserAgent = "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 " +
  "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36";
const kSlow = { offline: false, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
                latency: 40 };
const kFast = { offline: false, downloadThroughput: -1, uploadThroughput: -1, latency: 0 };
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

async function playAgain(page) {
  await page.keyboard.press("Escape");  // the loading screen's back key: the exit dialog
  await until(page, "!!document.querySelector('.makeover-yes')", 3);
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

export async function phone(browser, base) {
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
  await withoutWebGL(browser, url, lines);
}
