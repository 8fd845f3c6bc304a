// Shared by the browser tests and the screenshot: runs the built program on a
// plan in a fresh directory, starts Debian's Chromium through playwright-core,
// and opens the page with the build's script host: the page's requests to the
// two hosts the program was built with are answered from the built kit, either
// read from its folder or passed on to the kit's own serve.py. Picture
// addresses of the plan on other hosts are answered as the test says; any other
// request is refused and recorded as a problem of the page.
//
// Options every suite takes: --binary PATH (the program), --kit DIR (the built
// script host), --loader-host HOST and --script-host HOST (the build's
// settings; read from the build's CMakeCache.txt when left out).

import childProcess from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';

const CHROMIUM = '/usr/bin/chromium';
const SKIP = 77;

// A 1x1 PNG: enough for <img> to load and report its size.
const PICTURE = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAF' +
                            'BQIAX8jx0gAAAABJRU5ErkJggg==', 'base64');

const ContentTypes = {
  '.js': 'text/javascript', '.png': 'image/png', '.htm': 'text/html', '.html': 'text/html',
  '.txt': 'text/plain', '.py': 'text/plain', '.map': 'application/json',
};

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : null;
}

function argument(name) {
  const value = option(name);
  if (value === null) {
    throw new Error(`${name} VALUE is needed`);
  }
  return value;
}

// The build's hosts: from the command line, or from the CMake cache of the
// build that made the binary.
function buildHosts() {
  let loader = option('--loader-host');
  let script = option('--script-host');
  if (loader === null || script === null) {
    const cache = path.join(path.dirname(path.resolve(argument('--binary'))), 'CMakeCache.txt');
    const text = fs.readFileSync(cache, 'utf8');
    const setting = (name) => new RegExp(`^${name}:STRING=(.*)$`, 'm').exec(text)[1];
    loader = loader === null ? setting('TARNWICK_LOADER_HOST') : loader;
    script = script === null ? setting('TARNWICK_SCRIPT_HOST') : script;
  }
  return { loader, script };
}

const hosts = buildHosts();
const LOADER_URL = `http://${hosts.loader}/jsapi`;
const NETWORK_URL = `http://${hosts.script}/Graph/network/network.js`;
const PLACEHOLDER = `http://${hosts.script}/VR/style/noimage.png`;

function kitDir() {
  return path.resolve(argument('--kit'));
}

// The plan's bytes from ASCII text and hexadecimal byte strings ('b0 a1').
function planBytes(...parts) {
  return Buffer.concat(parts.map((part) => {
    if (Buffer.isBuffer(part)) {
      return part;
    }
    if (!/^\p{ASCII}*$/u.test(part)) {
      throw new Error(`plan text must be ASCII, use hex() for other bytes: ${part}`);
    }
    return Buffer.from(part, 'latin1');
  }));
}

function hex(text) {
  return Buffer.from(text.replace(/\s+/g, ''), 'hex');
}

// Ends the run here, as CTest's skip or as a failure when the browser is required.
function stopUnlessReady() {
  let missing = null;
  if (!fs.existsSync(CHROMIUM)) {
    missing = `no Chromium at ${CHROMIUM} (apt-get install chromium)`;
  } else {
    try {
      createRequire(import.meta.url).resolve('playwright-core');
    } catch {
      missing = 'no node_modules/playwright-core (npm ci at the repository root)';
    }
  }
  if (missing === null && !fs.existsSync(path.join(kitDir(), 'Graph', 'network', 'network.js'))) {
    missing = `no script host built in ${kitDir()} (npm ci, then configure and build again)`;
  }
  if (missing === null) {
    return;
  }
  if (process.env.TARNWICK_REQUIRE_BROWSER === '1') {
    console.log(`FAILED: browser tests required (TARNWICK_REQUIRE_BROWSER=1), but ${missing}`);
    process.exit(1);
  }
  console.log(`SKIPPED: browser tests: ${missing}`);
  process.exit(SKIP);
}

// Runs the program on the plan in a new directory; the page is <name>.htm there.
// `options` come before the plan's name (['--standalone']).
function runProgram(binary, name, plan, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `tarnwick-browser-${name}-`));
  fs.writeFileSync(path.join(dir, `${name}.lst`), plan);
  const result = childProcess.spawnSync(path.resolve(binary), [...options, `${name}.lst`], {
    cwd: dir,
    env: { ...process.env, LC_ALL: 'C' },
    encoding: 'latin1',
    timeout: 60000,
  });
  return {
    dir,
    page: path.join(dir, `${name}.htm`),
    stdout: result.stdout,
    status: result.status,
    error: result.error,
  };
}

// locale: the browser's language (navigator.language), e.g. 'ko-KR'.
async function launchBrowser(viewport = { width: 1000, height: 760 }, { locale } = {}) {
  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport,
    ...(locale ? { locale } : {}),
  });
  // Everything here is local: what has not happened in fifteen seconds will not.
  context.setDefaultTimeout(15000);
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Runs the kit's serve.py, as the README says, on a free port of 127.0.0.1;
// `dir` is a copy of the kit, or the kit itself.
async function startServer(dir = kitDir()) {
  const port = await freePort();
  const server = childProcess.spawn('python3', [path.join(dir, 'serve.py'), String(port)],
                                    { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      said += data;
      if (said.includes('Ctrl-C')) {
        resolve();
      }
    });
    server.stderr.on('data', (data) => {
      said += data;
    });
    server.once('exit', (code) => reject(new Error(`serve.py ended (${code}): ${said}`)));
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    said: () => said,
    stop: () => new Promise((resolve) => {
      server.removeAllListeners('exit');
      server.once('exit', resolve);
      server.kill('SIGINT');
    }),
  };
}

