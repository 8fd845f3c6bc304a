// The event bus of the visualization API.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createEventBus } from '../../host/shared/events.js';

test('trigger calls the source\'s handlers for that name, in order, with the details', () => {
  const events = createEventBus();
  const source = {};
  const other = {};
  const calls = [];
  events.addListener(source, 'select', function (details) {
    calls.push(['first', this === source, details]);
  });
  events.addListener(source, 'select', (details) => calls.push(['second', details]));
  events.addListener(source, 'ready', () => calls.push(['ready']));
  events.addListener(other, 'select', () => calls.push(['other']));
  events.trigger(source, 'select', { n: 1 });
  assert.deepEqual(calls, [['first', true, { n: 1 }], ['second', { n: 1 }]]);
});

test('a handle removes its listener only, once', () => {
  const events = createEventBus();
  const source = {};
  const calls = [];
  const first = events.addListener(source, 'select', () => calls.push(1));
  events.addListener(source, 'select', () => calls.push(2));
  assert.equal(events.removeListener(first), true);
  assert.equal(events.removeListener(first), false);
  assert.equal(events.removeListener(null), false);
  events.trigger(source, 'select');
  assert.deepEqual(calls, [2]);
});

test('a handler that removes listeners changes the next trigger, not this one', () => {
  const events = createEventBus();
  const source = {};
  const calls = [];
  let second = null;
  events.addListener(source, 'select', () => {
    calls.push(1);
    events.removeListener(second);
  });
  second = events.addListener(source, 'select', () => calls.push(2));
  events.trigger(source, 'select');
  events.trigger(source, 'select');
  assert.deepEqual(calls, [1, 2, 1]);
});

test('removeAllListeners forgets a source', () => {
  const events = createEventBus();
  const source = {};
  let called = false;
  events.addListener(source, 'select', () => {
    called = true;
  });
  events.removeAllListeners(source);
  events.trigger(source, 'select');
  assert.equal(called, false);
});

test('a source that is not an object, or a handler that is not a function, is refused', () => {
  const events = createEventBus();
  assert.throws(() => events.addListener(null, 'select', () => {}), /source/);
  assert.throws(() => events.addListener('network', 'select', () => {}), /source/);
  assert.throws(() => events.addListener({}, 'select', 'onselect'), /handler/);
});
