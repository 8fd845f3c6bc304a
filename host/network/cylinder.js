// Where a database node's label goes. vis-network draws the cylinder as tall
// as it is wide and its label at the top, across the rim's lower edge; the
// label belongs in the body, between the rim (the top third) and the bottom
// curve (the last sixth). The cylinder's size does not depend on its top
// margin, so moving the label this way leaves the layout as it is. The SVG
// export puts the label in the same place.

const Margin = 5;

// The label's middle, below the cylinder's centre, for a cylinder `height` tall.
function cylinderLabelMiddle(height) {
  return height / 12;
}

// vis-network's margin for a label of that size: the cylinder is as tall as
// the label is wide plus the side margins.
function cylinderMargin(textWidth, textHeight) {
  const height = textWidth + 2 * Margin;
  const top = height / 2 + cylinderLabelMiddle(height) - textHeight / 2;
  return { top: Math.max(Margin, Math.round(top)), bottom: Margin, left: Margin, right: Margin };
}

export { cylinderLabelMiddle, cylinderMargin };
