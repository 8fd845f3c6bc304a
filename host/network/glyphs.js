// The labels' letters prepared while the layout runs. The first time the
// browser measures a letter that the page's font lacks, it looks through the
// fonts it has for one that holds it: a thousand labels of Korean names, the
// first time they are measured, take it hundreds of milliseconds. The drawing
// measures every label before its first frame, in one task; measured here
// first, a few hundred letters at a time while the main thread waits for the
// layout, they are then found at once. Labels joined into one text are
// measured in about two thirds of the time they take one by one.

const Letters = 200;

// nodes: the mapped nodes (label, font). Gives {done: a promise, stop}.
export function prepareLabels(window, nodes) {
  const canvas = window.document.createElement('canvas');
  const context = typeof canvas.getContext === 'function' ? canvas.getContext('2d') : null;
  const byFont = new Map();
  for (const node of context ? nodes : []) {
    if (node.label) {
      const font = `${node.font.size}px ${node.font.face}`;
      if (!byFont.has(font)) {
        byFont.set(font, []);
      }
      byFont.get(font).push(node.label);
    }
  }
  const texts = [];
  for (const [font, labels] of byFont) {
    let text = '';
    for (const label of labels) {
      text += `${label} `;
      if (text.length >= Letters) {
        texts.push([font, text]);
        text = '';
      }
    }
    if (text) {
      texts.push([font, text]);
    }
  }
  let next = 0;
  let stopped = false;
  const done = new Promise((resolve) => {
    const step = () => {
      if (stopped || next >= texts.length) {
        resolve();
        return;
      }
      const [font, text] = texts[next++];
      context.font = font;
      context.measureText(text);
      window.setTimeout(step, 0);
    };
    window.setTimeout(step, 0);
  });
  return { done, stop: () => { stopped = true; } };
}
