#pragma once

namespace stage {

/// False where the program is built without threads (the web page, so that it needs no
/// cross-origin isolation): the decodes, saves and flushes that would run on threads of their
/// own run inline, in the call that asks for them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace stage
