// Colours made pale for the dimmed part of the graph: mixed with the white
// of the frame, so that they stay opaque and what lies under them stays hidden.
// vis-network's own opacity leaves named colours ('black', 'crimson') as they are.

// '#rgb', '#rrggbb' or 'rgb(a)(r, g, b[, a])' as [r, g, b], or null.
function rgbOf(colour) {
  const text = String(colour).trim().toLowerCase();
  let match = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/.exec(text);
  if (match) {
    return match.slice(1).map((digit) => parseInt(digit + digit, 16));
  }
  match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})?$/.exec(text);
  if (match) {
    return match.slice(1, 4).map((pair) => parseInt(pair, 16));
  }
  match = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*[\d.]+\s*)?\)$/.exec(text);
  if (match) {
    return match.slice(1, 4).map((value) => Math.min(255, Math.round(Number(value))));
  }
  return null;
}

// `share` of the colour, the rest white, as '#rrggbb'.
function paler(rgb, share) {
  return `#${rgb.map((value) => Math.round(255 - (255 - value) * share)
      .toString(16).padStart(2, '0')).join('')}`;
}

// A reader of any CSS colour the browser knows, named ones too: the canvas
// gives them back as '#rrggbb' or 'rgba(...)'.
function colourReader(document) {
  const canvas = document.createElement('canvas');
  const context = canvas.getContext && canvas.getContext('2d');
  const known = new Map();
  return (colour) => {
    if (!known.has(colour)) {
      let rgb = rgbOf(colour);
      if (!rgb && context) {
        context.fillStyle = '#000000';
        context.fillStyle = String(colour);
        rgb = rgbOf(context.fillStyle);
      }
      known.set(colour, rgb || [128, 128, 128]);
    }
    return known.get(colour);
  };
}

export { rgbOf, paler, colourReader };
