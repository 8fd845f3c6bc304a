// The labels' letters prepared while the layout runs. The first time the
// browser measures a letter that the page's font lacks, it looks through the
// fonts it has for one that holds it; a thousand labels of Korean names, the
// first time they are measured, take it hundreds of milliseconds. The drawing
// measures every label before its first frame, in one task; measured here
// first, in slices while the main thread waits for the layout, they are then
// found at once.

const Slice = 30;  // ms

// nodes: the mapped nodes (label, font). Gives {done: a promise, stop}.
export function prepareLabels(window, nodes) {
  const canvas = window.document.createElement('canvas');
  const context = typeof canvas.getContext === 'function' ? canvas.getContext('2d') : null;
  let next = 0;
  let stopped = !context;
  const done = new Promise((resolve) => {
    const slice = () => {
      const until = window.performance.now() + Slice;
      while (!stopped && next < nodes.length && window.performance.now() < until) {
        const node = nodes[next++];
        if (node.label) {
          context.font = `${node.font.size}px ${node.font.face}`;
          context.measureText(node.label);
        }
      }
      if (stopped || next >= nodes.length) {
        resolve();
      } else {
        window.setTimeout(slice, 0);
      }
    };
    window.setTimeout(slice, 0);
  });
  return { done, stop: () => { stopped = true; } };
}
