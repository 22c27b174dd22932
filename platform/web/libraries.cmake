# The page's libraries: Debian's sources built with emcc by scripts/web-deps into
# MAKEOVER_WEB_DEPS. GLES2 and EGL are emscripten's own (WebGL), linked by flags.
set(MAKEOVER_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps installed into")
if(NOT EXISTS "${MAKEOVER_WEB_DEPS}/built-by")
  message(FATAL_ERROR "MAKEOVER_WEB_DEPS: run scripts/web-deps PREFIX first, then pass the PREFIX")
endif()
set(web_include "${MAKEOVER_WEB_DEPS}/include")
set(web_lib "${MAKEOVER_WEB_DEPS}/lib")

macro(web_library target archive subfolder)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/lib${archive}.a"
                        INTERFACE_INCLUDE_DIRECTORIES "${web_include}${subfolder}")
endmacro()
web_library(ZLIB::ZLIB z "")
web_library(pugixml::pugixml pugixml "")
web_library(Freetype::Freetype freetype "/freetype2")

set(LIBDEFLATE_INCLUDE_DIR "${web_include}")
set(LIBDEFLATE_LIBRARY "${web_lib}/libdeflate.a")
set(SPNG_INCLUDE_DIR "${web_include}")
set(SPNG_LIBRARY "${web_lib}/libspng.a")
set(STB_INCLUDE_DIR "${web_include}")
set(STB_LIBRARY "${web_lib}/libstb.a")
set(GLESV2_INCLUDE_DIR "")
set(GLESV2_LIBRARY "")
set(EGL_LIBRARY "")
