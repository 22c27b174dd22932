// Serves the page's folder on localhost, files only (nothing outside the folder).
//   node serve.mjs PAGE_DIR [PORT]     serves until interrupted and prints the URL to open
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

export function serve(dir, port) {
  const root = resolve(dir);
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
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((ok, fail) => {
    server.on("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = "8000"] = process.argv.slice(2);
  const server = await serve(dir, Number(port));
  console.log(`The game is at http://127.0.0.1:${server.address().port}/makeover.html ` +
              "(Ctrl-C stops the server)");
}
