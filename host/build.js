#!/usr/bin/env node
// Builds the script host: a folder meant to be a web server's document root.
//
//     node host/build.js [--out DIR] [--if-needed]
//
// DIR (default build/default/host under the repository) receives
//   jsapi                      the loader and the visualization API
//   Graph/network/network.js   links.Network, with the parts of vis-network it draws with
//   VR/style/noimage.png       the placeholder picture, and the example pictures
//   serve.py, README.txt       the command that serves the folder, and how
//   LICENSES.txt               the licence texts of the npm packages bundled into the scripts
// Each served script is bundled by esbuild from its entry module and what that
// imports: one function run at once, which sets only the globals its entry
// sets, minified, with its source map beside it (jsapi.map, network.js.map).

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HOST = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HOST, '..');

// The files every bundle of this build read, the worker's among them: the npm
// packages in the kit, whose licences go with it, are found from these.
const bundledInputs = new Set();

// The layout's worker, bundled on its own and handed to network.js as text
// (import ... from 'tarnwick:layout-worker'): the page makes the worker from
// it through a blob: address, so the kit needs no file of its own for it and
// works wherever its script does, from disk or written into the page.
const layoutWorker = {
  name: 'layout-worker',
  setup(build) {
    build.onResolve({ filter: /^tarnwick:layout-worker$/ },
                    ({ path: name }) => ({ path: name, namespace: 'layout-worker' }));
    build.onLoad({ filter: /.*/, namespace: 'layout-worker' }, async () => {
      const esbuild = await import('esbuild');
      const result = await esbuild.build({
        entryPoints: [path.join(HOST, 'layout', 'worker.js')], absWorkingDir: ROOT, bundle: true,
        format: 'iife', platform: 'browser', target: 'es2022', minify: true,
        legalComments: 'none', charset: 'utf8', write: false, metafile: true, logLevel: 'silent',
      });
      for (const input of Object.keys(result.metafile.inputs)) {
        bundledInputs.add(input);
      }
      return {
        contents: `export default ${JSON.stringify(result.outputFiles[0].text)};`,
        loader: 'js',
        watchFiles: Object.keys(result.metafile.inputs).map((input) => path.resolve(ROOT, input)),
      };
    });
  },
};

const Scripts = [
  { out: 'jsapi', entry: 'jsapi/main.js' },
  { out: 'Graph/network/network.js', entry: 'network/main.js' },
];
const Static = path.join(HOST, 'static');
const Copied = ['serve.py', 'README.txt'];

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : null;
}

// The folders (under the repository) of the npm packages bundled from the
// files esbuild read.
function packageFolders(inputs) {
  const folders = new Set();
  for (const input of inputs) {
    const at = input.lastIndexOf('node_modules/');
    if (at >= 0) {
      const [scope, name] = input.slice(at + 'node_modules/'.length).split('/');
      folders.add(input.slice(0, at + 'node_modules/'.length) +
                  (scope.startsWith('@') ? `${scope}/${name}` : scope));
    }
  }
  return [...folders].sort();
}

function manifest(folder) {
  const found = JSON.parse(fs.readFileSync(path.join(ROOT, folder, 'package.json'), 'utf8'));
  return { ...found, license: found.license.replace(/^\((.*)\)$/, '$1') };
}

// Each bundled package as "name version (licence)".
function packagesOf(inputs) {
  return packageFolders(inputs).map((folder) => {
    const { name, version, license } = manifest(folder);
    return `${name} ${version} (${license})`;
  });
}

// The licence texts of the bundled packages, for LICENSES.txt: their notices
// must travel with every copy of the scripts, wherever the kit is served.
function licenceTexts(inputs) {
  const sections = packageFolders(inputs).map((folder) => {
    const { name, version, license } = manifest(folder);
    const files = fs.readdirSync(path.join(ROOT, folder))
        .filter((file) => /^(licen[cs]e|copying)/i.test(file)).sort();
    if (files.length === 0) {
      throw new Error(`${name} ${version} is bundled but carries no licence file`);
    }
    const texts = files.map((file) =>
        `--- ${file}\n\n${fs.readFileSync(path.join(ROOT, folder, file), 'utf8').trim()}\n`);
    return `=== ${name} ${version} (${license})\n\n${texts.join('\n')}`;
  });
  return 'The scripts of this script host (jsapi, Graph/network/network.js) bundle\n' +
         'the npm packages below; their licences follow, as each package gives them.\n\n' +
         `${sections.join('\n')}`;
}

