// The loader: google.load and google.setOnLoadCallback.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createLoader } from '../../host/jsapi/loader.js';

// A window whose load event and timers run when the test says.
function fakeWindow(readyState) {
  const listeners = [];
  const timers = [];
  const warnings = [];
  return {
    document: { readyState },
    addEventListener: (name, handler) => listeners.push([name, handler]),
    setTimeout: (handler) => timers.push(handler),
    console: { warn: (text) => warnings.push(text) },
    fireLoad() {
      this.document.readyState = 'complete';
      listeners.filter(([name]) => name === 'load').forEach(([, handler]) => handler());
    },
    runTimers: () => timers.splice(0).forEach((handler) => handler()),
    warnings,
  };
}

test('the callback runs once the document has loaded', () => {
  const window = fakeWindow('loading');
  const loader = createLoader(window);
  const calls = [];
  loader.load('visualization', '1');
  loader.setOnLoadCallback(() => calls.push('draw'));
  window.runTimers();
  assert.deepEqual(calls, []);
  window.fireLoad();
  assert.deepEqual(calls, ['draw']);
  assert.deepEqual(loader.packages, { visualization: '1' });
});

test('a callback set after the document has loaded runs on the next turn', () => {
  const window = fakeWindow('complete');
  const loader = createLoader(window);
  const calls = [];
  loader.setOnLoadCallback(() => calls.push('draw'));
  assert.deepEqual(calls, []);
  window.runTimers();
  assert.deepEqual(calls, ['draw']);
});

test('load takes a callback in its settings, and warns of a package it does not offer', () => {
  const window = fakeWindow('interactive');
  const loader = createLoader(window);
  const calls = [];
  loader.load('visualization', 1, { callback: () => calls.push('ready') });
  loader.load('maps', '3');
  window.fireLoad();
  assert.deepEqual(calls, ['ready']);
  assert.deepEqual(loader.packages, { visualization: '1' });
  assert.match(window.warnings[0], /offers only the visualization package, not "maps"/);
  assert.throws(() => loader.setOnLoadCallback('draw'), /give the function/);
});
