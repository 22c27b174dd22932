# The page's libraries: Debian's sources built with emcc by scripts/web-deps into
# MAKEOVER_WEB_DEPS. GLES2 and EGL are emscripten's own (WebGL), linked by flags.
set(MAKEOVER_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps installed into")
include(cmake/prefix-libraries.cmake)
makeover_prefix_libraries("${MAKEOVER_WEB_DEPS}" MAKEOVER_WEB_DEPS scripts/web-deps)
# Threads, so that pictures decode, the photo saves and the settings write off the frame's
# thread as on the other platforms (the page then needs cross-origin isolation).
add_compile_options(-pthread)
add_link_options(-pthread)
set(GLESV2_INCLUDE_DIR "")
set(GLESV2_LIBRARY "")
set(EGL_LIBRARY "")