function isKitHost(address) {
  try {
    const { protocol, host } = new URL(address);
    return protocol === 'http:' && (host === hosts.loader || host === hosts.script);
  } catch {
    return false;
  }
}

// A file of the kit for an address on one of its hosts, or null.
function kitFile(address) {
  const { pathname } = new URL(address);
  const file = path.join(kitDir(), ...decodeURIComponent(pathname).split('/').filter(Boolean));
  if (!file.startsWith(kitDir() + path.sep) || !fs.existsSync(file) ||
      !fs.statSync(file).isFile()) {
    return null;
  }
  const type = path.basename(file) === 'jsapi' ? 'text/javascript'
      : ContentTypes[path.extname(file)] || 'application/octet-stream';
  return { body: fs.readFileSync(file), contentType: type };
}

// Opens a page: `pagePath` is a file, opened from disk, or an http:// address.
// A test's own pictures come first, so that its plans may name any host, the
// build's hosts included.
// Requests to the kit's hosts go to `server` (from startServer) when one is
// given, else are read from the kit's folder (a missing file answers 404 and is
// listed in `missing`). `pictures` lists the other addresses the page may ask
// for, each served as the small PNG, or is a function giving { body,
// contentType[, status] } for an address, or null to refuse it. Resolves once
// the graph's layout has settled. With `offline`, the page is opened as with
// no network at all: every request but the page's own file is refused and
// listed in `refused`.
async function openPage(browser, pagePath, { pictures = [], server = null, offline = false } = {}) {
  const page = await browser.context.newPage();
  const problems = [];
  const served = [];
  const missing = [];
  const refused = [];
  page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
  // Chromium reports each answer of 404 as a console error too; the tests look
  // at `missing` for those.
  page.on('response', (response) => {
    if (response.status() >= 400) {
      missing.push(response.url());
    }
  });
  page.on('console', (message) => {
    if (message.type() === 'error' && !/^Failed to load resource/.test(message.text())) {
      problems.push(`console error: ${message.text()}`);
    }
  });

  const listed = new Set(typeof pictures === 'function' ? [] : pictures);
  const picture = typeof pictures === 'function'
      ? pictures
      : (address) => (listed.has(address) ? { body: PICTURE, contentType: 'image/png' } : null);
  const pageUrl = /^https?:/.test(pagePath) ? pagePath : url.pathToFileURL(pagePath).href;
  const pageOrigin = /^https?:/.test(pagePath) ? new URL(pagePath).origin : null;

  await page.route('**/*', async (route) => {
    const requested = route.request().url();
    if (offline && requested !== pageUrl) {
      refused.push(requested);
      await route.abort('internetdisconnected');
    } else if (requested === pageUrl || (pageOrigin && requested.startsWith(pageOrigin + '/'))) {
      await route.continue();
    } else if (picture(requested)) {
      served.push(requested);
      await route.fulfill({ status: 200, ...picture(requested) });
    } else if (isKitHost(requested)) {
      served.push(requested);
      if (server) {
        const { pathname, search } = new URL(requested);
        await route.continue({ url: `${server.origin}${pathname}${search}` });
        return;
      }
      const file = kitFile(requested);
      if (file) {
        await route.fulfill({ status: 200, ...file });
      } else {
        await route.fulfill({ status: 404, contentType: 'text/plain', body: 'not found' });
      }
    } else {
      problems.push(`refused request: ${requested}`);
      await route.abort('blockedbyclient');
    }
  });

  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => window.network && network.layoutSettled, null,
                             { timeout: 30000 });
  return { page, problems, served, missing, refused };
}

// What the page's onselect wrote under the graph, once its picture has loaded
// or failed.
async function shownInfo(page) {
  await page.waitForFunction(() => {
    const img = document.querySelector('#info img');
    return img !== null && img.complete;
  });
  return page.evaluate(() => {
    const box = document.getElementById('info');
    const link = box.querySelector('p > a');
    const img = link.querySelector('img');
    return {
      href: link.getAttribute('href'),
      src: img.getAttribute('src'),
      loaded: img.naturalWidth > 0,
      label: link.textContent,
      paragraphs: box.querySelectorAll('p').length,
    };
  });
}

// The pictures and pages of the example plans, which name the kit's /examples/.
function fromKit(address) {
  if (isKitHost(address)) {
    return null;  // the kit's own host answers it, through the server when there is one
  }
  return /^http:\/\/[^/]+\/examples\//.test(address) ? kitFile(address) : null;
}

// Where a node of the drawn graph stands in the page, in CSS pixels.
function nodeOnScreen(page, row) {
  return page.evaluate((r) => {
    const graph = network.visNetwork;
    document.getElementById('mynetwork').scrollIntoView({ block: 'center' });
    const at = graph.canvasToDOM(graph.getPositions([r])[r]);
    const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return { x: frame.left + at.x, y: frame.top + at.y };
  }, row);
}

export {
  LOADER_URL, NETWORK_URL, PLACEHOLDER, PICTURE, hosts, planBytes, hex, stopUnlessReady, argument,
  kitDir, kitFile, runProgram, launchBrowser, startServer, openPage, nodeOnScreen, fromKit,
  shownInfo,
};
