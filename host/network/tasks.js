// Work cut into steps and run in tasks of about 30 ms, so that the page
// answers between them. The next task is asked for through a message rather
// than a timer: browsers hold back timers set from timers by several
// milliseconds each, which over a hundred tasks adds up.

const Budget = 30;  // ms

// A function that runs its argument soon, after the page's pending work.
export function scheduler(window) {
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

// steps: functions. Gives {done: a promise, settled once the last step has
// run (or once stopped), stop}.
export function inTasks(window, steps) {
  const schedule = scheduler(window);
  let next = 0;
  let stopped = false;
  const done = new Promise((resolve, reject) => {
    const run = () => {
      const until = window.performance.now() + Budget;
      try {
        while (!stopped && next < steps.length) {
          steps[next++]();
          if (window.performance.now() >= until) {
            break;
          }
        }
      } catch (error) {
        reject(error);
        return;
      }
      if (stopped || next >= steps.length) {
        resolve();
      } else {
        schedule(run);
      }
    };
    schedule(run);
  });
  return { done, stop: () => { stopped = true; } };
}
