// The words of the controls on the frame, in the reader's language: Korean
// when the browser's language is Korean, English otherwise. The names are what
// screen readers announce and what the tests find the controls by.

const English = {
  toolbar: 'Graph tools',
  search: 'Search nodes',
  searchPlaceholder: 'Search…',
  offers: 'Matching nodes',
  fit: 'Fit',
  zoomIn: 'Zoom in',
  zoomOut: 'Zoom out',
  fullWindow: 'Full window',
  exportPng: 'Export PNG',
  exportSvg: 'Export SVG',
  legend: 'Legend',
  classes: 'Classes',
  relations: 'Relations',
  foldLegend: 'Fold the legend',
  noClass: '(no class)',
  neighbourhood: 'Neighbourhood',
  oneStep: '1 step',
  twoSteps: '2 steps',
  graph: 'Graph',
  // {label}, {class}, {links}
  selected: '{label}, {class}, {links}',
  links: (n) => (n === 1 ? '1 link' : `${n} links`),
  nodes: (n) => (n === 1 ? '1 node' : `${n} nodes`),
  noMatch: 'No matching node',
  offersFound: (n) => (n === 1 ? '1 node found' : `${n} nodes found`),
  hidden: 'hidden',
};

const Korean = {
  toolbar: '그래프 도구',
  search: '노드 찾기',
  searchPlaceholder: '찾기…',
  offers: '찾은 노드',
  fit: '전체 보기',
  zoomIn: '확대',
  zoomOut: '축소',
  fullWindow: '전체 창',
  exportPng: 'PNG로 내보내기',
  exportSvg: 'SVG로 내보내기',
  legend: '범례',
  classes: '클래스',
  relations: '관계',
  foldLegend: '범례 접기',
  noClass: '(클래스 없음)',
  neighbourhood: '이웃',
  oneStep: '1단계',
  twoSteps: '2단계',
  graph: '그래프',
  selected: '{label}, {class}, {links}',
  links: (n) => `링크 ${n}개`,
  nodes: (n) => `노드 ${n}개`,
  noMatch: '찾은 노드 없음',
  offersFound: (n) => `노드 ${n}개 찾음`,
  hidden: '숨김',
};

// By the reader's language (see shared/language.js).
const Words = { en: English, ko: Korean };

function fill(template, values) {
  return template.replace(/\{(\w+)\}/g, (whole, key) =>
    (Object.hasOwn(values, key) ? String(values[key]) : whole));
}

export { Words, fill };
