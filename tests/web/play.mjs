// Plays the web page in Debian's Chromium, headless, with WebGL on SwiftShader:
//   1. the tour (?tour), every picture against the native headless picture of the same name;
//   2. a language chosen on the home screen survives a reload of the page (IndexedDB);
//   3. the home screen's music reaches the page's audio output;
//   4. the player's page on a phone (phone.mjs), its pictures in build-web/phone/.
// usage: node play.mjs PAGE_DIR NATIVE_TOUR_DIR
// Prints the page's figures (load to first frame, the tour's frame times, file sizes, and the
// phone run's).
import { readFileSync, readdirSync, statSync, mkdtempSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { tmpdir } from "node:os";
import { PNG } from "pngjs";
import { check, failed, launch, seconds } from "./browser.mjs";
import { phone } from "./phone.mjs";
import { serve } from "./serve.mjs";

const [pageDir, nativeDir] = process.argv.slice(2).map((p) => resolve(p));
if (!pageDir || !nativeDir) {
  console.error("usage: node play.mjs PAGE_DIR NATIVE_TOUR_DIR");
  process.exit(2);
}

// A pixel differs when a channel is further apart than this; a picture matches when few do.
// The celebrations' random bursts come from each C library's own rand(), so a picture with
// one may differ by a burst.
const kChannelTolerance = 40;
const kDifferingShare = 0.03;
const kTourSeconds = 360;

function differingShare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return 1;
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.data[i + c] - b.data[i + c]) > kChannelTolerance) {
        differing++;
        break;
      }
    }
  }
  return differing / (a.width * a.height);
}

async function openPage(browser, url, lines) {
  const page = await browser.newPage();
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  await page.goto(url);
  return page;
}

async function tour(browser, base) {
  const lines = [];
  const started = Date.now();
  const page = await openPage(browser, base + "/makeover.html?tour", lines);
  await page.waitForFunction("Module.tourStatus !== undefined",
                             { timeout: kTourSeconds * 1000, polling: 500 });
  const status = await page.evaluate("Module.tourStatus");
  check(status === 0, `the tour plays to its end in Chromium (status ${status}, ` +
        `${((Date.now() - started) / 1000).toFixed(1)} s)`);
  if (status !== 0) {
    const log = await page.evaluate(() => FS.readFile("/tour-shots/play.log", { encoding: "utf8" }));
    console.log(lines.concat(log.split("\n").slice(-30)).join("\n"));
  }
  const shots = await page.evaluate(() => {
    const dir = "/tour-shots";
    return FS.readdir(dir).filter((f) => f.endsWith(".png")).sort().map((f) => {
      const bytes = FS.readFile(dir + "/" + f);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return [f, btoa(text)];
    });
  });
  const native = readdirSync(nativeDir).filter((f) => f.endsWith(".png")).sort();
  check(JSON.stringify(shots.map((s) => s[0])) === JSON.stringify(native),
        `the web tour takes the native tour's ${native.length} pictures`);
  const out = join(pageDir, "..", "tour");
  mkdirSync(out, { recursive: true });
  let worst = 0;
  for (const [name, base64] of shots) {
    const bytes = Buffer.from(base64, "base64");
    writeFileSync(join(out, name), bytes);
    if (!native.includes(name))
      continue;
    const share = differingShare(PNG.sync.read(bytes), PNG.sync.read(readFileSync(join(nativeDir, name))));
    worst = Math.max(worst, share);
    if (share > kDifferingShare)
      check(false, `${name}: ${(share * 100).toFixed(2)}% of the pixels differ from the native picture`);
  }
  check(worst <= kDifferingShare, `every picture matches the native one ` +
        `(most differing: ${(worst * 100).toFixed(2)}% of the pixels; allowed ${kDifferingShare * 100}%)`);
  for (const line of lines.filter((l) => l.startsWith("web tour")))
    console.log("figure: " + line);
  console.log("web pictures in " + out);
  await page.close();
}

// A press of the finger at a design point (768 x 1024, origin bottom left).
async function tap(page, x, y) {
  const box = await (await page.$("#canvas")).boundingBox();
  const at = [box.x + (x * box.width) / 768, box.y + ((1024 - y) * box.height) / 1024];
  await page.mouse.move(...at);
  await page.mouse.down();
  await new Promise((ok) => setTimeout(ok, 100));
  await page.mouse.up();
}

