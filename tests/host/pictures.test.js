// Pictures of image nodes: shown once they have loaded, the placeholder until
// then and in place of any that cannot be drawn.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { holdPictures, loadPictures } from '../../host/network/pictures.js';

const PH = 'http://host/VR/style/noimage.png';

test('image nodes show the placeholder while their own pictures are held', () => {
  const nodes = [
    { id: 0, shape: 'image', image: 'http://pictures/a.png' },
    { id: 1, shape: 'image', image: PH },
    { id: 2, shape: 'box' },
    { id: 3, shape: 'image', image: 'http://pictures/a.png' },
  ];
  const held = holdPictures(nodes, PH);
  assert.deepEqual([...held], [[0, 'http://pictures/a.png'], [3, 'http://pictures/a.png']]);
  assert.deepEqual(nodes.map((node) => node.image), [PH, PH, undefined, PH]);
});

// A window whose pictures load, and whose animation frames come, when the test says.
function fakeWindow() {
  const pictures = [];
  const frames = [];
  return {
    pictures,
    Image: class {
      constructor() {
        pictures.push(this);
      }
    },
    requestAnimationFrame: (callback) => frames.push(callback),
    nextFrame: () => frames.splice(0).forEach((callback) => callback()),
    load(address, width, height) {
      const picture = pictures.find((p) => p.src === address);
      Object.assign(picture, { naturalWidth: width, naturalHeight: height });
      picture.onload();
    },
  };
}

test('the pictures that have loaded reach the nodes together, once a frame', () => {
  const window = fakeWindow();
  const updates = [];
  const held = new Map([[0, 'a.png'], [1, 'b.png'], [2, 'tiny.png'], [3, 'broken.png']]);
  loadPictures(held, window, (loaded) => updates.push(loaded));
  assert.deepEqual(window.pictures.map((p) => p.src),
                   ['a.png', 'b.png', 'tiny.png', 'broken.png']);
  window.load('a.png', 64, 64);
  window.load('tiny.png', 64, 8);
  window.load('b.png', 16, 16);
  assert.deepEqual(updates, []);
  window.nextFrame();
  // A picture of a few pixels keeps the placeholder; one that fails never loads.
  assert.deepEqual(updates, [[{ id: 0, image: 'a.png' }, { id: 1, image: 'b.png' }]]);
  window.nextFrame();
  assert.equal(updates.length, 1);
});

test('once stopped, pictures that load change no node', () => {
  const window = fakeWindow();
  const updates = [];
  const stop = loadPictures(new Map([[0, 'a.png']]), window, (loaded) => updates.push(loaded));
  window.load('a.png', 64, 64);
  stop();
  window.nextFrame();
  assert.deepEqual(updates, []);
});
