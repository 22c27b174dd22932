# The module's libraries from a prefix of static archives that scripts/web-deps or
# scripts/android-deps built from Debian's sources: imported by path, so that no copy of the
# machine's own is picked up instead, each with the libraries it needs after it on the link line.
# zlib is the prefix's when it holds one, else the toolchain's (the NDK's system library).
macro(makeover_prefix_libraries prefix option script)
  if(NOT EXISTS "${prefix}/built-by")
    message(FATAL_ERROR "${option}: run ${script} first, then pass its PREFIX")
  endif()
  set(prefix_include "${prefix}/include")
  set(prefix_lib "${prefix}/lib")
  if(EXISTS "${prefix_lib}/libz.a")
    add_library(ZLIB::ZLIB STATIC IMPORTED)
    set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${prefix_lib}/libz.a"
                          INTERFACE_INCLUDE_DIRECTORIES "${prefix_include}")
  else()
    find_package(ZLIB REQUIRED)
  endif()
  foreach(library pugixml spng stb deflate freetype)
    add_library(makeover_prefix_${library} STATIC IMPORTED)
    set_target_properties(makeover_prefix_${library} PROPERTIES
                          IMPORTED_LOCATION "${prefix_lib}/lib${library}.a"
                          INTERFACE_INCLUDE_DIRECTORIES "${prefix_include}")
  endforeach()
  set_target_properties(makeover_prefix_spng makeover_prefix_freetype PROPERTIES
                        INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  set_target_properties(makeover_prefix_freetype PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES "${prefix_include}/freetype2")
  add_library(pugixml::pugixml ALIAS makeover_prefix_pugixml)
  add_library(Freetype::Freetype ALIAS makeover_prefix_freetype)
  set(LIBDEFLATE_INCLUDE_DIR "${prefix_include}")
  set(LIBDEFLATE_LIBRARY makeover_prefix_deflate)
  set(SPNG_INCLUDE_DIR "${prefix_include}")
  set(SPNG_LIBRARY makeover_prefix_spng)
  set(STB_INCLUDE_DIR "${prefix_include}")
  set(STB_LIBRARY makeover_prefix_stb)
endmacro()
