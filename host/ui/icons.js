// The toolbar's pictures, drawn as SVG so that they need no font.

const Frame = (paths) => '<svg viewBox="0 0 16 16" width="16" height="16" fill="none" ' +
    `stroke="currentColor" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round">${paths}</svg>`;

const Icons = {
  search: Frame('<circle cx="6.5" cy="6.5" r="4.5"/><path d="M10 10l4.5 4.5"/>'),
  fit: Frame('<path d="M1.5 5V1.5H5M11 1.5h3.5V5M14.5 11v3.5H11M5 14.5H1.5V11"/>' +
             '<rect x="5" y="5" width="6" height="6" rx="1"/>'),
  zoomIn: Frame('<path d="M8 2.5v11M2.5 8h11"/>'),
  zoomOut: Frame('<path d="M2.5 8h11"/>'),
  fullWindow: Frame('<path d="M1.5 6V1.5H6M10 1.5h4.5V6M14.5 10v4.5H10M6 14.5H1.5V10"/>'),
  leaveFullWindow: Frame('<path d="M6 1.5V6H1.5M14.5 6H10V1.5M10 14.5V10h4.5M1.5 10H6v4.5"/>'),
  download: Frame('<path d="M8 1.5v8.5M4.5 6.5L8 10l3.5-3.5M2 14.5h12"/>'),
  fold: Frame('<path d="M4 6l4 4 4-4"/>'),
};

export { Icons };