// The served script and its source map, as {code, map} strings. The script's
// first line names the npm packages in it; the map names its sources by their
// paths under the repository, wherever the kit is built.
async function bundle(entry, out, esbuildOptions = {}) {
  const esbuild = await import('esbuild');
  // Nothing is written: the outfile under a stand-in folder names the map and
  // places the paths in it, which are then made relative to the repository.
  const result = await esbuild.build({
    entryPoints: [path.join(HOST, entry)],
    outfile: path.join(ROOT, 'kit', out),
    absWorkingDir: ROOT,
    bundle: true,
    format: 'iife',
    platform: 'browser',
    target: 'es2022',
    minify: true,
    sourcemap: 'linked',
    legalComments: 'eof',
    loader: { '.css': 'text' },
    charset: 'utf8',
    write: false,
    metafile: true,
    logLevel: 'silent',
    ...esbuildOptions,
    plugins: [layoutWorker, ...(esbuildOptions.plugins || [])],
  });
  let code = result.outputFiles.find((file) => !file.path.endsWith('.map')).text;
  const map = JSON.parse(result.outputFiles.find((file) => file.path.endsWith('.map')).text);
  const mapDir = path.dirname(path.join(ROOT, 'kit', out));
  map.sources = map.sources.map((source) => path.relative(ROOT, path.resolve(mapDir, source))
      .split(path.sep).join('/'));
  // The worker's inputs have joined bundledInputs by now: esbuild loads it
  // while it bundles network.js.
  const inputs = Object.keys(result.metafile.inputs);
  for (const input of inputs) {
    bundledInputs.add(input);
  }
  if (inputs.some((input) => input.startsWith('layout-worker:'))) {
    inputs.push(...[...bundledInputs].filter((input) => !input.startsWith('layout-worker:')));
  }
  const packages = packagesOf(inputs);
  if (packages.length > 0) {
    // One line more above the code: the map's lines move down by one.
    code = `/*! Tarnwick script host: ${out}, with the npm packages ${packages.join(', ')}; ` +
           `their licence texts are in the script host's LICENSES.txt. */\n${code}`;
    map.mappings = `;${map.mappings}`;
  }
  return { code, map: JSON.stringify(map) };
}

function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true, recursive: true })
      .filter((entry) => entry.isFile())
      .map((entry) => path.join(entry.parentPath || entry.path, entry.name));
}

function inputs() {
  return [...filesUnder(HOST), path.join(ROOT, 'package-lock.json')];
}

function upToDate(out) {
  const stamp = path.join(out, 'Graph', 'network', 'network.js');
  if (!fs.existsSync(stamp) || !fs.existsSync(path.join(out, 'jsapi'))) {
    return false;
  }
  const built = fs.statSync(stamp).mtimeMs;
  return inputs().every((file) => fs.statSync(file).mtimeMs <= built);
}

async function build(out) {
  // Only a folder that this script wrote (or an empty one) is emptied first.
  if (fs.existsSync(out) && fs.readdirSync(out).length > 0 &&
      !fs.existsSync(path.join(out, 'serve.py'))) {
    throw new Error(`${out} exists and is not a script host folder; not touching it`);
  }
  const bundles = await Promise.all(Scripts.map((script) => bundle(script.entry, script.out)));
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  fs.cpSync(Static, out, { recursive: true });
  for (const name of Copied) {
    fs.copyFileSync(path.join(HOST, name), path.join(out, name));
  }
  Scripts.forEach((script, i) => {
    const target = path.join(out, script.out);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.writeFileSync(`${target}.map`, bundles[i].map);
    fs.writeFileSync(target, bundles[i].code);
  });
  fs.writeFileSync(path.join(out, 'LICENSES.txt'), licenceTexts(bundledInputs));
}

async function main() {
  const out = path.resolve(option('--out') || path.join(ROOT, 'build', 'default', 'host'));
  if (process.argv.includes('--if-needed') && upToDate(out)) {
    console.log(`script host up to date: ${out}`);
    return;
  }
  await build(out);
  console.log(`script host written to ${out}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(`build:host: ${error.message}`);
    process.exit(1);
  });
}

export { Scripts, bundle };
