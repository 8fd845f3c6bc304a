// Runs the layout away from the page's own work: in a Web Worker made from
// the kit's own code (its source, bundled into this script, turned into a
// blob: address, so it works for a page opened from disk and for a page that
// carries the kit inline), or, where no worker can be made (a page whose
// security policy forbids them, a browser without them), on the main thread
// in slices of about 30 ms, so that the page still answers between them.
import { layoutSteps } from '../layout/layout.js';

const SliceBudget = 30;  // ms

function makeWorker(window, source) {
  if (!source || typeof window.Worker !== 'function' || typeof window.Blob !== 'function' ||
      !window.URL || typeof window.URL.createObjectURL !== 'function') {
    return null;
  }
  try {
    const address = window.URL.createObjectURL(new window.Blob([source],
                                                               { type: 'text/javascript' }));
    const worker = new window.Worker(address);
    worker.address = address;
    return worker;
  } catch {
    return null;
  }
}

// A function that runs its argument soon, after the page's pending work.
function scheduler(window) {
  if (typeof window.MessageChannel === 'function') {
    const channel = new window.MessageChannel();
    const queue = [];
    channel.port1.onmessage = () => queue.shift()();
    return (fn) => {
      queue.push(fn);
      channel.port2.postMessage(0);
    };
  }
  return (fn) => window.setTimeout(fn, 0);
}

// input: see layoutSteps. Gives {done: a promise of {positions, groups}, cancel,
// inWorker()}. onProgress(fraction) is called now and then.
export function startLayout(input, { window, workerSource, onProgress = () => {} }) {
  let cancelled = false;
  let worker = null;
  const now = () => window.performance.now();
  const done = new Promise((resolve, reject) => {
    const inSlices = () => {
      const steps = layoutSteps(input);
      const schedule = scheduler(window);
      const slice = () => {
        if (cancelled) {
          return;
        }
        try {
          const until = now() + SliceBudget;
          for (;;) {
            const { value, done: finished } = steps.next();
            if (finished) {
              resolve(value);
              return;
            }
            if (now() >= until) {
              onProgress(value);
              schedule(slice);
              return;
            }
          }
        } catch (error) {
          reject(error);
        }
      };
      schedule(slice);
    };
    const dropWorker = () => {
      if (worker) {
        worker.terminate();
        window.URL.revokeObjectURL(worker.address);
        worker = null;
      }
    };
    worker = makeWorker(window, workerSource);
    if (!worker) {
      inSlices();
      return;
    }
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) {
        onProgress(data.progress);
        return;
      }
      dropWorker();
      if (data.error !== undefined) {
        inSlices();
      } else {
        resolve({ positions: data.positions, groups: data.groups });
      }
    };
    // A worker the page may not run (its address refused) fails here.
    worker.onerror = (event) => {
      event.preventDefault();
      dropWorker();
      if (!cancelled) {
        inSlices();
      }
    };
    worker.postMessage({ input });
  });
  return {
    done,
    cancel() {
      cancelled = true;
      if (worker) {
        worker.terminate();
        worker = null;
      }
    },
    inWorker: () => worker !== null,
  };
}
