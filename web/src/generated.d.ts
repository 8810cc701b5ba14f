// The modules the build generates (see vite.config.ts).
declare module '@generated/nonagrid_core.mjs' {
  const createNonagridCore: () => Promise<any>;
  export default createNonagridCore;
}
declare module '@generated/texts.json' {
  const table: Record<string, string>;
  export default table;
}
declare module '@generated/samples.json' {
  const samples: Record<string, string>;
  export default samples;
}
