// Serves the page's folder on localhost as any static server should serve the page: files only
// (nothing outside the folder), the wasm as application/wasm, brotli or gzip where it pays, the
// build's versioned files cached for good and the rest revalidated, and the cross-origin
// isolation headers that the page's threads need.
//   node serve.mjs PAGE_DIR [PORT]     serves until interrupted and prints the URL to open
import { createServer } from "node:http";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".webmanifest"]);
// A build's files carry its version in their names (makeover-0123456789ab.wasm): they never
// change, so a browser keeps them. The page, its manifest and its service worker are asked
// again each time, so that a new build is seen.
const versioned = /-[0-9a-f]{12}\.[a-z.]+$/;
const isolation = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
};

// A file's bodies, each encoding kept only where it is smaller by a tenth at least.
function bodies(file) {
  const plain = readFileSync(file);
  const found = { identity: plain };
  if (!compressible.has(extname(file)))
    return found;
  const br = brotliCompressSync(plain, { params: {
    [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: plain.length } });
  const gzip = gzipSync(plain, { level: 9 });
  if (br.length < plain.length * 0.9)
    found.br = br;
  if (gzip.length < plain.length * 0.9)
    found.gzip = gzip;
  return found;
}

function chooseEncoding(accepted, found) {
  const asked = (accepted || "").split(",").map((e) => e.trim().split(";")[0]);
  return ["br", "gzip"].find((e) => found[e] && asked.includes(e)) || "identity";
}

export function serve(dir, port) {
  const root = resolve(dir);
  // Compressed once per version of a file (its size and time), before the first request.
  const known = new Map();
  function entry(file) {
    const info = statSync(file);
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    let cached = known.get(file);
    if (!cached || cached.tag !== tag) {
      cached = { tag, found: bodies(file) };
      known.set(file, cached);
    }
    return cached;
  }
  for (const name of readdirSync(root))
    if (compressible.has(extname(name)))
      entry(join(root, name));

  const server = createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = resolve(join(root, name === "/" ? "makeover.html" : name));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let cached;
    try {
      cached = entry(file);
    } catch {
      response.writeHead(404, isolation).end();
      return;
    }
    const headers = {
      ...isolation,
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": versioned.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "ETag": cached.tag,
      "Vary": "Accept-Encoding",
    };
    if (request.headers["if-none-match"] === cached.tag) {
      response.writeHead(304, headers).end();
      return;
    }
    const encoding = chooseEncoding(request.headers["accept-encoding"], cached.found);
    const body = cached.found[encoding];
    if (encoding !== "identity")
      headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((ok, fail) => {
    server.on("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = "8000"] = process.argv.slice(2);
  try {
    const server = await serve(dir, Number(port));
    console.log(`The game is at http://127.0.0.1:${server.address().port}/makeover.html ` +
                "(Ctrl-C stops the server)");
  } catch (error) {
    console.error(error.code === "EADDRINUSE"
      ? `The port ${port} is taken (another server runs there): give another, e.g. scripts/play --web ${Number(port) + 1}`
      : `The page cannot be served from ${dir} on port ${port}: ${error.message}`);
    process.exit(1);
  }
}
