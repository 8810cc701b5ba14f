// Qt Linguist's .ts files, the desktop program's translations, read into
// the page's table of texts: each message's source (Traditional Chinese)
// with its English, keyed by context, source and disambiguating comment.
import { XMLParser } from 'fast-xml-parser';

// The key a text is found by.
/** @param {string} context @param {string} source @param {string} [comment] @returns {string} */
export function textKey(context, source, comment = '') {
  return `${context}\u0004${source}\u0004${comment}`;
}

// The messages of one .ts file: {context, source, comment, translation, finished}.
/** @param {string} xml @returns {{context: string, source: string, comment: string, translation: string, finished: boolean}[]} */
export function readTsMessages(xml) {
  const parser = new XMLParser({
    ignoreAttributes: false,
    attributeNamePrefix: '',
    textNodeName: '#text',
    trimValues: false,
    isArray: (name) => name === 'context' || name === 'message',
  });
  const root = parser.parse(xml).TS;
  if (!root) throw new Error('not a Qt Linguist file');
  /** @param {any} node @returns {string} */
  const text = (node) => (node === undefined ? '' : typeof node === 'object' ? (node['#text'] ?? '') : String(node));
  const messages = [];
  for (const context of root.context ?? []) {
    const name = text(context.name).trim();
    for (const message of context.message ?? []) {
      const translation = message.translation;
      const unfinished = typeof translation === 'object' && translation.type === 'unfinished';
      messages.push({
        context: name,
        source: text(message.source),
        comment: text(message.comment),
        translation: text(translation),
        finished: !unfinished && text(translation) !== '',
      });
    }
  }
  return messages;
}

// The table of texts from several files: key -> English.
/** @param {string[]} files @returns {Record<string, string>} */
export function textTable(files) {
  /** @type {Record<string, string>} */
  const table = {};
  for (const xml of files)
    for (const m of readTsMessages(xml)) if (m.finished) table[textKey(m.context, m.source, m.comment)] = m.translation;
  return table;
}