async function storeAndSound(browser, base) {
  const lines = [];
  const page = await openPage(browser, base + "/makeover.html", lines);
  const firstFrame = await page.evaluate(async () => {
    while (Module.firstFrameAt === undefined)
      await new Promise((ok) => setTimeout(ok, 20));
    return Module.firstFrameAt;
  });
  console.log(`figure: page load to first frame ${firstFrame.toFixed(0)} ms`);
  // The loading screen runs 10 s, then the home screen. Its music starts at the first tap:
  // the one that opens the language popup.
  await seconds(11.5);
  await tap(page, 713.457764, 965.254089);
  const loudest = await page.evaluate(async () => {
    const analyser = Module.host.audioAnalyser();
    if (!analyser)
      return 0;
    const samples = new Float32Array(analyser.fftSize);
    let loudest = 0;
    for (let i = 0; i < 40; i++) {
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples)
        loudest = Math.max(loudest, Math.abs(s));
      await new Promise((ok) => setTimeout(ok, 50));
    }
    return loudest;
  });
  check(loudest > 0.01, `the home screen's sound reaches the page's output (peak ${loudest.toFixed(3)})`);
  // French, in the language popup (as the tour does).
  await seconds(0.1);
  await tap(page, 180, 570);
  const saved = await page.evaluate(() => new Promise((ok) => {
    const deadline = Date.now() + 10000;
    (function poll() {
      let text = "";
      try { text = FS.readFile("/data/settings.xml", { encoding: "utf8" }); } catch {}
      if (text.includes('name="set_language" value="4"') || Date.now() > deadline)
        ok(text);
      else
        setTimeout(poll, 100);
    })();
  }));
  check(saved.includes('name="set_language" value="4"'), "choosing French writes set_language 4");
  if (!saved.includes('name="set_language" value="4"'))
    console.log("the page's console:\n" + lines.filter((l) => !/^(Get Scale|continues call)/.test(l)).slice(-40).join("\n") + "\nsettings.xml:\n" + saved);
  await seconds(1);  // the copy to IndexedDB after the frame that wrote it
  await page.reload();
  const reloaded = await page.evaluate(async () => {
    while (Module.firstFrameAt === undefined)
      await new Promise((ok) => setTimeout(ok, 20));
    return FS.readFile("/data/settings.xml", { encoding: "utf8" });
  });
  check(reloaded.includes('name="set_language" value="4"'),
        "the stored language is there again after a reload of the page");
  await contextLoss(page, lines);
  await page.close();
}

// The colours of the canvas as the page shows it.
async function canvasColours(page) {
  const png = PNG.sync.read(await (await page.$("#canvas")).screenshot());
  const colours = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 97)
    colours.add(png.data.readUInt32BE(i));
  return colours.size;
}

// The browser takes the WebGL context away and gives it back: the game draws again.
async function contextLoss(page, lines) {
  await page.evaluate(() => {
    const lose = Module.canvas.getContext("webgl2") || Module.canvas.getContext("webgl");
    const extension = lose.getExtension("WEBGL_lose_context");
    extension.loseContext();
    setTimeout(() => extension.restoreContext(), 500);
  });
  await seconds(2);
  check(lines.some((l) => l.includes("the WebGL context was restored")) &&
        (await canvasColours(page)) > 20,
        "after a lost WebGL context is restored the game draws again");
}

const server = await serve(pageDir, 0);
const base = `http://127.0.0.1:${server.address().port}`;
// Each run in a browser of its own, with a fresh profile.
async function inBrowser(options, run) {
  const profile = mkdtempSync(join(tmpdir(), "makeover-chromium-"));
  const browser = await launch(profile, options);
  try {
    await run(browser);
  } catch (error) {
    check(false, "the page plays: " + error.message);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const anySound = ["--autoplay-policy=no-user-gesture-required"];
if (!process.env.SKIP_TOUR)
  await inBrowser(anySound, (browser) => tour(browser, base));
await inBrowser(anySound, (browser) => storeAndSound(browser, base));
const phonePictures = join(pageDir, "..", "phone");
mkdirSync(phonePictures, { recursive: true });
await inBrowser([], (browser) => phone(browser, base, phonePictures));
server.close();
for (const f of readdirSync(pageDir).filter((f) => /^makeover-.*\.(wasm|data|js)$/.test(f)))
  console.log(`figure: ${f.replace(/-[0-9a-f]+/, "")} ${(statSync(join(pageDir, f)).size / 1024).toFixed(0)} KiB`);
process.exit(failed() ? 1 : 0);
