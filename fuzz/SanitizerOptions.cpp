// AddressSanitizer settings built into every fuzz target.
//
// The fast unwinder records each allocation's stack by following frame pointers. Code built
// without them (Debian's libjsoncpp, libstdc++) leaves its own data in that register, so from
// the third frame on an allocation made there gets a "stack" read from whatever the input put
// on the stack: nearly every run adds new ones to the sanitizer's stack store, which never
// shrinks, and the target grows and slows down without end. Recording the allocating call and
// its caller only keeps the store bounded. Error reports keep their full access stack; to see
// deeper allocation stacks when reproducing a crash, run the input again with
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0 (the environment wins).
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
