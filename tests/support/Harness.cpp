// Test harness (filled in with the engine).
