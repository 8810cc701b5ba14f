import { defineConfig } from 'vite';
import path from 'node:path';

// The generated modules (the core's WebAssembly build, the texts and the
// samples) come from the build folder; the site goes to build/web.
const generated = process.env.NONAGRID_GENERATED ?? path.resolve(import.meta.dirname, '../build/web-generated');

export default defineConfig({
  base: './',
  resolve: { alias: { '@generated': generated } },
  build: {
    outDir: process.env.NONAGRID_SITE ?? path.resolve(import.meta.dirname, '../build/web'),
    emptyOutDir: true,
    target: 'es2022',
    chunkSizeWarningLimit: 1000,
  },
  worker: { format: 'es' },
  server: { fs: { allow: ['..', generated] } },
  test: { include: ['tests/**/*.test.ts'], environment: 'node' },
});
