// Runs the layout away from the page's own work: in a Web Worker made from
// the kit's own code (its source, bundled into this script, turned into a
// blob: address, so it works for a page opened from disk and for a page that
// carries the kit inline), or, where no worker can be made (a page whose
// security policy forbids them, a browser without them), on the main thread
// in slices of about 30 ms, so that the page still answers between them.
import { layoutSteps } from '../layout/layout.js';
import { scheduler } from './tasks.js';

const SliceBudget = 30;  // ms

// A worker that has failed to start (its address refused) says so through
// `failed` and then calls its `onfail`, whenever that is set.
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
    worker.failed = false;
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      worker.failed = true;
      if (worker.onfail) {
        worker.onfail();
      }
    });
    return worker;
  } catch {
    return null;
  }
}

function dropWorker(window, worker) {
  worker.terminate();
  window.URL.revokeObjectURL(worker.address);
}

// Gives a function that hands out a layout worker, or null where none can be
// made. One is made at once, so that the worker starts while the page is
// still building its tables; the others when asked for.
export function layoutWorkers(window, source) {
  let spare = makeWorker(window, source);
  return () => {
    const worker = spare || makeWorker(window, source);
    spare = null;
    return worker;
  };
}

// input: see layoutSteps; newWorker: from layoutWorkers, or nothing for the
// main thread. Gives {done: a promise of {positions, groups}, cancel}.
// onProgress(fraction) is called now and then.
export function startLayout(input, { window, newWorker, onProgress = () => {} }) {
  let cancelled = false;
  let worker = null;
  const stopWorker = () => {
    if (worker) {
      dropWorker(window, worker);
      worker = null;
    }
  };
  const done = new Promise((resolve, reject) => {
    const inSlices = () => {
      stopWorker();
      if (cancelled) {
        return;
      }
      const steps = layoutSteps(input);
      const schedule = scheduler(window);
      const slice = () => {
        if (cancelled) {
          return;
        }
        try {
          const until = window.performance.now() + SliceBudget;
          for (;;) {
            const { value, done: finished } = steps.next();
            if (finished) {
              resolve(value);
              return;
            }
            if (window.performance.now() >= until) {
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
    worker = newWorker ? newWorker() : null;
    if (!worker || worker.failed) {
      inSlices();
      return;
    }
    worker.onfail = inSlices;
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) {
        onProgress(data.progress);
      } else if (data.error !== undefined) {
        inSlices();
      } else {
        stopWorker();
        resolve({ positions: data.positions, groups: data.groups });
      }
    };
    worker.postMessage({ input });
  });
  return {
    done,
    cancel() {
      cancelled = true;
      stopWorker();
    },
  };
}
