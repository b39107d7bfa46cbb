// The C library's memcpy and memmove as WebAssembly's own copy instruction (bulk memory, in
// every browser the game runs in, which need tail calls). This emscripten's copy hands every
// block over 511 bytes to JavaScript: a call out of the module for each row SDL copies when
// it composes and reads back a frame. Compiled with -mbulk-memory (app/web/CMakeLists.txt).
#include <stddef.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t n) { return __builtin_memcpy(to, from, n); }

void* memmove(void* to, const void* from, size_t n) { return __builtin_memmove(to, from, n); }

}  // extern "C"
