// Writes the page's generated modules into a folder: texts.json (every
// finished text of the translation files, source and English) and
// samples.json (the sample puzzles, by file name).
//   node generate.mjs OUT_DIR TRANSLATIONS_DIR DATA_DIR
import fs from 'node:fs';
import path from 'node:path';
import { textTable } from '../src/ts_file.js';

const [out, translations, data] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const tsFiles = fs.readdirSync(translations).filter((f) => f.endsWith('_en.ts')).sort();
const table = textTable(tsFiles.map((f) => fs.readFileSync(path.join(translations, f), 'utf8')));
fs.writeFileSync(path.join(out, 'texts.json'), JSON.stringify(table));
const samples = {};
for (const f of fs.readdirSync(data).sort()) samples[f] = fs.readFileSync(path.join(data, f), 'latin1');
fs.writeFileSync(path.join(out, 'samples.json'), JSON.stringify(samples));
