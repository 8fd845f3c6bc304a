// The frame's layout control: a choice of layout (automatic, tree, forces)
// and a button that lays the graph out again. Built as one element, so that a
// toolbar can take it in; the network places it on its frame until then.

const Words = {
  en: { layout: 'Layout', auto: 'Automatic', tree: 'Tree', force: 'Force-directed',
        again: 'Lay out again', working: 'Laying out the graph' },
  ko: { layout: '배치', auto: '자동', tree: '나무 구조', force: '힘 기반',
        again: '다시 배치', working: '그래프 배치 중' },
};

export function layoutWords(language) {
  return Words[language] || Words.en;
}

// onLayout(mode) is called with 'auto', 'tree' or 'force' when the reader
// chooses a layout or asks for it again.
export function layoutControl(document, { language, mode = 'auto', onLayout }) {
  const words = layoutWords(language);
  const box = document.createElement('div');
  box.setAttribute('role', 'group');
  box.setAttribute('aria-label', words.layout);
  Object.assign(box.style, {
    display: 'flex', gap: '4px', alignItems: 'center', font: '12px sans-serif',
    background: 'rgba(255, 255, 255, 0.85)', padding: '2px', borderRadius: '3px',
  });
  const choice = document.createElement('select');
  choice.setAttribute('aria-label', words.layout);
  choice.title = words.layout;
  for (const value of ['auto', 'tree', 'force']) {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = words[value];
    choice.appendChild(option);
  }
  choice.value = mode;
  choice.style.font = 'inherit';
  choice.addEventListener('change', () => onLayout(choice.value));
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = '\u21bb';
  again.setAttribute('aria-label', words.again);
  again.title = words.again;
  again.style.font = 'inherit';
  again.addEventListener('click', () => onLayout(choice.value));
  box.append(choice, again);
  return box;
}
