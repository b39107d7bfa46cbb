// The C library's memcpy, memmove and memset as WebAssembly's own copy and fill instructions
// (bulk memory, in every browser the game runs in, which need tail calls). This emscripten's
// copy hands every block over 511 bytes to JavaScript: a call out of the module for each row SDL
// copies when it composes and reads back a frame; its fill is a loop, which SDL runs over every
// picture and frame it makes (tens of megabytes at the start on a phone's canvas).
// Compiled with -mbulk-memory (app/web/CMakeLists.txt).
#include <stddef.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t n) { return __builtin_memcpy(to, from, n); }

void* memmove(void* to, const void* from, size_t n) { return __builtin_memmove(to, from, n); }

void* memset(void* to, int value, size_t n) { return __builtin_memset(to, value, n); }

}  // extern "C"
