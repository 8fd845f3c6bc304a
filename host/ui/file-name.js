// The name of an exported picture: the page's file name without its
// extension (food.htm gives food.png and food.svg), and the graph's element
// id after it when the page has more than the usual #mynetwork.

const Fallback = 'graph';

function fileBase(href, elementId = '') {
  let base;
  try {
    const segments = new URL(href).pathname.split('/').filter(Boolean);
    base = segments.length > 0 ? decodeURIComponent(segments[segments.length - 1]) : '';
  } catch {
    base = '';
  }
  base = base.replace(/\.[^.]*$/, '')
      .replace(/[\u0000-\u001f\u007f<>:"/\\|?*]/g, '_')  // eslint-disable-line no-control-regex
      .replace(/^[.\s]+|[.\s]+$/g, '');
  if (base === '') {
    base = Fallback;
  }
  if (elementId && elementId !== 'mynetwork') {
    base += `-${String(elementId).replace(/[^\w\u0080-\uffff-]/g, '_')}`;
  }
  return base;
}

export { fileBase };
