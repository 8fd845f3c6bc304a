// The room a node takes on the drawing: its shape and, where the label sits
// under the shape, its label. Sizes follow how the drawing library sizes its
// shapes around a label; label widths are measured by the caller (a canvas in
// the browser) or estimated from the characters.

const Margin = 5;
// Shapes whose size is their radius, their label written under them.
const LabelUnder = new Set(['dot', 'star', 'triangle', 'triangleDown', 'square', 'diamond',
                            'hexagon', 'image']);

// Wide characters (Hangul, Hanja, kana, full-width forms) take about a full
// em; Latin letters and digits a little over half of one.
function charWidth(code) {
  if ((code >= 0x1100 && code <= 0x11ff) || (code >= 0x2e80 && code <= 0xa4cf) ||
      (code >= 0xac00 && code <= 0xd7a3) || (code >= 0xf900 && code <= 0xfaff) ||
      (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60) ||
      (code >= 0xffe0 && code <= 0xffe6) || code >= 0x20000) {
    return 1;
  }
  if (code === 0x20) {
    return 0.3;
  }
  return code >= 0x2000 ? 0.9 : 0.6;
}

export function estimateTextWidth(text, fontSize) {
  let width = 0;
  for (const character of text) {
    width += charWidth(character.codePointAt(0));
  }
  return width * fontSize;
}

// node: {shape, label, fontSize, fontFace, size}. measure(line, fontSize,
// fontFace) gives a line's width. Gives {width, height, dy}: the box around the node and the label,
// whose centre lies dy below the node's position.
export function nodeBox(node, measure = estimateTextWidth) {
  const fontSize = node.fontSize > 0 ? node.fontSize : 14;
  const lines = node.label ? String(node.label).split('\n') : [];
  const textWidth = lines.reduce((widest, line) => Math.max(widest, measure(line, fontSize, node.fontFace)), 0);
  const textHeight = lines.length * fontSize;
  const size = node.size > 0 ? node.size : 5;
  switch (node.shape) {
    case 'circle': {
      const diameter = Math.max(textWidth, textHeight) + 2 * Margin;
      return { width: diameter, height: diameter, dy: 0 };
    }
    case 'database': {
      const side = textWidth + 2 * Margin;
      return { width: side, height: Math.max(side, textHeight + 2 * Margin), dy: 0 };
    }
    case 'ellipse':
      return { width: textWidth + Math.max(textHeight, fontSize),
               height: 2 * Math.max(textHeight, fontSize), dy: 0 };
    default:
      if (LabelUnder.has(node.shape)) {
        const height = 2 * size + textHeight;
        return { width: Math.max(2 * size, textWidth), height, dy: height / 2 - size };
      }
      // box, text and anything drawn as a box
      return { width: textWidth + 2 * Margin, height: Math.max(textHeight, fontSize) + 2 * Margin,
               dy: 0 };
  }
}
