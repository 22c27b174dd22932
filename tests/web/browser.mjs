// What the browser runs share: Debian's Chromium headless with SwiftShader's WebGL, the checks
// and their count, pauses.
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

function chromiumPath() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

// `extra` adds Chromium options (the desktop runs let sound start without a gesture; the
// phone run keeps the browser's own rule).
export async function launch(profile, extra = []) {
  const root = process.getuid && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    protocolTimeout: 600000,
    args: [
      ...(root ? ["--no-sandbox"] : []),
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-quic", "--no-first-run", ...extra,
    ],
  });
}

let failures = 0;
export function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok)
    failures++;
  return ok;
}
export const failed = () => failures;

export const seconds = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

// Polls `test` in the page every 100 ms until it is true or `limit` seconds have passed; the
// last answer.
export async function waitInPage(page, test, limit, ...args) {
  const deadline = Date.now() + limit * 1000;
  for (;;) {
    const answer = await page.evaluate(test, ...args).catch(() => undefined);
    if (answer || Date.now() > deadline)
      return answer;
    await seconds(0.1);
  }
}
