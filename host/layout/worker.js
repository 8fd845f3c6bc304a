// The layout in a Web Worker: the page posts the layout's input, the worker
// posts its progress now and then and the positions at the end.
import { layoutSteps } from './layout.js';

const ProgressEvery = 50;  // ms

self.onmessage = ({ data }) => {
  try {
    const steps = layoutSteps(data.input);
    let told = performance.now();
    for (;;) {
      const { value, done } = steps.next();
      if (done) {
        self.postMessage({ positions: value.positions, groups: value.groups },
                         [value.positions.buffer]);
        return;
      }
      if (performance.now() - told > ProgressEvery) {
        told = performance.now();
        self.postMessage({ progress: value });
      }
    }
  } catch (error) {
    self.postMessage({ error: String(error && error.stack || error) });
  }
};
