// Work cut into steps, each run in a task of its own, so that the page
// answers between them.

// steps: functions. Gives {done: a promise, settled once the last step has
// run (or once stopped), stop}.
export function inTasks(window, steps) {
  let next = 0;
  let stopped = false;
  const done = new Promise((resolve, reject) => {
    const run = () => {
      if (stopped || next >= steps.length) {
        resolve();
        return;
      }
      try {
        steps[next++]();
      } catch (error) {
        reject(error);
        return;
      }
      window.setTimeout(run, 0);
    };
    window.setTimeout(run, 0);
  });
  return { done, stop: () => { stopped = true; } };
}
