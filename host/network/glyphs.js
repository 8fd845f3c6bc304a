// The labels' letters prepared while the layout runs. The first time the
// browser measures a letter that the page's font lacks, it looks through the
// fonts it has for one that holds it: a thousand labels of Korean names, the
// first time they are measured, take it hundreds of milliseconds. The drawing
// measures every label before its first frame, in one task; measured here
// first, a hundred or so letters at a time while the main thread waits for the
// layout, they are then found at once. Labels joined into one text are
// measured in about two thirds of the time they take one by one.

const Letters = 120;

// nodes: the mapped nodes (label, font). Gives the steps that measure them,
// for inTasks.
export function labelSteps(window, nodes) {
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
  const steps = [];
  const measure = (font, text) => () => {
    context.font = font;
    context.measureText(text);
  };
  for (const [font, labels] of byFont) {
    let text = '';
    for (const label of labels) {
      text += `${label} `;
      if (text.length >= Letters) {
        steps.push(measure(font, text));
        text = '';
      }
    }
    if (text) {
      steps.push(measure(font, text));
    }
  }
  return steps;
}
