import { describe, expect, it } from 'vitest';
import fs from 'node:fs';
import path from 'node:path';
import { readTsMessages, textTable, textKey } from '../src/ts_file.js';
import { T, Texts, fill, languageFrom, withoutMnemonic, keyOf } from '../src/texts';

const translations = path.resolve(import.meta.dirname, '../../translations');
const tsFiles = fs.readdirSync(translations).filter((f) => f.endsWith('_en.ts'));
const table = textTable(tsFiles.map((f) => fs.readFileSync(path.join(translations, f), 'utf8')));

describe('the texts from the translation files', () => {
  it('has English for every text the page shows, so no text is the page own copy', () => {
    expect(new Texts(table, 'en').missing()).toEqual([]);
  });

  it('tells messages apart by their disambiguating comment and drops unfinished ones', () => {
    const xml = `<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="en_US">
      <context><name>C</name>
        <message><source>%1 已在第 %2 列</source><comment>one digit</comment><translation>%1 stands in row %2</translation></message>
        <message><source>%1 已在第 %2 列</source><comment>several digits</comment><translation>%1 stand in row %2</translation></message>
        <message><source>未完</source><translation type="unfinished"></translation></message>
        <message><source>a &amp; b</source><extracomment>a note</extracomment><translation>A &amp;&amp; B</translation></message>
      </context></TS>`;
    const messages = readTsMessages(xml);
    expect(messages.map((m) => m.finished)).toEqual([true, true, false, true]);
    const t = textTable([xml]);
    expect(t[textKey('C', '%1 已在第 %2 列', 'one digit')]).toBe('%1 stands in row %2');
    expect(t[textKey('C', '%1 已在第 %2 列', 'several digits')]).toBe('%1 stand in row %2');
    expect(t[textKey('C', '未完')]).toBeUndefined();
    expect(t[textKey('C', 'a & b')]).toBe('A && B');
  });

  it('refuses a file that is not a translation file', () => {
    expect(() => readTsMessages('<html><body/></html>')).toThrow();
  });
});

describe('a text as shown', () => {
  it.each([
    ['語言(&L)', '語言'],
    ['&Language', 'Language'],
    ['Si&mulation options', 'Simulation options'],
    ['Fish && chips', 'Fish & chips'],
    ['開始 / 停止', '開始 / 停止'],
  ])('%s without its mnemonic is %s', (text, shown) => {
    expect(withoutMnemonic(text)).toBe(shown);
  });

  it('fills each placeholder once, leaving text from outside as it is', () => {
    expect(fill('搜尋中... %1 步（%2%）', '1,000', 42)).toBe('搜尋中... 1,000 步（42%）');
    expect(fill('%1 and %2', '%2', 'x')).toBe('%2 and x');
    expect(fill('%1 is %3', 'a')).toBe('a is %3');
  });

  it('is the source in Chinese and the translation in English', () => {
    const texts = new Texts(table, 'zh_TW');
    expect(texts.get('toEnd')).toBe('搜尋到底');
    texts.language = 'en';
    expect(texts.get('toEnd')).toBe('To the end');
    expect(texts.get('seconds', '1.50')).toBe('1.50 s');
    expect(table[keyOf(T.standsInRowOne)]).toBe('%1 stands in row %2');
  });
});

describe('a text the core names', () => {
  it('is the desktop program translation of it, or else the English the core gives', () => {
    const texts = new Texts(table, 'en');
    expect(texts.named({ context: 'Nonagrid', source: '候選最少優先' }, 'ignored')).toBe('Fewest candidates first');
    expect(texts.named({ context: 'Nonagrid', source: '新順序' }, 'A new order')).toBe('A new order');
    texts.language = 'zh_TW';
    expect(texts.named({ context: 'Nonagrid', source: '新順序' }, 'A new order')).toBe('新順序');
  });
});

describe('the language from the browser', () => {
  it.each([
    [['en-US', 'zh-TW'], 'en'],
    [['zh-TW', 'en'], 'zh_TW'],
    [['zh-CN'], 'zh_TW'],
    [['de-DE', 'en-GB'], 'en'],
    [['de-DE', 'fr'], 'zh_TW'],
    [[], 'zh_TW'],
    [['english'], 'zh_TW'],
  ])('%j gives %s', (preferred, language) => {
    expect(languageFrom(preferred)).toBe(language);
  });
});
